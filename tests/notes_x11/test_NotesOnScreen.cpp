// The real program on an X display with a window manager: a typed note is filed in its
// category file once its follow-up bubble closes, and "notizen" opens the notes browser.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegion>
#include <QThread>
#include <functional>
#include <optional>

#include "TestSupport.h"
#include "notes/CNotesCategory.h"
#include "shell/modRegTools.h"

// X11 last: its macros would clash with the headers above.
#include "X11Figure.h"

namespace {

using testsupport::findFigure;
using testsupport::shapeOf;
using testsupport::waitFor;

const QString MainKey = QStringLiteral("Software\\Calyra\\Orbelin");

int run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(10000)) return -1;
  return p.exitCode();
}

class NotesOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr) << "no X display";
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    // Not the first start, no welcome screen, no one-time hints: the figure waits.
    shell::SaveRegString(MainKey, QStringLiteral("FirstStart"), QStringLiteral("NO"));
    shell::SaveRegString(MainKey, QStringLiteral("WelcomeDlg"), QStringLiteral("0"));
    shell::SaveRegString(MainKey + QStringLiteral("\\DontShowAgain"), QStringLiteral("WinStart"), QString());
    shell::SaveRegString(MainKey + QStringLiteral("\\DontShowAgain"), QStringLiteral("Input"), QString());
    shell::DeleteRegEntry(MainKey, QStringLiteral("Left"));
    trace = testsupport::sandboxDir() + QStringLiteral("/trace-") +
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    QFile::remove(trace);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORBELIN_TRACE"), trace);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(testsupport::programDir() + QStringLiteral("/orbelin"), {QStringLiteral("-f")});
    ASSERT_TRUE(program.waitForStarted(5000));
    ASSERT_TRUE(waitFor(20000, [&] {
      figureWindow = findFigure(dpy, DefaultRootWindow(dpy), long(program.processId()));
      return figureWindow.has_value() && traced(QStringLiteral("figure shown"));
    }));
    QThread::msleep(1500);  // the intro ends in the base pose
  }
  void TearDown() override {
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished(5000);
    }
    if (dpy) XCloseDisplay(dpy);
  }
  QString traceText() const {
    QFile f(trace);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  bool traced(const QString& start) const {
    for (const QString& line : traceText().split(QLatin1Char('\n')))
      if (line.startsWith(start)) return true;
    return false;
  }
  QRect figureOnScreen() {
    Window child = 0;
    int x = 0, y = 0;
    XTranslateCoordinates(dpy, *figureWindow, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
    return QRect(x, y, 124, 96);
  }

  ::Display* dpy = nullptr;
  QProcess program;
  QString trace;
  std::optional<Window> figureWindow;
};

}  // namespace

TEST_F(NotesOnScreen, ATypedNoteIsFiledAndTheBrowserShowsIt) {
  const QRegion shape = shapeOf(dpy, *figureWindow);
  QPoint inside(-1, -1);
  for (int y = 35; y < 60 && inside.x() < 0; ++y)
    for (int x = 45; x < 80; ++x)
      if (shape.contains(QPoint(x, y))) {
        inside = QPoint(x, y);
        break;
      }
  ASSERT_GE(inside.x(), 0) << "no part of the figure to click";
  const auto count = [this](const QString& start) {
    int n = 0;
    for (const QString& line : traceText().split(QLatin1Char('\n'))) n += line.startsWith(start);
    return n;
  };
  // A click on the figure opens the input line (an open bubble is closed by the first click).
  const auto openInput = [&] {
    const int inputs = count(QStringLiteral("action\tshowtext"));
    for (int attempt = 0; attempt < 3; ++attempt) {
      const QPoint click = figureOnScreen().topLeft() + inside;
      run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("2"),
                                      QStringLiteral("2")});
      run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(click.x()),
                                      QString::number(click.y()), QStringLiteral("click"), QStringLiteral("1")});
      if (waitFor(4000, [&] { return count(QStringLiteral("action\tshowtext")) > inputs; })) return true;
    }
    return false;
  };
  const auto type = [&](const QString& sentence) {
    run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), sentence});
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
  };
  ASSERT_TRUE(openInput()) << traceText().toStdString();
  type(QStringLiteral("notiz Milch kaufen"));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state opened\tNewNote")); })) << traceText().toStdString();
  // The next click closes the bubble, which files the note and saves its category.
  ASSERT_TRUE(openInput()) << traceText().toStdString();
  const QString file =
      qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/orbelin/Notes/_Default.knc");
  const auto filed = [&] {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    for (const notes::CNotePtr& n : notes::DecodeNotes(f.readAll()))
      if (n->Text == QStringLiteral("Milch kaufen")) return true;
    return false;
  };
  ASSERT_TRUE(waitFor(10000, filed)) << traceText().toStdString();
  type(QStringLiteral("notizen"));
  EXPECT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state opened\tNotes")); })) << traceText().toStdString();
}
