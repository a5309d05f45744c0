// A task's number is one task's, across programs on one data folder. Two programs that add
// a task at the same moment draw different numbers; and should two programs still meet on
// one number (neither heard of the other's task), this program's new task moves to another
// number: the other's task is never taken over, nor removed, under the shared number.
#include "CalendarFixture.h"
#include "PeerProcess.h"
#include "TwoOnOneCalendar.h"

#include "calendar_server/NotifierHub.h"
#include "calendar_server/TaskFile.h"
#include "calendar_server/TaskReminder.h"
#include "calendar_server/modCalendar.h"
#include "platform/Paths.h"

#include <QElapsedTimer>
#include <QThread>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

using namespace caltest;

namespace {

TaskPtr addTask(const CalendarPtr& c, const QString& title) {
  const TaskPtr t = c->Task(false);
  t->setTitle(title);
  t->DateTime()->setStartDateTime(at(2026, 5, 15, 12));
  t->DateTime()->setEndDateTime(at(2026, 5, 29, 12));
  t->NotifyChange();
  return t;
}

// The open tasks by title, each with the start of its reminder (0: none), sorted.
std::string openTasks(const CalendarPtr& c) {
  QStringList lines;
  for (const TaskPtr& t : c->IncompleteTasks())
    lines << QStringLiteral("%1@%2").arg(t->Title()).arg(t->RemindAt() == 0 ? 0 : platform::Day(t->RemindAt()));
  lines.sort();
  return lines.join(u',').toStdString();
}

class TwoProgramsTasks : public TwoOnOneCalendar {};

void waitForTheHub() {
  QElapsedTimer clock;
  clock.start();
  while (!NotifierHub::GetHubIfAny().isConnected() && clock.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Both programs' clocks stand at the same millisecond. The other program was stopped while
// this one added its task (it never heard of it) and this one is busy while the other adds
// its own (it writes nothing for the other's load): each adds a task not knowing the other's.
TEST_F(TwoProgramsTasks, AddingATaskAtTheSameMomentKeepsBothUnderTheirOwnNumbers) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  const CalendarPtr c = calendar;
  ASSERT_EQ(peer->line(), QStringLiteral("ready"));
  ASSERT_EQ(peer->ask(QStringLiteral("clock 2026-05-15T12:00:00")), QStringLiteral("ok"));
  ASSERT_EQ(peer->ask(QStringLiteral("tasks")), QStringLiteral("ok"));
  ASSERT_EQ(openTasks(c), "");

  peer->signal(SIGSTOP);
  const TaskPtr mine = addTask(c, QStringLiteral("Meins"));
  const Long myNumber = mine->ID();
  // What the hub relayed to the stopped program is older than the hub waits for an answer.
  QThread::msleep(hub::kAckTimeoutMs + 200);
  peer->signal(SIGCONT);
  peer->send(QStringLiteral("task Fremd"));
  ASSERT_EQ(peer->lineWhileBusy(), QStringLiteral("ok"));
  peer->send(QStringLiteral("save"));
  ASSERT_EQ(peer->lineWhileBusy(), QStringLiteral("ok"));

  waitForTheHub();
  c->Save();
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
  EXPECT_EQ(openTasks(c), "Fremd@0,Meins@0") << "im Speicher";
  const TaskPtr found = c->IncompleteTaskFromID(myNumber);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Title().toStdString(), "Meins") << "die Nummer gehört der eigenen Aufgabe";
  EXPECT_EQ(peer->ask(QStringLiteral("tasks")).toStdString(), "ok Fremd|Meins") << "im anderen Programm";
  auto fresh = std::make_shared<Calendar>();
  fresh->InitCalendarObject(c->Path());
  EXPECT_EQ(openTasks(fresh), "Fremd@0,Meins@0") << "frisch geladen";
}

// Another program on the same folder, spoken to through the hub directly from a thread of
// its own: it answers the events this process's calendar sends while handling the other's
// (this process's calendar takes them for another program's).
class TaskNumberMet : public OthersByRawClient {
 protected:
  // The other program tells an add or a removal of its task and waits until it was handled;
  // the adds this process tells meanwhile go to told.
  void tell(hub::Op op, Long id, const QString& title) {
    hub::Body b;
    b.op = op;
    b.instanceId = Long(::getpid());  // (the hub takes a sender's own process number only)
    b.path = dataPath;
    b.task.id = qint32(id);
    b.task.title = title;
    b.task.start = at(2026, 5, 10, 12);
    b.task.end = at(2026, 5, 20, 12);
    std::atomic<bool> finished{false};
    bool done = false;
    std::thread other([&] {
      RawClient client;
      if (client.connectTo()) {
        client.send(hub::frameSend(1, b));
        QElapsedTimer clock;
        clock.start();
        while (!done && clock.elapsed() < 10000) {
          const auto m = client.next(10);
          if (!m) continue;
          if (m->kind == hub::Kind::Event) {
            client.send(hub::frameAck(m->number));
            if (m->body.op == hub::Op::AddTask) told << m->body.task;
          }
          done = m->kind == hub::Kind::Done && m->number == 1;
        }
      }
      finished = true;
    });
    while (!finished) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    other.join();
    ASSERT_TRUE(done);
  }
  QList<hub::TaskFields> told;
};

// The other program tells a new task under the number of this one's new task, with a
// reminder, that it never heard of: two tasks. This one's moves on (its reminder names the new
// number), the others hear of it under that number, and both are written.
TEST_F(TaskNumberMet, AnAddUnderTheNumberOfAnOwnNewTaskIsAnotherTask) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  const CalendarPtr c = open();
  const TaskPtr mine = addTask(c, QStringLiteral("Meins"));
  mine->setRemindAt(at(2026, 5, 20, 8));
  const Long shared = mine->ID();
  tell(hub::Op::AddTask, shared, QStringLiteral("Fremd"));

  EXPECT_EQ(openTasks(c), "Fremd@0,Meins@20");
  ASSERT_NE(mine->ID(), shared);
  EXPECT_EQ(c->IncompleteTaskFromID(shared)->Title().toStdString(), "Fremd");
  EXPECT_TRUE(isReminderOf(*mine->RemindAppointment(), mine->ID()));
  ASSERT_EQ(told.size(), 1);
  EXPECT_EQ(told[0].id, mine->ID());
  EXPECT_EQ(told[0].title.toStdString(), "Meins");
  c->Save();
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
  EXPECT_EQ(openTasks(open()), "Fremd@0,Meins@20") << "frisch geladen";
}

// A removal the other program tells of its task under the number of this one's new task
// (of another title) leaves this one's task; a removal of this one's task, by its title,
// takes it away.
TEST_F(TaskNumberMet, ARemovalUnderTheNumberOfAnOwnNewTaskTakesOnlyThatTask) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  const CalendarPtr c = open();
  const TaskPtr mine = addTask(c, QStringLiteral("Meins"));
  tell(hub::Op::DeleteTask, mine->ID(), QStringLiteral("Fremd"));
  EXPECT_EQ(openTasks(c), "Meins@0");
  tell(hub::Op::DeleteTask, mine->ID(), QStringLiteral("Meins"));
  EXPECT_EQ(openTasks(c), "");
}

// The task file as another program wrote it: one task under a number.
void writeTaskFile(const QString& path, Long id, const QString& title) {
  taskfile::Record r;
  r.id = qint32(id);
  r.title = title;
  r.start = at(2026, 5, 10, 12);
  r.plannedEnd = at(2026, 5, 20, 12);
  writeAll(path, taskfile::encode({r}));
}

// A catch-up (this process missed the others' events) meets in the task file a task of
// another program under a number of this one: a new task of this one's own moves on, and a
// task this one removed stays removed, but only that one.
class TaskFileMerge : public CalendarTest {};

TEST_F(TaskFileMerge, ACatchUpKeepsAnotherProgramsTaskUnderAnOwnNumber) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  struct Case {
    const char* name;
    std::function<Long(const CalendarPtr&)> own;  // the number the file then holds
    const char* fileTitle;
    const char* expected;
  };
  // A task written, then removed here: the file still holds it.
  const auto removedHere = [](const CalendarPtr& c) {
    const TaskPtr t = addTask(c, QStringLiteral("Alt"));
    c->Save();
    const Long id = t->ID();
    t->Remove();
    return id;
  };
  const Case cases[] = {
      {"eigene neue Aufgabe", [](const CalendarPtr& c) { return addTask(c, QStringLiteral("Meins"))->ID(); },
       "Fremd", "Fremd@0,Meins@0"},
      {"eigene entfernte Aufgabe, fremde unter ihrer Nummer", removedHere, "Fremd", "Fremd@0"},
      {"eigene entfernte Aufgabe, noch in der Datei", removedHere, "Alt", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    QDir(dataPath).removeRecursively();
    QDir().mkpath(dataPath);
    const CalendarPtr c = open();
    const Long number = k.own(c);
    writeTaskFile(c->TaskFilePath(), number, QString::fromUtf8(k.fileTitle));
    c->CatchUp();
    EXPECT_EQ(openTasks(c), k.expected) << "im Speicher";
    c->Save();
    EXPECT_EQ(openTasks(open()), k.expected) << "frisch geladen";
    c->Release();
  }
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

}  // namespace
