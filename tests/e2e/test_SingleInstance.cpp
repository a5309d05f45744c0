// The single-instance rule with the real program: a second start hands over to the
// running one and ends, "-f" starts another instance, "-s" launches one with "-f".
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <memory>

#include "TestSupport.h"

namespace {

// A file that can't be opened reads as empty, so callers may poll before the program has created
// its trace.
QString traceText(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

// Rereads the whole file every 50 ms. The text only has to occur somewhere within a line: "start"
// also matches "start\t-f pid 12".
bool waitForTrace(const QString& file, const QString& line, int ms = 15000) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) {
    if (traceText(file).split(QLatin1Char('\n')).filter(line).size() > 0) return true;
    QThread::msleep(50);
  }
  return false;
}

// One run of the real program with a trace file of its own, named after the run. The tests learn
// what happened inside from that file, and the destructor ends a run that is still going, so it
// can't answer the starts of a later test.
class Program {
 public:
  Program(const QString& name, const QStringList& args) : trace_(testsupport::sandboxDir() + QStringLiteral("/trace-") + name) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Has to be set before start(), which hands the environment to the new process. Whatever that
    // process launches inherits it too.
    env.insert(QStringLiteral("ORBELIN_TRACE"), trace_);
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.start(testsupport::programDir() + QStringLiteral("/orbelin"), args);
  }
  ~Program() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      // Waits until the process is really gone, since kill() only sends the signal.
      process_.waitForFinished(5000);
    }
  }
  bool started() { return process_.waitForStarted(10000); }
  // Up and listening: the normal start has reached the figure window.
  bool ready() { return waitForTrace(trace_, QStringLiteral("start")); }
  // QProcess also answers false for a run it already knows has finished, so ask for the end only
  // once; a true answer uses it up.
  bool endsWithin(int ms) { return process_.waitForFinished(ms); }
  bool running() const { return process_.state() == QProcess::Running; }
  int exitCode() const { return process_.exitCode(); }
  const QString& trace() const { return trace_; }
  QProcess& process() { return process_; }

 private:
  QString trace_;
  QProcess process_;
};

// A process started by the launcher writes "start\t-f pid <n>"; end it.
void killStartedByLauncher(const QString& trace) {
  for (const QString& line : traceText(trace).split(QLatin1Char('\n'))) {
    // In "start\t-f pid 4711" the mark is found at 8 and the number begins 5 further on, at 13.
    // Lines beginning with "launcher" are passed over.
    const qsizetype at = line.indexOf(QStringLiteral(" pid "));
    if (line.startsWith(QStringLiteral("start")) && at > 0) ::kill(pid_t(line.mid(at + 5).toLongLong()), SIGKILL);
  }
}

}  // namespace

TEST(SingleInstance, ASecondStartActivatesTheFirstAndEnds) {
  Program first(QStringLiteral("first"), {});
  ASSERT_TRUE(first.started());
  ASSERT_TRUE(first.ready()) << traceText(first.trace()).toStdString();
  const struct { const char* name; QStringList args; } seconds[] = {
      {"plain", {}},
      {"f-with-text", {QStringLiteral("-f"), QStringLiteral("x")}},  // "-f x" is no switch
      {"other", {QStringLiteral("--irgendwas")}},
  };
  int activations = 0;
  for (const auto& s : seconds) {
    Program second(QString::fromUtf8(s.name), s.args);
    ASSERT_TRUE(second.started());
    ASSERT_TRUE(second.endsWithin(15000)) << s.name;
    EXPECT_EQ(second.exitCode(), 0) << s.name;
    EXPECT_TRUE(traceText(second.trace()).contains(QStringLiteral("already-running"))) << s.name;
    // No "start" in its trace means the second run never got as far as the figure window.
    EXPECT_FALSE(traceText(second.trace()).contains(QStringLiteral("start"))) << s.name;
    ++activations;
    QDeadlineTimer deadline(10000);
    // The first run's trace grows over all three rounds, so the count must equal the round: 1, 2,
    // then 3. Including the line break leaves out a line still being written.
    while (traceText(first.trace()).count(QStringLiteral("activate\n")) < activations && !deadline.hasExpired())
      QThread::msleep(50);
    EXPECT_EQ(traceText(first.trace()).count(QStringLiteral("activate\n")), activations) << s.name;
  }
  EXPECT_TRUE(first.running());
}

TEST(SingleInstance, ForcedStartsRunBesideTheFirst) {
  Program first(QStringLiteral("first"), {});
  ASSERT_TRUE(first.started());
  ASSERT_TRUE(first.ready());
  // The switch works in either case. Each forced run is killed at the end of its round, while the
  // first one stays up throughout.
  for (const char* sw : {"-f", "-F"}) {
    Program forced(QString::fromUtf8(sw), {QString::fromUtf8(sw)});
    ASSERT_TRUE(forced.started());
    ASSERT_TRUE(forced.ready()) << sw;
    EXPECT_TRUE(traceText(forced.trace()).contains(QStringLiteral("start\t-f"))) << sw;
    // Here a timeout is the good result: the forced run must still be alive after 1.5 seconds.
    EXPECT_FALSE(forced.endsWithin(1500)) << sw << " ended with " << forced.exitCode() << (forced.process().exitStatus() == QProcess::CrashExit ? " (crashed)" : "")
                                          << "\n" << traceText(forced.trace()).toStdString();
  }
  EXPECT_FALSE(traceText(first.trace()).contains(QStringLiteral("activate")));
  EXPECT_TRUE(first.running());
}

TEST(SingleInstance, AForcedInstanceTakesOverWhenTheFirstEnds) {
  // Held by pointer so that it can be ended in the middle of the test.
  auto first = std::make_unique<Program>(QStringLiteral("first"), QStringList{});
  ASSERT_TRUE(first->started());
  ASSERT_TRUE(first->ready());
  Program forced(QStringLiteral("forced"), {QStringLiteral("-f")});
  ASSERT_TRUE(forced.started());
  ASSERT_TRUE(forced.ready());
  // The destructor kills the first run and waits for it, leaving the forced one alone.
  first.reset();
  // The forced instance checks every few seconds whether it is the only one left.
  QThread::msleep(4000);
  // Started without a switch, so it has to find the forced run in the place of the first and hand
  // over to it.
  Program later(QStringLiteral("later"), {});
  ASSERT_TRUE(later.started());
  ASSERT_TRUE(later.endsWithin(15000));
  EXPECT_TRUE(traceText(later.trace()).contains(QStringLiteral("already-running")));
  EXPECT_TRUE(waitForTrace(forced.trace(), QStringLiteral("activate")));
}

TEST(SingleInstance, LauncherStartsTheProgramWithForceAndEnds) {
  Program first(QStringLiteral("first"), {});
  ASSERT_TRUE(first.started());
  ASSERT_TRUE(first.ready());
  Program launcher(QStringLiteral("launcher"), {QStringLiteral("-s")});
  ASSERT_TRUE(launcher.started());
  // The launcher waits 2 seconds before it ends.
  EXPECT_FALSE(launcher.endsWithin(1500));
  ASSERT_TRUE(launcher.endsWithin(15000));
  EXPECT_EQ(launcher.exitCode(), 0);
  // This line contains "start" as well, which is why the wait for the launched program asks for
  // "start\t-f".
  EXPECT_TRUE(traceText(launcher.trace()).contains(QStringLiteral("launcher\tstarted")));
  // The launched program shares the launcher's environment and so its trace file.
  EXPECT_TRUE(waitForTrace(launcher.trace(), QStringLiteral("start\t-f")));
  // No Program object holds the launched process, so it would outlive the test. Its number comes
  // from the start line, which therefore has to be waited for first.
  killStartedByLauncher(launcher.trace());
  EXPECT_FALSE(traceText(first.trace()).contains(QStringLiteral("activate")));
}

TEST(SingleInstance, AnInstanceThatDiedDoesNotBlockTheNextStart) {
  {
    Program gone(QStringLiteral("gone"), {});
    ASSERT_TRUE(gone.started());
    ASSERT_TRUE(gone.ready());
    gone.process().kill();  // no chance to remove its socket
    // Only waits for the process to be gone before the next start; the result doesn't matter.
    gone.endsWithin(5000);
  }
  Program next(QStringLiteral("next"), {});
  ASSERT_TRUE(next.started());
  ASSERT_TRUE(next.ready());
  // Staying up for a second shows that it became the running instance and did not hand over to the
  // dead one.
  EXPECT_FALSE(next.endsWithin(1000));
  // And it holds the rule now.
  Program second(QStringLiteral("second"), {});
  ASSERT_TRUE(second.started());
  ASSERT_TRUE(second.endsWithin(15000));
  EXPECT_TRUE(waitForTrace(next.trace(), QStringLiteral("activate")));
}
