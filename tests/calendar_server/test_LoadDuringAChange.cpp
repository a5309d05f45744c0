// A change of several steps (a task completed: its appointment stored, its reminder and the
// task removed; an appointment moved into another month) holds the write order from its
// first step to its last, and between them answers the requests of the others. Another
// program that reads a month just then (taking in a third one's change, which needs no
// order) finds the files as they were before the change: this process writes none of it
// for that load, since dying before the change's end it would leave half of it for good
// (the task open and done, the appointment in no month). The save after it writes it whole.
#include "TwoOnOneCalendar.h"

#include "calendar_server/NotifierHub.h"
#include "calendar_server/TaskFile.h"
#include "cycalendar/Enumerations.h"

#include <functional>

using namespace caltest;

namespace {

// What the files hold: each month's appointments by title (a completed task's as
// "erledigt:<title>", a task's reminder as "Erinnerung"), then the open tasks.
std::string onDisk(const QString& folder) {
  QStringList out;
  for (const Long k : {202605, 202606}) {
    QStringList titles;
    const QByteArray bytes = readAll(folder + QStringLiteral("/%1.kmf").arg(k));
    File file;
    file.setFileLong(k);
    if (!bytes.isEmpty()) file.fromBytes(bytes);
    for (const AppointmentPtr& a : file.Appointments()->ConvertToCollection()) {
      if (a->AppointmentType() != 1) continue;
      if (a->Flags() & calOnlyRemind) titles << QStringLiteral("Erinnerung");
      else if (a->Flags() & calTask) titles << QStringLiteral("erledigt:") + a->Title();
      else titles << a->Title();
    }
    titles.sort();
    out << QString::number(k) + u'[' + titles.join(u',') + u']';
  }
  std::vector<taskfile::Record> records;
  taskfile::decode(readAll(folder + QStringLiteral("/tasks.ktf")), records);
  QStringList tasks;
  for (const taskfile::Record& r : records) tasks << r.title;
  out << QStringLiteral("Aufgaben[") + tasks.join(u',') + u']';
  return out.join(u' ').toStdString();
}

struct Change {
  const char* name;
  std::function<std::function<void()>(const CalendarPtr&)> prepare;  // stored and saved; gives the change
  int answeredAt;  // the step of the change (order held once more) that answers the other's load
  const char* before;
  const char* after;
};

class LoadDuringAChange : public TwoOnOneCalendar, public ::testing::WithParamInterface<Change> {};

TEST_P(LoadDuringAChange, FindsTheFilesAsBeforeAndTheChangeIsWrittenWhole) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  const Change& k = GetParam();
  const QString folder = calendar->Path();
  const std::function<void()> change = k.prepare(calendar);
  calendar->Save();
  ASSERT_EQ(onDisk(folder), k.before);
  ASSERT_EQ(peer->line(), QStringLiteral("ready"));

  // A third program tells a new appointment in May. The other program, which has not read
  // May yet, reads it before it takes that in (in the middle of handling it, without the
  // write order): its load reaches this process at a step of the change.
  RawClient third;
  ASSERT_TRUE(third.connectTo());
  auto fremd = std::make_shared<AppointmentReal>();
  fremd->setDateTime(std::make_shared<DateTimeNormal>(at(2026, 5, 25, 9), at(2026, 5, 25, 10)));
  fremd->setTitle(QStringLiteral("Fremd"));
  fremd->setFile(202605);
  fremd->setID(700);
  hub::Body write;
  write.op = hub::Op::Write;
  write.instanceId = Long(::getpid());  // (heard by the other program only: this one is the same process)
  write.path = folder;
  write.appointment = NotifierHub::fieldsOf(*fremd);
  int held = 0;
  bool loadSeen = false;
  std::string atItsEnd;
  setStepHook([&](const QString& step) {
    if (step == QLatin1String("order held") && ++held == k.answeredAt) {
      third.send(hub::frameSend(1, write));
      QElapsedTimer clock;
      clock.start();
      while (!loadSeen && clock.elapsed() < 10000)
        if (const auto m = third.next(10); m && m->kind == hub::Kind::Event) {
          third.send(hub::frameAck(m->number));
          loadSeen = m->body.op == hub::Op::BeforeLoadFile && m->body.fileLong == 202605;
        }
      third.socket.disconnectFromServer();
    }
    // The change is done and about to be told: what the files hold if this process died now.
    if (step == QLatin1String("told") && atItsEnd.empty()) atItsEnd = onDisk(folder);
  });
  change();
  setStepHook({});
  ASSERT_TRUE(loadSeen) << "the change took the order " << held << " times";
  EXPECT_EQ(atItsEnd, k.before) << "nothing of the change is written before its end";

  calendar->Save();
  EXPECT_EQ(onDisk(folder), k.after);
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

const Change kChanges[] = {
    {"Erledigt",
     [](const CalendarPtr& c) -> std::function<void()> {
       const TaskPtr steuer = makeTask(c, QStringLiteral("Steuer"), at(2026, 5, 10, 12), at(2026, 5, 20, 12));
       steuer->setRemindAt(at(2026, 6, 3, 8));
       return [steuer] { steuer->Complete(); };
     },
     // its appointment stored, before the reminder and the task go
     3, "202605[] 202606[Erinnerung] Aufgaben[Steuer]", "202605[erledigt:Steuer] 202606[] Aufgaben[]"},
    {"Verschoben",
     [](const CalendarPtr& c) -> std::function<void()> {
       const AppointmentPtr yoga = c->Appointment(at(2026, 5, 20, 9), at(2026, 5, 20, 10), false, false);
       yoga->setTitle(QStringLiteral("Yoga"));
       yoga->AfterDateTimeChange();
       return [yoga] {
         yoga->BeforeDateTimeChange();
         yoga->DateTime()->setStartDateTime(at(2026, 6, 10, 9));
         yoga->DateTime()->setEndDateTime(at(2026, 6, 10, 10));
         yoga->AfterDateTimeChange();
       };
     },
     // out of May, before it is stored in June
     2, "202605[Yoga] 202606[] Aufgaben[]", "202605[] 202606[Yoga] Aufgaben[]"},
};

INSTANTIATE_TEST_SUITE_P(Changes, LoadDuringAChange, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace
