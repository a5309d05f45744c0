// This process heard another program retitle a task, then missed the others' events (the
// notifier went away); meanwhile the task was removed and the list written without it. As
// this process catches up, a third program loads the task list and has this process write
// its list first. It writes nothing before it has caught up: what it heard before it missed
// the rest is overtaken on disk, and written now it would bring the removed task back.
#include "TwoOnOneCalendar.h"

#include "calendar_server/NotifierHub.h"
#include "calendar_server/TaskFile.h"

using namespace caltest;

namespace {

QStringList taskTitlesOnDisk(const QString& path) {
  std::vector<taskfile::Record> records;
  taskfile::decode(readAll(path), records);
  QStringList titles;
  for (const taskfile::Record& r : records) titles << r.title;
  titles.sort();
  return titles;
}

taskfile::Record task(qint32 id, const QString& title) {
  taskfile::Record r;
  r.id = id;
  r.title = title;
  r.start = at(2026, 5, 10, 12);
  r.plannedEnd = at(2026, 5, 20, 12);
  return r;
}

class LoadDuringACatchUp : public OthersByRawClient {};

TEST_F(LoadDuringACatchUp, WritesNothingHeardBeforeItCaughtUp) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  const QString list = dataPath + QStringLiteral("/tasks.ktf");
  writeAll(list, taskfile::encode({task(77, QStringLiteral("Steuer")), task(78, QStringLiteral("Rasen"))}));
  const CalendarPtr c = open();
  ASSERT_EQ(c->IncompleteTasks().Count(), 2);
  make(c, QStringLiteral("Yoga"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
  c->Save();

  // Heard: the other program retitles the task (it writes the list later).
  hub::Body retitle;
  retitle.op = hub::Op::ChangeTask;
  retitle.instanceId = Long(::getpid());
  retitle.path = dataPath;
  retitle.task.id = 77;
  retitle.task.title = QStringLiteral("Steuer neu");
  retitle.task.start = at(2026, 5, 10, 12);
  retitle.task.end = at(2026, 5, 20, 12);
  {
    RawClient other;
    ASSERT_TRUE(other.connectTo());
    ASSERT_TRUE(sentAndHandled(other, hub::frameSend(1, retitle), 1));
  }
  ASSERT_NE(c->IncompleteTaskFromID(77), nullptr);
  ASSERT_EQ(c->IncompleteTaskFromID(77)->Title(), QStringLiteral("Steuer neu"));

  // Not heard: it removes the task and writes the list; the notifier goes away.
  writeAll(list, taskfile::encode({task(78, QStringLiteral("Rasen"))}));
  bool asked = false, loadSeen = false;
  setStepHook([&](const QString& step) {
    if (step != QLatin1String("catching up") || asked) return;
    asked = true;
    // A third program asks for the list to be written for its load; a listener sees the
    // request go out, which then waits here until this process takes in what arrived.
    RawClient witness, third;
    if (!witness.connectTo() || !third.connectTo()) return;
    witness.send(hub::frameHeader(hub::Kind::Hello, 0));
    hub::Body load;
    load.op = hub::Op::BeforeLoadTasks;
    load.instanceId = Long(::getpid());
    load.path = dataPath;
    third.send(hub::frameSend(1, load));
    QElapsedTimer clock;
    clock.start();
    while (!loadSeen && clock.elapsed() < 10000)
      if (const auto m = witness.next(10); m && m->kind == hub::Kind::Event) {
        witness.send(hub::frameAck(m->number));
        loadSeen = m->body.op == hub::Op::BeforeLoadTasks;
      }
  });
  ASSERT_NO_FATAL_FAILURE(killHub());
  // The calendar notices, connects to a new notifier and catches up.
  ASSERT_TRUE(waitUntil([&] {
    const NotifierHub& hub = NotifierHub::GetHubIfAny();
    return asked && hub.isConnected() && !hub.InsideOperation();
  }));
  c->Save();
  setStepHook({});
  ASSERT_TRUE(loadSeen);

  EXPECT_EQ(taskTitlesOnDisk(list).join(u',').toStdString(), "Rasen") << "the removed task stays removed";
  EXPECT_TRUE(c->IncompleteTaskFromID(77) == nullptr);
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

}  // namespace
