// window_gallery [--on-screen] FOLDER [NAME …]: writes every window of the gallery (or the
// named ones) as FOLDER/NAME.png and prints the layout check's findings; ends with 1 when
// there were any. With --on-screen it runs on the display it was started on (an X server with
// a window manager) and each picture shows the part of the screen with the figure and the
// window, as a user sees them.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <functional>

#include "Gallery.h"
#include "GalleryMain.h"

namespace {

// Opens the row's window on a figure of its own and prints what Check finds; returns the
// number of findings (a window that did not open is one).
int openRow(const gallery::GalleryWindow& Row, const char* What,
            const std::function<QStringList(gallery::GalleryProgram&, QWidget*)>& Check) {
  gallery::GalleryProgram program;
  int findings = 0;
  const bool shown = program.Show(Row, [&](QWidget* window) {
    const QStringList problems = Check(program, window);
    for (const QString& p : problems) std::printf("%s%s: %s\n", qPrintable(Row.Name), What, qPrintable(p));
    findings += int(problems.size());
    if (problems.isEmpty()) std::printf("%s%s: ok\n", qPrintable(Row.Name), What);
  });
  if (!shown) {
    std::printf("%s%s: did not open\n", qPrintable(Row.Name), What);
    ++findings;
  }
  return findings;
}

}  // namespace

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
    // The window looked at and drawn; then Return and Escape, each on a window of its own,
    // as either may close it.
    findings += openRow(row, "", [&](gallery::GalleryProgram& program, QWidget* window) {
      const QImage picture = onScreen ? program.ScreenPicture(window) : program.Picture(window);
      picture.save(folder + u'/' + row.Name + QStringLiteral(".png"));
      return gallery::CheckLayout(window, row);
    });
    if (gallery::AnswersReturn(row))
      findings += openRow(row, " (Return)", [&](gallery::GalleryProgram&, QWidget* w) { return gallery::CheckReturn(w, row); });
    if (gallery::AnswersEscape(row))
      findings += openRow(row, " (Escape)", [&](gallery::GalleryProgram&, QWidget* w) { return gallery::CheckEscape(w, row); });
  }
  return findings ? 1 : 0;
}
