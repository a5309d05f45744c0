// After the notifier hub went away, a program catches up with the month files and the task
// list. Another program that heard of a new appointment or task of this one may have written
// it as it was first told, before a later change of it (its notes, its title, its
// completion) reached the file: the file's entry under that number is this program's own,
// not another program's new one, and stays one.
#include "TwoOnOneCalendar.h"

#include "notifier/HubProtocol.h"

#include <QFile>

#include <functional>
#include <vector>

#include <signal.h>

using namespace caltest;

namespace {

QString num(Date d) { return QString::number(d, 'g', 17); }

// The appointments of May by title, each with its notes.
std::string may(const CalendarPtr& c) {
  QStringList lines;
  for (const auto& a : *c->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 5, 1), at(2026, 6, 1))))
    lines << QStringLiteral("%1 (%2)").arg(a->Title(), a->Notes());
  lines.sort();
  return lines.join(u',').toStdString();
}

// The tasks of May by title, each with its notes: open ones, and completed ones (their
// appointments) marked "erledigt".
std::string tasksOf(const CalendarPtr& c) {
  QStringList lines;
  for (const TaskPtr& t : c->IncompleteTasks()) lines << QStringLiteral("%1 (%2)").arg(t->Title(), t->Notes());
  for (const TaskPtr& t : c->CompleteTasksInPeriod(DateTimeNormal(at(2026, 5, 1), at(2026, 6, 1))))
    lines << QStringLiteral("%1 (%2) erledigt").arg(t->Title(), t->Notes());
  lines.sort();
  return lines.join(u',').toStdString();
}

// The same of the other program, from its "dump" of May.
std::string peerTasks(PeerProcess& peer) {
  const QString answer = peer.ask(QStringLiteral("dump %1 %2").arg(num(at(2026, 5, 1)), num(at(2026, 6, 1))));
  if (!answer.startsWith(u"ok")) return answer.toStdString();
  QStringList lines;
  for (const QString& part : answer.mid(3).split(u' ', Qt::SkipEmptyParts)) {
    const QStringList fields = QString::fromUtf8(QByteArray::fromPercentEncoding(part.toUtf8())).split(u'|');
    if (fields.value(0) == u"T") lines << QStringLiteral("%1 (%2)").arg(fields.value(1), fields.value(4));
    if (fields.value(0) == u"D") lines << QStringLiteral("%1 (%2) erledigt").arg(fields.value(1), fields.value(2));
  }
  lines.sort();
  return lines.join(u',').toStdString();
}

class CatchUpKeepsOwnNewEntries : public TwoOnOneCalendar {};

TEST_F(CatchUpKeepsOwnNewEntries, AnOwnNewAppointmentWrittenAsFirstToldStaysOne) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  ASSERT_EQ(peer->line(), QStringLiteral("ready"));
  // The other program holds May; this one adds an appointment there, and the other writes
  // it as it heard of it.
  ASSERT_TRUE(peer->ask(QStringLiteral("list %1 %2").arg(num(at(2026, 5, 1)), num(at(2026, 6, 1)))).startsWith(u"ok"));
  const AppointmentPtr a = calendar->Appointment(at(2026, 5, 12, 9), at(2026, 5, 12, 10), false, false);
  a->setTitle(QStringLiteral("Zahnarzt"));
  a->AfterDateTimeChange();
  ASSERT_EQ(peer->ask(QStringLiteral("save")), u"ok");
  // This one gives it notes; the other does not write them before the hub goes away.
  a->setNotes(QStringLiteral("Befund mitbringen"));
  a->NotifyChange();
  ASSERT_NO_FATAL_FAILURE(killHub());
  calendar->Save();
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
  EXPECT_EQ(may(calendar), "Zahnarzt (Befund mitbringen)") << "im Speicher";
  auto fresh = std::make_shared<Calendar>();
  fresh->InitCalendarObject(calendar->Path());
  EXPECT_EQ(may(fresh), "Zahnarzt (Befund mitbringen)") << "frisch geladen";
}

// A change of a new task of this program's own, and the tasks of May it leaves.
struct TaskRow {
  const char* name;
  std::function<void(const TaskPtr&)> change;
  std::string expected;
};

void PrintTo(const TaskRow& row, std::ostream* out) { *out << row.name; }

class CatchUpKeepsOwnNewTasks : public TwoOnOneCalendar, public ::testing::WithParamInterface<TaskRow> {};

// The task is told to the other program, which writes the task list holding it as first
// told. The hub goes away before the other program tells that it wrote the list (it stands
// still in its save), and only then this program changes the task: the change waits for the
// order, which catches up with the files first. There the task list holds the task under
// its number as it was told, not as it is here now.
TEST_P(CatchUpKeepsOwnNewTasks, AnOwnNewTaskWrittenAsFirstToldStaysOne) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  ASSERT_EQ(peer->line(), QStringLiteral("ready"));
  // Both hold the task list and May before this one adds to them: neither writes for a
  // load of the other's.
  ASSERT_EQ(peer->ask(QStringLiteral("tasks")), u"ok");
  ASSERT_EQ(peer->ask(QStringLiteral("list %1 %2").arg(num(at(2026, 5, 1)), num(at(2026, 6, 1)))), u"ok");
  ASSERT_EQ(tasksOf(calendar), "");
  const TaskPtr task = calendar->Task(false);
  task->setTitle(QStringLiteral("Steuer"));
  task->DateTime()->setStartDateTime(at(2026, 5, 4, 9));
  task->DateTime()->setEndDateTime(at(2026, 5, 8, 17));
  task->NotifyChange();
  ASSERT_EQ(peerTasks(*peer), "Steuer ()");
  // The other program writes the list (with a month: a save of several files, which counts
  // before its files are put in place) and stands still before it tells so.
  ASSERT_TRUE(peer->ask(QStringLiteral("add Nebenbei %1 %2").arg(num(at(2026, 5, 6, 9)), num(at(2026, 5, 6, 10))))
                  .startsWith(u"ok"));
  ASSERT_EQ(peer->ask(QStringLiteral("pause counted")), u"ok");
  peer->send(QStringLiteral("save"));
  ASSERT_EQ(peer->lineWhileBusy(), u"at counted");
  ASSERT_NO_FATAL_FAILURE(killHub());
  // This program's change asks for the order: the other one's save ends meanwhile, and its
  // word that it wrote the list is lost with the hub.
  bool resumed = false;
  setStepHook([&](const QString& step) {
    if (step != QLatin1String("asking for the order") || resumed) return;
    resumed = true;
    peer->send(QStringLiteral("go"));
    EXPECT_EQ(peer->lineWhileBusy(), u"ok");
  });
  GetParam().change(task);
  setStepHook({});
  ASSERT_TRUE(resumed);
  calendar->Save();
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
  EXPECT_EQ(tasksOf(calendar), GetParam().expected) << "im Speicher";
  EXPECT_EQ(peerTasks(*peer), GetParam().expected) << "im anderen Programm";
  auto fresh = std::make_shared<Calendar>();
  fresh->InitCalendarObject(calendar->Path());
  EXPECT_EQ(tasksOf(fresh), GetParam().expected) << "frisch geladen";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CatchUpKeepsOwnNewTasks,
    ::testing::Values(TaskRow{"Umbenannt",
                              [](const TaskPtr& t) {
                                t->setTitle(QStringLiteral("Steuererklärung"));
                                t->NotifyChange();
                              },
                              "Steuererklärung ()"},
                      TaskRow{"MitNotizErledigt",
                              [](const TaskPtr& t) {
                                t->setNotes(QStringLiteral("mit Belegen"));
                                t->Complete();
                              },
                              "Steuer (mit Belegen) erledigt"}),
    [](const ::testing::TestParamInfo<TaskRow>& info) { return std::string(info.param.name); });

}  // namespace
