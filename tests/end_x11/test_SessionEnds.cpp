// The real program ended by the session rather than the user: an appointment typed a moment
// before SIGTERM (a logout, a shutdown) or SIGHUP (the terminal closed) is in the month
// files once the program has gone, which takes well under 5 seconds; when the display goes
// away, what the figure keeps is saved before the process ends.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <csignal>

// Includes X11 last: its macros would clash with other headers.
#include "ProgramOnScreen.h"

namespace {

using testsupport::waitFor;

QByteArray monthFiles() {
  QByteArray months;
  const QDir calendar(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/calendar"));
  for (const QString& name : calendar.entryList({QStringLiteral("*.kmf")}, QDir::Files)) {
    QFile f(calendar.filePath(name));
    if (f.open(QIODevice::ReadOnly)) months += f.readAll();
  }
  return months;
}

class SessionEnds : public testsupport::ProgramOnScreen {
 protected:
  void SetUp() override {
    quietStart();
    shell::DeleteRegEntry(mainKey(), QStringLiteral("Left"));
  }

  // Starts the program on the given display and waits for its figure in the base pose.
  void start(const QString& display) { startProgram(testsupport::sandboxDir() + QStringLiteral("/trace"), display); }

  // Clicks the figure, types the sentence and waits for the follow-up bubble of the
  // appointment it made.
  void typeAppointment(const QString& sentence) {
    ASSERT_TRUE(openInput()) << traceEvents();
    ASSERT_TRUE(typeAndEnter(sentence));
    ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state opened\tNewAppointment")); }))
        << traceEvents();
  }

  // Sends the signal and gives the program 5 seconds to end on its own.
  void endWith(int sig) {
    ASSERT_EQ(::kill(pid_t(program.processId()), sig), 0);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(program.waitForFinished(5000)) << traceEvents();
    EXPECT_LT(clock.elapsed(), 5000);
  }
};

}  // namespace

TEST_F(SessionEnds, ATypedAppointmentOutlivesSigterm) {
  start(qEnvironmentVariable("DISPLAY"));
  typeAppointment(QStringLiteral("morgen 12:00 Mittagessen"));
  ASSERT_FALSE(monthFiles().contains("Mittagessen")) << "saved before the end: the test shows nothing";
  endWith(SIGTERM);
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_TRUE(monthFiles().contains("Mittagessen")) << traceEvents();
  EXPECT_TRUE(traced(QStringLiteral("figure unloaded"))) << traceEvents();
  EXPECT_FALSE(traced(QStringLiteral("quit"))) << "no good-bye, no question";
  EXPECT_FALSE(shell::GetRegString(mainKey(), QStringLiteral("Left")).isEmpty()) << "the position was saved";
}

TEST_F(SessionEnds, ATypedAppointmentOutlivesSighup) {
  start(qEnvironmentVariable("DISPLAY"));
  typeAppointment(QStringLiteral("in 2 Tagen um 9 Uhr Zahnarzt"));
  endWith(SIGHUP);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_TRUE(monthFiles().contains("Zahnarzt")) << traceEvents();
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
  ASSERT_TRUE(program.waitForFinished(10000)) << traceEvents();
  EXPECT_TRUE(traced(QStringLiteral("ended from inside"))) << traceEvents();
  EXPECT_FALSE(shell::GetRegString(mainKey(), QStringLiteral("Left")).isEmpty()) << "the position was saved";
}
