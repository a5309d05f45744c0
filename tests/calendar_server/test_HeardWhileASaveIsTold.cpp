// This process saves a month and the task list; while it tells the others what it wrote (a
// wait for their answers), another program's completion of a task reaches it: the done
// appointment for a month, the task off the list. Its sender dies before it saves. What
// this process heard is written by its next save, whole: the task is done once, never open
// and done, never gone without its appointment; and the files hold what this process shows.
#include "TwoOnOneCalendar.h"

#include "calendar_server/NotifierHub.h"
#include "cycalendar/Enumerations.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <thread>

using namespace caltest;

namespace {

int openTasks(const CalendarPtr& c, const QString& title) {
  int n = 0;
  for (const TaskPtr& t : c->IncompleteTasks()) n += t->Title() == title;
  return n;
}
int doneTasks(const CalendarPtr& c, const QString& title) {
  int n = 0;
  for (const TaskPtr& t : c->CompleteTasksInPeriod(DateTimeNormal(at(1990, 1, 1), at(2100, 1, 1))))
    n += t->Title() == title;
  return n;
}
std::string state(const CalendarPtr& c) {
  return "offen " + std::to_string(openTasks(c, QStringLiteral("Steuer"))) + ", erledigt " +
         std::to_string(doneTasks(c, QStringLiteral("Steuer")));
}

class HeardWhileASaveIsTold : public OthersByRawClient, public ::testing::WithParamInterface<bool> {
 protected:
  // Another program's completion of the task: its appointment as that program stores it
  // (the task's start to the moment it was done, in May under a number of its own), and the
  // task taken off the list, sent in one piece.
  QByteArray completion(const TaskPtr& task) {
    auto done = std::make_shared<AppointmentReal>();
    done->setDateTime(std::make_shared<DateTimeNormal>(at(2026, 5, 10, 12), at(2026, 5, 15, 12)));
    done->setTitle(task->Title());
    done->setFlags(calInvisible | calNoEdit | calNoDTChange | calTask);
    done->AddTag(QStringLiteral("PlannedEnd"), QStringLiteral("TaskData"), QStringLiteral("46171.5"));
    done->setFile(202605);
    done->setID(900);
    hub::Body write;
    write.op = hub::Op::Write;
    write.instanceId = Long(::getpid());
    write.path = dataPath;
    write.appointment = NotifierHub::fieldsOf(*done);
    hub::Body removal;
    removal.op = hub::Op::DeleteTask;
    removal.instanceId = write.instanceId;
    removal.path = dataPath;
    removal.task = NotifierHub::fieldsOf(*task);
    return hub::frameSend(1, write) + hub::frameSend(2, removal);
  }
};

TEST_P(HeardWhileASaveIsTold, ACompletionHeardThenIsWrittenWhole) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  const bool aprilFirst = GetParam();  // the completion's month written after another one
  const CalendarPtr c = open();
  const TaskPtr steuer = makeTask(c, QStringLiteral("Steuer"), at(2026, 5, 10, 12), at(2026, 5, 20, 12));
  if (aprilFirst) make(c, QStringLiteral("Ostern"), at(2026, 4, 5, 9), at(2026, 4, 5, 10));
  make(c, QStringLiteral("Yoga"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
  c->Save();
  ASSERT_EQ(state(c), "offen 1, erledigt 0");

  // Changes of this process's own in the months and the list, saved next.
  if (aprilFirst) make(c, QStringLiteral("Ostermontag"), at(2026, 4, 6, 9), at(2026, 4, 6, 10));
  make(c, QStringLiteral("Tanz"), at(2026, 5, 21, 9), at(2026, 5, 21, 10));
  const TaskPtr other = c->Task(false);
  other->setTitle(QStringLiteral("Rasen"));
  other->DateTime()->setStartDateTime(at(2026, 5, 11, 12));
  other->DateTime()->setEndDateTime(at(2026, 5, 22, 12));
  other->NotifyChange();

  // The other program, in a thread of its own (it answers the hub while this one waits): it
  // tells its completion in the middle of this process's writing the files, and dies once
  // the others handled it.
  const QByteArray frames = completion(steuer);
  std::atomic<bool> connected{false}, go{false}, finished{false};
  bool handled = false;
  std::thread sender([&] {
    RawClient client;
    connected = client.connectTo();
    QElapsedTimer clock;
    clock.start();
    bool sent = false;
    while (connected && !handled && clock.elapsed() < 20000) {
      if (go && !sent) {
        client.send(frames);
        sent = true;
      }
      const auto m = client.next(5);
      if (!m) continue;
      if (m->kind == hub::Kind::Event) client.send(hub::frameAck(m->number));
      handled = m->kind == hub::Kind::Done && m->number == 2;
    }
    finished = true;
  });
  while (!connected && !finished) QThread::msleep(5);
  // A third listener sees when the hub has passed it on: then it waits unread here too,
  // until this process tells what it wrote.
  RawClient witness;
  ASSERT_TRUE(witness.connectTo());
  witness.send(hub::frameHeader(hub::Kind::Hello, 0));
  int seen = 0;
  setStepHook([&](const QString& step) {
    if (step != QLatin1String("staged") || go) return;
    go = true;
    QElapsedTimer clock;
    clock.start();
    while (seen < 2 && clock.elapsed() < 10000)
      if (const auto m = witness.next(10); m && m->kind == hub::Kind::Event) {
        witness.send(hub::frameAck(m->number));
        seen += m->body.op == hub::Op::Write || m->body.op == hub::Op::DeleteTask;
      }
    witness.socket.disconnectFromServer();
  });
  c->Save();
  setStepHook({});
  while (!finished) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  sender.join();
  ASSERT_EQ(seen, 2);
  ASSERT_TRUE(handled);
  ASSERT_EQ(state(c), "offen 0, erledigt 1") << "the completion is heard";

  c->Save();
  EXPECT_EQ(state(open()), "offen 0, erledigt 1") << "written whole, as this process shows it";
  EXPECT_EQ(openTasks(open(), QStringLiteral("Rasen")), 1);
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Months, HeardWhileASaveIsTold, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("NachEinemAnderenMonat") : std::string("AlsErsterMonat");
                         });

}  // namespace
