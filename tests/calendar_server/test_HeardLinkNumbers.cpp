// Each program numbers the links it makes itself (the link into every further month an
// appointment touches), the sender of an appointment as well as every program that hears
// of it. When the two come to different numbers, the next appointment the sender stores in
// that month may take the number under which a link stands in the other program. The
// appointment keeps its number there too: its task names its reminder by it, and a removal
// or change is told by it. Kept out of the month instead, the other program's task lost its
// reminder, wrote the task file without it, and once the sender took that file in, the
// reminder's entry stayed in its month when the task was removed. And a task file whose
// writer had not heard of a task's reminder yet (its list was written for another program's
// load while it was still handling the change) does not take the reminder from the task in
// the program that gave it: the month still holds it there, and the task keeps naming it.
#include "TwoOnOneCalendar.h"

#include "calendar_server/TaskFile.h"

#include "cycalendar/AppointmentLink.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Enumerations.h"
#include "cycalendar/File.h"

#include <QFile>
#include <QThread>

#include <unistd.h>

#include <atomic>
#include <thread>

using namespace caltest;

namespace {

QString num(Date d) { return QString::number(d, 'g', 17); }

// The reminders of tasks that June holds (hidden entries too), by their moment.
QStringList juneReminders(const CalendarPtr& c) {
  QStringList found;
  const auto entries = c->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 6, 1), at(2026, 7, 1)), true, true, false,
                                                  false, 0, 0, 0, 0, false);
  for (const AppointmentPtr& e : *entries)
    if ((e->Flags() & calOnlyRemind) && (e->Flags() & calTask))
      found << QString::number(platform::Day(e->DateTime()->StartDateTime()));
  return found;
}

Date remindOf(const CalendarPtr& c, const QString& title) {
  for (const TaskPtr& t : c->IncompleteTasks())
    if (t->Title() == title) return t->RemindAt();
  return -1;
}

class HeardLinkNumbers : public TwoOnOneCalendar {
 protected:
  void ask(const QString& command) {
    const QString answer = peer->ask(command);
    ASSERT_TRUE(answer.startsWith(u"ok")) << command.toStdString() << ": " << answer.toStdString();
  }
  void add(const QString& title, Date start, Date end) {
    ask(QStringLiteral("add %1 %2 %3").arg(title, num(start), num(end)));
  }
  // The other program adds a task with a reminder in June; both programs and a fresh load
  // find the task naming it, and June holds it once.
  void taskWithReminderStaysLinked() {
    const Date remind = at(2026, 6, 15, 9);
    ask(QStringLiteral("taskat Steuer %1 %2 %3").arg(num(at(2026, 6, 10)), num(at(2026, 6, 20)), num(remind)));
    EXPECT_TRUE(waitUntil([&] { return remindOf(calendar, QStringLiteral("Steuer")) == remind; }))
        << "this program's copy of the task does not name its reminder";
    EXPECT_EQ(juneReminders(calendar).join(u',').toStdString(), "15");
    ask(QStringLiteral("save"));
    calendar->Save();
    auto fresh = std::make_shared<Calendar>();
    fresh->InitCalendarObject(calendar->Path());
    EXPECT_EQ(remindOf(fresh, QStringLiteral("Steuer")), remind);
    EXPECT_EQ(juneReminders(fresh).join(u',').toStdString(), "15");
  }
};

}  // namespace

TEST_F(HeardLinkNumbers, ALinkMadeAfterTheSendersOwnRemovalTakesTheNumberTheOthersFind) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  ASSERT_EQ(peer->line(), QStringLiteral("ready"));
  add(QStringLiteral("Praxis"), at(2026, 6, 3, 9), at(2026, 6, 3, 10));
  add(QStringLiteral("Kino"), at(2026, 6, 5, 20), at(2026, 6, 5, 22));
  add(QStringLiteral("Abend"), at(2026, 7, 10, 19), at(2026, 7, 10, 20));
  ask(QStringLiteral("save"));
  ASSERT_EQ(titles(calendar->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 6, 1), at(2026, 8, 1)))).size(), 3);
  ASSERT_EQ(calendar->IncompleteTasks().Count(), 0);  // (read now: reading it later makes the other write first)
  // The other program removes one (its number kept for its own next entry in June) and adds
  // an appointment over the end of June: its home is July, June holds a link to it.
  ask(QStringLiteral("remove Kino"));
  add(QStringLiteral("Kurs"), at(2026, 6, 30, 20), at(2026, 7, 1, 9));
  ASSERT_NO_FATAL_FAILURE(taskWithReminderStaysLinked());
}

TEST_F(HeardLinkNumbers, ALinkOnlyTheOtherProgramHoldsUnderTheNumberYieldsToThisProgramsReminder) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  peer.reset();
  make(calendar, QStringLiteral("Praxis"), at(2026, 6, 3, 9), at(2026, 6, 3, 10));
  const AppointmentPtr kurs = make(calendar, QStringLiteral("Kurs"), at(2026, 6, 30, 20), at(2026, 7, 1, 9));
  calendar->Save();
  // A program that does not hear this one writes June again with a link of its own making
  // under the next free number; this program does not read June again until it saves.
  const QString junePath = calendar->Path() + QStringLiteral("/202606.kmf");
  QFile in(junePath);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  File june;
  june.setFileLong(202606);
  june.fromBytes(in.readAll());
  in.close();
  const Long number = june.FreeID();
  auto link = std::make_shared<AppointmentLink>();
  link->setDestinationFile(kurs->File());
  link->setDestinationID(kurs->ID());
  link->setOutsideFile(202606);
  link->setOutsideID(number);
  june.Appointments()->AddKeyed(link);
  QThread::msleep(20);
  writeAll(junePath, june.toBytes());
  // The other program starts now and reads June as it is; then this program gives a new
  // task a reminder in June, under the number it finds free there.
  peer.emplace();
  ASSERT_EQ(peer->line(), QStringLiteral("ready"));
  ask(QStringLiteral("query %1 %2").arg(num(at(2026, 6, 1)), num(at(2026, 7, 1))));
  ask(QStringLiteral("tasks"));
  const Date remind = at(2026, 6, 15, 9);
  const TaskPtr task = calendar->Task(false);
  task->setTitle(QStringLiteral("Steuer"));
  task->DateTime()->setStartDateTime(at(2026, 6, 10));
  task->DateTime()->setEndDateTime(at(2026, 6, 20));
  task->NotifyChange();
  task->setRemindAt(remind);
  ASSERT_EQ(task->RemindAppointment()->ID(), number);
  // The other program's copy of the task names the reminder.
  const QString tasks = QStringLiteral("T|Steuer|%1|%2|").arg(task->ID()).arg(remind, 0, 'f', 6);
  const auto othersTask = [&] {
    const QString answer = peer->ask(QStringLiteral("dump %1 %2").arg(num(at(2026, 6, 1)), num(at(2026, 7, 1))));
    return QString::fromUtf8(QByteArray::fromPercentEncoding(answer.toUtf8())).contains(tasks);
  };
  EXPECT_TRUE(waitUntil(othersTask)) << "the other program's copy of the task does not name its reminder";
  ask(QStringLiteral("save"));
  calendar->Save();
  auto fresh = std::make_shared<Calendar>();
  fresh->InitCalendarObject(calendar->Path());
  EXPECT_EQ(remindOf(fresh, QStringLiteral("Steuer")), remind);
  EXPECT_EQ(juneReminders(fresh).join(u',').toStdString(), "15");
}

namespace {

// Another program's hub events by a bare client of this process.
class StaleTaskFile : public OthersByRawClient {
 protected:
  // The other program tells that it wrote the task file and waits until it was handled.
  void tellTasksSaved() {
    hub::Body b;
    b.op = hub::Op::TasksSaved;
    b.instanceId = Long(::getpid());  // (the hub takes a sender's own process number only)
    b.path = dataPath;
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
          if (m->kind == hub::Kind::Event) client.send(hub::frameAck(m->number));
          done = m->kind == hub::Kind::Done && m->number == 1;
        }
      }
      finished = true;
    });
    while (!finished) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    other.join();
    ASSERT_TRUE(done);
  }
};

}  // namespace

TEST_F(StaleTaskFile, ATaskKeepsTheReminderItsMonthHoldsOverAFileWrittenWithoutIt) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  const CalendarPtr c = open();
  const TaskPtr task = c->Task(false);
  task->setTitle(QStringLiteral("Steuer"));
  task->DateTime()->setStartDateTime(at(2026, 6, 10, 12));
  task->DateTime()->setEndDateTime(at(2026, 6, 20, 12));
  task->NotifyChange();
  const Date remind = at(2026, 6, 15, 9);
  task->setRemindAt(remind);
  c->Save();
  // The other program writes the list as it held it before it heard of the reminder.
  taskfile::Record r;
  r.id = qint32(task->ID());
  r.title = task->Title();
  r.start = at(2026, 6, 10, 12);
  r.plannedEnd = at(2026, 6, 20, 12);
  QThread::msleep(20);
  writeAll(c->TaskFilePath(), taskfile::encode({r}));
  ASSERT_NO_FATAL_FAILURE(tellTasksSaved());
  EXPECT_EQ(task->RemindAt(), remind);
  c->Save();
  EXPECT_EQ(remindOf(open(), QStringLiteral("Steuer")), remind) << "frisch geladen";
  // Removed, the task takes its reminder with it.
  task->Remove();
  c->Save();
  const CalendarPtr fresh = open();
  EXPECT_EQ(fresh->IncompleteTasks().Count(), 0);
  EXPECT_TRUE(juneReminders(fresh).isEmpty());
}
