// window_gallery [--on-screen] FOLDER [NAME …]: writes every window of the gallery (or the
// named ones) as FOLDER/NAME.png and prints the layout check's findings; ends with 1 when
// there were any. With --on-screen it runs on the display it was started on (an X server with
// a window manager) and each picture shows the part of the screen with the figure and the
// window, as a user sees them.
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "Gallery.h"
#include "GalleryMain.h"

int main(int argc, char** argv) {
  QTemporaryDir sandbox(QDir::tempPath() + QStringLiteral("/orbelin-gallery-XXXXXX"));
  const bool onScreen = argc > 1 && QLatin1String(argv[1]) == QLatin1String("--on-screen");
  gallery::PrepareProcess(sandbox, onScreen);
  QApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // The offscreen platform's complaints about shapes and stacking say nothing about a window.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg && !text.startsWith(QLatin1String("This plugin does not support")))
      std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  QStringList args = QCoreApplication::arguments().mid(onScreen ? 2 : 1);
  if (args.isEmpty()) {
    std::fprintf(stderr, "Aufruf: window_gallery [--on-screen] ORDNER [NAME ...]\n");
    return 2;
  }
  const QString folder = args.takeFirst();
  QDir().mkpath(folder);
  int findings = 0;
  for (const gallery::GalleryWindow& row : gallery::AllWindows()) {
    if (!args.isEmpty() && !args.contains(row.Name)) continue;
    gallery::GalleryProgram program;
    const bool shown = program.Show(row, [&](QWidget* window) {
      const QImage picture = onScreen ? program.ScreenPicture(window) : program.Picture(window);
      picture.save(folder + u'/' + row.Name + QStringLiteral(".png"));
      const QStringList problems = gallery::CheckLayout(window, row);
      for (const QString& p : problems) std::printf("%s: %s\n", qPrintable(row.Name), qPrintable(p));
      findings += int(problems.size());
      if (problems.isEmpty()) std::printf("%s: ok\n", qPrintable(row.Name));
    });
    if (!shown) {
      std::printf("%s: did not open\n", qPrintable(row.Name));
      ++findings;
    }
    // Return and Escape each on a window of their own: either may close it.
    const auto keys = [&](bool Wanted, const char* Key, QStringList (*Check)(QWidget*, const gallery::GalleryWindow&)) {
      if (!Wanted) return;
      gallery::GalleryProgram again;
      const bool opened = again.Show(row, [&](QWidget* window) {
        for (const QString& p : Check(window, row)) {
          std::printf("%s (%s): %s\n", qPrintable(row.Name), Key, qPrintable(p));
          ++findings;
        }
      });
      if (!opened) {
        std::printf("%s (%s): did not open\n", qPrintable(row.Name), Key);
        ++findings;
      }
    };
    keys(gallery::AnswersReturn(row), "Return", gallery::CheckReturn);
    keys(gallery::AnswersEscape(row), "Escape", gallery::CheckEscape);
  }
  return findings ? 1 : 0;
}
