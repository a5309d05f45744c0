// Two processes on one data folder keep their task lists in step.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include "TestSupport.h"
#include "cycalendar/cycalendar.h"
#include "platform/Runtime.h"

using namespace cycalendar;

namespace {

// Runs the CALENDAR_PEER program as a child process; each command line sent gets one answer line
// back. Waits for output go through waitUntil, so this process's event loop keeps turning while
// the peer works.
class Peer {
 public:
  Peer() {
    process_.setProgram(QStringLiteral(CALENDAR_PEER));
    process_.start();
    // Reading the greeting here keeps it from being taken for the answer to the first ask(). A
    // peer that fails to start gives an empty line, so the check fails instead of hanging.
    EXPECT_EQ(readLine(), QStringLiteral("bereit"));
  }
  ~Peer() {
    // After finish() the process is already gone. A test that leaves early through a failed ASSERT
    // gets here with the peer still running.
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
  // Sends one command and waits for its answer, handling this process's calendar
  // events meanwhile (the peer's changes wait for them).
  QString ask(const QString& command) {
    process_.write((command + QLatin1Char('\n')).toUtf8());
    return readLine();
  }
  bool finish() {
    ask(QStringLiteral("ende"));
    return waitUntil([this] { return process_.state() == QProcess::NotRunning; });
  }
  // Polls done() for about 15 s and returns false when the time is up. A condition that already
  // holds returns at once, without handling events.
  template <typename F>
  static bool waitUntil(F done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
      if (timer.elapsed() > 15000) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(2);
    }
    return true;
  }

 private:
  QString readLine() {
    waitUntil([this] {
      // A wait of 0 ms takes in output that has already arrived without blocking the event loop.
      // An ended peer also stops the wait, and the answer is then whatever was left, usually an
      // empty string.
      process_.waitForReadyRead(0);
      return process_.canReadLine() || process_.state() == QProcess::NotRunning;
    });
    return QString::fromUtf8(process_.readLine()).trimmed();
  }
  QProcess process_;
};

QStringList titles(const TaskCollection& tasks) {
  QStringList list;
  for (const TaskPtr& t : tasks) list << t->Title();
  return list;
}

}  // namespace

TEST(TwoProcesses, TaskChangesReachBothProcessesOnce) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  CalendarMain main;
  const CalendarPtr calendar = main.Calendar();
  int changes = 0;
  QObject::connect(calendar->Notificator().get(), &Notificator::TasksChange, [&changes] { ++changes; });
  EXPECT_EQ(calendar->IncompleteTasks().Count(), 0);

  Peer peer;
  EXPECT_EQ(peer.ask(QStringLiteral("laden")), QStringLiteral("0"));

  // A new task: listed here and there.
  const TaskPtr task = calendar->Task(false);
  task->setTitle(QStringLiteral("Einkaufen"));
  task->NotifyChange();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(peer.ask(QStringLiteral("zahl")), QStringLiteral("1"));
  EXPECT_EQ(peer.ask(QStringLiteral("liste")), QStringLiteral("Einkaufen"));

  // A change: TasksChange once in each process, the other one takes the new title over.
  changes = 0;
  // Sets the peer's count back too: it stood at 1 after the first change, so "zahl" below would
  // otherwise answer 2.
  peer.ask(QStringLiteral("null"));
  task->setTitle(QStringLiteral("Wocheneinkauf"));
  task->NotifyChange();
  EXPECT_TRUE(Peer::waitUntil([&] { return changes >= 1; }));
  EXPECT_EQ(peer.ask(QStringLiteral("zahl")), QStringLiteral("1"));
  // Checked again after the "zahl" exchange, which handled further events here: a second, late
  // signal would show as 2.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(peer.ask(QStringLiteral("liste")), QStringLiteral("Wocheneinkauf"));

  // A task the other process adds (with a reminder) stays usable here after it ended.
  const Long id = peer.ask(QStringLiteral("neu Zahnarzt anrufen")).toInt();
  EXPECT_NE(id, 0);
  ASSERT_TRUE(peer.finish());
  const TaskPtr added = calendar->IncompleteTaskFromID(id);
  ASSERT_TRUE(added);
  EXPECT_EQ(added->Title(), QStringLiteral("Zahnarzt anrufen"));
  EXPECT_EQ(added->ParentCalendar(), calendar);
  // The command carried only the title, so this reminder, 6 May 2024 at 8:00, was set by the peer
  // itself.
  EXPECT_EQ(added->RemindAt(), platform::DateSerial(2024, 5, 6) + platform::TimeSerial(8, 0, 0));
  ASSERT_TRUE(added->RemindAppointment());
  EXPECT_TRUE(added->RemindAppointment()->Exists());
  added->setNotes(QStringLiteral("vor 12 Uhr"));
  added->NotifyChange();
  calendar->Save();

  // A second Calendar object on the same folder has to show what Save() stored, including the note
  // added after the peer ended.
  auto reread = std::make_shared<Calendar>();
  reread->InitCalendarObject(calendar->Path());
  EXPECT_EQ(titles(reread->IncompleteTasks()), (QStringList{QStringLiteral("Wocheneinkauf"), QStringLiteral("Zahnarzt anrufen")}));
  const TaskPtr again = reread->IncompleteTaskFromID(id);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Notes(), QStringLiteral("vor 12 Uhr"));
  EXPECT_EQ(again->RemindAt(), platform::DateSerial(2024, 5, 6) + platform::TimeSerial(8, 0, 0));
}
