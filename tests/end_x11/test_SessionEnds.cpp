// The real program ended by the session rather than the user: an appointment typed a moment
// before SIGTERM (a logout, a shutdown) or SIGHUP (the terminal closed) is in the month
// files once the program has gone, which takes well under 5 seconds; when the display goes
// away, what the figure keeps is saved before the process ends.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegion>
#include <QThread>

#include <csignal>
#include <optional>

#include "TestSupport.h"
#include "shell/modRegTools.h"

// X11 last: its macros would clash with the headers above.
#include "X11Figure.h"

namespace {

using testsupport::findFigure;
using testsupport::shapeOf;
using testsupport::waitFor;

const QString MainKey = QStringLiteral("Software\\Calyra\\Orbelin");

int run(const QString& program, const QStringList& args, const QProcessEnvironment& env = {}) {
  QProcess p;
  if (!env.isEmpty()) p.setProcessEnvironment(env);
  p.start(program, args);
  if (!p.waitForFinished(10000)) return -1;
  return p.exitCode();
}

QByteArray monthFiles() {
  QByteArray months;
  const QDir calendar(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/calendar"));
  for (const QString& name : calendar.entryList({QStringLiteral("*.kmf")}, QDir::Files)) {
    QFile f(calendar.filePath(name));
    if (f.open(QIODevice::ReadOnly)) months += f.readAll();
  }
  return months;
}

class SessionEnds : public ::testing::Test {
 protected:
  void SetUp() override {
    // Not the first start, no welcome screen, no one-time hints: the figure waits.
    shell::SaveRegString(MainKey, QStringLiteral("FirstStart"), QStringLiteral("NO"));
    shell::SaveRegString(MainKey, QStringLiteral("WelcomeDlg"), QStringLiteral("0"));
    shell::SaveRegString(MainKey + QStringLiteral("\\DontShowAgain"), QStringLiteral("WinStart"), QString());
    shell::SaveRegString(MainKey + QStringLiteral("\\DontShowAgain"), QStringLiteral("Input"), QString());
    shell::DeleteRegEntry(MainKey, QStringLiteral("Left"));
    trace = testsupport::sandboxDir() + QStringLiteral("/trace");
    QFile::remove(trace);
  }
  void TearDown() override {
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished(5000);
    }
    if (dpy) XCloseDisplay(dpy);
  }

  // Starts the program on the given display and waits for its figure in the base pose.
  void start(const QString& display) {
    dpy = XOpenDisplay(display.toLocal8Bit().constData());
    ASSERT_NE(dpy, nullptr) << "no X display";
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORBELIN_TRACE"), trace);
    env.insert(QStringLiteral("DISPLAY"), display);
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

  QString traceText() const {
    QFile f(trace);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  bool traced(const QString& start) const {
    for (const QString& line : traceText().split(QLatin1Char('\n')))
      if (line.startsWith(start)) return true;
    return false;
  }

  // Clicks the figure, types the sentence and waits for the follow-up bubble of the
  // appointment it made.
  void typeAppointment(const QString& sentence) {
    const QRegion shape = shapeOf(dpy, *figureWindow);
    QPoint inside(-1, -1);
    for (int y = 35; y < 60 && inside.x() < 0; ++y)
      for (int x = 45; x < 80; ++x)
        if (shape.contains(QPoint(x, y))) {
          inside = QPoint(x, y);
          break;
        }
    ASSERT_GE(inside.x(), 0) << "no part of the figure to click";
    Window child = 0;
    int x = 0, y = 0;
    XTranslateCoordinates(dpy, *figureWindow, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
    const QPoint click = QPoint(x, y) + inside;
    ASSERT_EQ(run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                              QString::number(click.x()), QString::number(click.y()),
                                              QStringLiteral("click"), QStringLiteral("1")}),
              0);
    ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("action\tshowtext")); })) << traceText().toStdString();
    ASSERT_EQ(run(QStringLiteral("xdotool"),
                  {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), sentence}),
              0);
    ASSERT_EQ(run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}), 0);
    ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state opened\tNewAppointment")); }))
        << traceText().toStdString();
  }

  // Sends the signal and gives the program 5 seconds to end on its own.
  void endWith(int sig) {
    ASSERT_EQ(::kill(pid_t(program.processId()), sig), 0);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(program.waitForFinished(5000)) << traceText().toStdString();
    EXPECT_LT(clock.elapsed(), 5000);
  }

  ::Display* dpy = nullptr;
  QProcess program;
  QString trace;
  std::optional<Window> figureWindow;
};

}  // namespace

TEST_F(SessionEnds, ATypedAppointmentOutlivesSigterm) {
  start(qEnvironmentVariable("DISPLAY"));
  typeAppointment(QStringLiteral("morgen 12:00 Mittagessen"));
  ASSERT_FALSE(monthFiles().contains("Mittagessen")) << "saved before the end: the test shows nothing";
  endWith(SIGTERM);
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_TRUE(monthFiles().contains("Mittagessen")) << traceText().toStdString();
  EXPECT_TRUE(traced(QStringLiteral("figure unloaded"))) << traceText().toStdString();
  EXPECT_FALSE(traced(QStringLiteral("quit"))) << "no good-bye, no question";
  EXPECT_FALSE(shell::GetRegString(MainKey, QStringLiteral("Left")).isEmpty()) << "the position was saved";
}

TEST_F(SessionEnds, ATypedAppointmentOutlivesSighup) {
  start(qEnvironmentVariable("DISPLAY"));
  typeAppointment(QStringLiteral("in 2 Tagen um 9 Uhr Zahnarzt"));
  endWith(SIGHUP);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_TRUE(monthFiles().contains("Zahnarzt")) << traceText().toStdString();
}

TEST_F(SessionEnds, ALostDisplaySavesWhatTheFigureKeeps) {
  // A display of this test's own, to take away under the program.
  QProcess server;
  server.setProcessChannelMode(QProcess::SeparateChannels);
  server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                        QStringLiteral("0"), QStringLiteral("800x600x24"), QStringLiteral("-nolisten"),
                                        QStringLiteral("tcp")});
  ASSERT_TRUE(server.waitForStarted(5000));
  ASSERT_TRUE(waitFor(10000, [&] { return server.canReadLine() || server.waitForReadyRead(50); }));
  const QString display = QLatin1Char(':') + QString::fromLatin1(server.readLine()).trimmed();
  start(display);
  XCloseDisplay(dpy);
  dpy = nullptr;
  server.kill();
  server.waitForFinished(5000);
  ASSERT_TRUE(program.waitForFinished(10000)) << traceText().toStdString();
  EXPECT_TRUE(traced(QStringLiteral("ended from inside"))) << traceText().toStdString();
  EXPECT_FALSE(shell::GetRegString(MainKey, QStringLiteral("Left")).isEmpty()) << "the position was saved";
}
