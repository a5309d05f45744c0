// orbelin_artgen <program folder>
// Draws the figure's frame sheets and frame table, the bubble frames, the start
// picture and the host window's pictures into the given folder. The output depends
// on nothing but this code and the DejaVu Sans font: the same bytes on every run.
// orbelin_artgen --icons <icon theme folder> <id>
// Draws the program's icon into the theme folder ("hicolor"), one file per size.
#include "ArtCommon.h"
#include "Frames.h"
#include "Pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc == 4 && QLatin1String(argv[1]) == QLatin1String("--icons")) {
    const QDir theme(QString::fromLocal8Bit(argv[2]));
    bool ok = true;
    for (const art::NamedPicture &icon : art::appIcons(QString::fromLocal8Bit(argv[3]))) {
      const QString path = theme.filePath(icon.name);
      ok = QDir().mkpath(QFileInfo(path).absolutePath()) && art::writePng(icon.image, path) && ok;
      if (!ok) std::fprintf(stderr, "orbelin_artgen: cannot write %s\n", qPrintable(path));
    }
    return ok ? 0 : 1;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: orbelin_artgen <output folder> | --icons <theme folder> <id>\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(out.absolutePath())) {
    std::fprintf(stderr, "orbelin_artgen: cannot create %s\n", argv[1]);
    return 1;
  }
  art::loadFonts();

  bool ok = true;
  auto check = [&](bool written, const QString &name) {
    if (!written) {
      std::fprintf(stderr, "orbelin_artgen: cannot write %s\n", qPrintable(out.filePath(name)));
      ok = false;
    }
  };

  art::FrameSet frames;
  try {
    frames = art::drawAllFrames();
  } catch (const std::exception &e) {
    std::fprintf(stderr, "orbelin_artgen: %s\n", e.what());
    return 1;
  }
  check(art::writeBytes(art::frameTable(frames), out.filePath("animation.obf")), "animation.obf");
  for (int sheet = 1; sheet <= art::kSheetCount; ++sheet) {
    const QString name = QStringLiteral("animation%1.obp").arg(sheet);
    check(art::writePng(art::sheetPicture(frames, sheet), out.filePath(name)), name);
  }
  for (const art::NamedPicture &picture : art::programPictures())
    check(art::writePng(picture.image, out.filePath(picture.name)), picture.name);
  return ok ? 0 : 1;
}
