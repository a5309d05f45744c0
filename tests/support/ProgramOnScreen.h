#pragma once
// A fixture for the tests that run the real program under Xvfb: it starts the program with
// its trace in the sandbox, finds its figure, clicks and types with xdotool, reads the trace
// and ends the program after each test (the tests link X11, Xext and the shell library).
// Each test gets a sandbox of its own (settings, calendar, notes, autostart): run one after
// the other in one process, a test never finds what an earlier one left.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegion>
#include <QTemporaryDir>
#include <QThread>
#include <optional>

#include "TestSupport.h"
#include "shell/modRegTools.h"

// X11 last: its macros would clash with the headers above.
#include "X11Figure.h"

namespace testsupport {

class ProgramOnScreen : public ::testing::Test {
 protected:
  // (made before any SetUp, so the test's own settings go into its sandbox too)
  ProgramOnScreen() { pointSandboxAt(sandbox_.path()); }

  static QString mainKey() { return QStringLiteral("Software\\Calyra\\Orbelin"); }

  // Not the first start, no welcome screen, no one-time hints: the figure waits.
  static void quietStart() {
    shell::SaveRegString(mainKey(), QStringLiteral("FirstStart"), QStringLiteral("NO"));
    shell::SaveRegString(mainKey(), QStringLiteral("WelcomeDlg"), QStringLiteral("0"));
    shell::SaveRegString(mainKey() + QStringLiteral("\\DontShowAgain"), QStringLiteral("WinStart"), QString());
    shell::SaveRegString(mainKey() + QStringLiteral("\\DontShowAgain"), QStringLiteral("Input"), QString());
  }

  // A trace file in the sandbox named after the running test.
  static QString traceOfThisTest() {
    return sandboxDir() + QStringLiteral("/trace-") +
           QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }

  // Starts the program on the display (the test's own when empty), tracing into traceFile,
  // and waits for its figure in the base pose.
  void startProgram(const QString& traceFile, const QString& display = QString()) {
    trace = traceFile;
    QFile::remove(trace);
    dpy = XOpenDisplay(display.isEmpty() ? nullptr : display.toLocal8Bit().constData());
    ASSERT_NE(dpy, nullptr) << "no X display";
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    // The pointer where an earlier test of the same display left it would be over a window
    // that a window manager with focus under the pointer hands the keyboard.
    XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, 2, 2);
    XFlush(dpy);
    QElapsedTimer sinceLaunch;
    sinceLaunch.start();
    launchProgram(program, trace, display);
    ASSERT_TRUE(program.waitForStarted(5000));
    ASSERT_TRUE(waitFor(20000, [&] {
      figureWindow = findFigure(dpy, DefaultRootWindow(dpy), long(program.processId()));
      return figureWindow.has_value() && traced(QStringLiteral("figure shown"));
    }));
    shownAfterMs = sinceLaunch.elapsed();
    QThread::msleep(1500);  // the intro ends in the base pose
    spot = insideFigure();
  }

  void TearDown() override {
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished(5000);
    }
    if (dpy) XCloseDisplay(dpy);
    dpy = nullptr;
    // The trace stays beside the test program for a look after a failed run.
    if (!trace.isEmpty() && QFile::exists(trace)) {
      const QString kept = binaryDir() + QStringLiteral("/Testing/") + QFileInfo(trace).fileName() + QStringLiteral(".txt");
      QFile::remove(kept);
      QFile::copy(trace, kept);
    }
  }

  QString traceText() const { return fileText(trace); }
  // The trace's last lines without the figure's frames, for a failure message.
  std::string traceEvents(int lines = 60) const {
    QStringList notable;
    for (const QString& line : traceLines())
      if (!line.startsWith(QStringLiteral("frame"))) notable << line;
    return notable.mid(qMax(0, int(notable.size()) - lines)).join(u'\n').toStdString();
  }
  QStringList traceLines() const { return traceText().split(QLatin1Char('\n')); }
  // How many trace lines begin with start.
  int count(const QString& start) const {
    int n = 0;
    for (const QString& line : traceLines()) n += line.startsWith(start);
    return n;
  }
  bool traced(const QString& start) const { return count(start) > 0; }

  // The figure's place on the screen.
  QRect figureOnScreen() const {
    Window child = 0;
    int x = 0, y = 0;
    XTranslateCoordinates(dpy, *figureWindow, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
    return QRect(x, y, 124, 96);
  }
  // A point of the figure itself, away from the status strip at the bottom; (-1, -1) if none.
  QPoint insideFigure() const {
    const QRegion shape = shapeOf(dpy, *figureWindow);
    for (int y = 35; y < 60; ++y)
      for (int x = 45; x < 80; ++x)
        if (shape.contains(QPoint(x, y))) return QPoint(x, y);
    return QPoint(-1, -1);
  }

  // Runs xdotool with a UTF-8 locale (for umlauts); its exit code, -1 when it hangs.
  static int xdotool(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(10000)) return -1;
    return p.exitCode();
  }
  // Moves the pointer to a screen point and waits until it is there. (A synced move waits for
  // the pointer to leave where it is: to where it already is, it would wait out its time.)
  static bool pointerTo(const QPoint& at) {
    QProcess where;
    where.start(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation")});
    if (where.waitForFinished(10000) && where.exitCode() == 0) {
      const QString out = QString::fromUtf8(where.readAllStandardOutput());
      if (out.startsWith(QStringLiteral("x:%1 y:%2 ").arg(at.x()).arg(at.y()))) return true;
    }
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                    QString::number(at.y())}) == 0;
  }
  // Clicks at a screen point (1 left, 3 right); the pointer comes from beside it, so the
  // window there sees it enter.
  static bool click(const QPoint& at, int button = 1) {
    return pointerTo(QPoint(2, 2)) && pointerTo(at) && xdotool({QStringLiteral("click"), QString::number(button)}) == 0;
  }
  static bool type(const QString& text) {
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text}) == 0;
  }
  // Types the sentence and Enter.
  static bool typeAndEnter(const QString& sentence) {
    const bool typed = type(sentence);
    return xdotool({QStringLiteral("key"), QStringLiteral("Return")}) == 0 && typed;
  }
  // Clicks the figure (where it was in the base pose) until its input line opens and the
  // keyboard is the figure's; an open bubble is closed by the first click.
  bool openInput() {
    if (spot.x() < 0) return false;
    const int inputs = count(QStringLiteral("action\tshowtext"));
    for (int attempt = 0; attempt < 3; ++attempt) {
      click(figureOnScreen().topLeft() + spot);
      if (waitFor(4000, [&] { return count(QStringLiteral("action\tshowtext")) > inputs; }))
        return figureHasKeyboard();
    }
    return false;
  }
  // Waits (up to ms) until the window manager has given the keyboard to the figure window,
  // where its input line is.
  bool figureHasKeyboard(int ms = 5000) const {
    return waitFor(ms, [&] {
      Window focus = 0;
      int revert = 0;
      XGetInputFocus(dpy, &focus, &revert);
      return figureWindow && focus == *figureWindow;
    });
  }
  // The place of the program's window that has the keyboard; none while the figure or no
  // window of the program has it.
  std::optional<QRect> keyboardWindow() const {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy, &focus, &revert);
    if (!focus || (figureWindow && focus == *figureWindow)) return std::nullopt;
    QList<QPair<Window, QRect>> all;
    windowsOf(dpy, DefaultRootWindow(dpy), long(program.processId()), all);
    for (const auto& w : all)
      if (w.first == focus) return w.second;
    return std::nullopt;
  }
  // Closes the figure through the window manager.
  bool closeFigure() const {
    const QString id = QStringLiteral("0x%1").arg(qulonglong(*figureWindow), 0, 16);
    QProcess p;
    p.start(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), id});
    return p.waitForFinished(10000) && p.exitCode() == 0;
  }

  QTemporaryDir sandbox_{QDir::tempPath() + QStringLiteral("/orbelin-test-XXXXXX")};
  ::Display* dpy = nullptr;
  QProcess program;
  QString trace;
  std::optional<Window> figureWindow;
  qint64 shownAfterMs = -1;  // how long the figure took to show after the launch
  QPoint spot{-1, -1};  // a point of the figure in its base pose
};

}  // namespace testsupport
