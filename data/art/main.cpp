// orbelin_artgen <program folder>
// Draws the figure's frame sheets and frame table, the bubble frames, the start
// picture and the host window's pictures into the given folder. The output depends
// on nothing but this code and the DejaVu Sans font: the same bytes on every run.
#include "ArtCommon.h"
#include "Frames.h"
#include "Pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: orbelin_artgen <output folder>\n");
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
