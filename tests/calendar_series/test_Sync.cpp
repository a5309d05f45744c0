// How a calendar handles the events that another instance on the same data folder sends
// through the notifier hub (the events are delivered here by hand, as the hub would).
#include "CalendarFixture.h"

#include "calendar_server/NotifierHub.h"
#include "calendar_server/modCalendar.h"

using namespace calendartest;

namespace {

class Sync : public CalendarTest {
 protected:
  Long other() const { return InstanceID + 1; }
  TaskPtr received(Long id, const QString& title, Long reminderFile = 0, Long reminderID = 0) const {
    hub::TaskFields f;
    f.id = id;
    f.title = title;
    f.start = at(2024, 5, 3);
    f.end = at(2024, 5, 9);
    f.reminderFile = reminderFile;
    f.reminderId = reminderID;
    return NotifierHub::taskFrom(f);
  }
};

}  // namespace

TEST_F(Sync, OnlyEventsOfOtherInstancesOnTheSameFolderCount) {
  const CategoriesPtr list = calendar->Categories();
  calendar->Hub_CategoriesChanged(InstanceID, calendar->Path());
  calendar->Hub_CategoriesChanged(other(), calendar->Path() + QStringLiteral("-anders"));
  EXPECT_EQ(calendar->Categories(), list);
  calendar->Hub_CategoriesChanged(other(), calendar->Path());
  EXPECT_NE(calendar->Categories(), list);  // dropped: read again on next use
}

TEST_F(Sync, AnythingChangedRaisesChangeHereOnly) {
  int changes = 0;
  QObject::connect(calendar->Notificator().get(), &Notificator::Change, [&changes] { ++changes; });
  calendar->Hub_AnythingChanged(other(), calendar->Path());
  EXPECT_EQ(changes, 1);
  calendar->Hub_AnythingChanged(InstanceID, calendar->Path());
  EXPECT_EQ(changes, 1);
}

TEST_F(Sync, PostponedRemindersAreWrittenForNewcomersAndReadOnChange) {
  const QString file = folder + QStringLiteral("/SpRmdTim.ini");
  calendar->Hub_NewLoaded(other(), calendar->Path());
  EXPECT_TRUE(QFile::exists(file));

  const AppointmentPtr a = appointment(at(2024, 5, 7, 10), at(2024, 5, 7, 11), QStringLiteral("Termin"));
  const CalendarPtr writer = open();
  auto s = std::make_shared<SpecialRemindTime>();
  s->setRemindAt(at(2024, 5, 7, 9));
  s->setAppointment(a);
  writer->SpecialRemindTimes().Add(s);
  writer->WriteSpecialRemindTimes();
  calendar->Hub_SRTChanged(other(), calendar->Path());
  ASSERT_EQ(calendar->SpecialRemindTimes().Count(), 1);
  EXPECT_EQ(calendar->SpecialRemindTimes().Item(1)->Appointment(), a);  // this calendar's own object
}

TEST_F(Sync, TaskListFollowsTheOtherInstance) {
  int changes = 0;
  QObject::connect(calendar->Notificator().get(), &Notificator::TasksChange, [&changes] { ++changes; });

  // Not loaded here yet: the list is read first (its sender wrote its own before), so that
  // this calendar holds all of a change that spans the list and a month.
  calendar->Hub_DoAddTask(other(), received(11, QStringLiteral("früh")), calendar->Path());
  EXPECT_TRUE(calendar->TaskListLoaded());
  EXPECT_EQ(calendar->IncompleteTasks().Count(), 1);
  calendar->Hub_DoDeleteTask(other(), received(11, QString()), calendar->Path());
  EXPECT_EQ(calendar->IncompleteTasks().Count(), 0);
  changes = 0;

  // Added elsewhere, with a reminder that this calendar holds too: the list gets a task of
  // its own that points at this calendar's copy of the reminder.
  const AppointmentPtr reminder = appointment(at(2024, 5, 6, 8), at(2024, 5, 6, 8), QStringLiteral("Erinnerung"));
  reminder->setFlags(calInvisible | calNoEdit | calNoDTChange | calOnlyRemind | calTask);
  reminder->AddTag(QStringLiteral("TaskData"), QStringLiteral("TaskID"), QStringLiteral("42"));
  const TaskPtr sent = received(42, QStringLiteral("Einkaufen"), reminder->File(), reminder->ID());
  calendar->Hub_DoAddTask(other(), sent, calendar->Path());
  ASSERT_EQ(calendar->IncompleteTasks().Count(), 1);
  const TaskPtr mine = calendar->IncompleteTasks().Item(1);
  EXPECT_NE(mine, sent);
  EXPECT_EQ(mine->ID(), 42);
  EXPECT_EQ(mine->Title(), QStringLiteral("Einkaufen"));
  EXPECT_EQ(mine->ParentCalendar(), calendar);
  EXPECT_EQ(mine->RemindAppointment(), reminder);
  EXPECT_EQ(mine->RemindAt(), at(2024, 5, 6, 8));
  EXPECT_EQ(changes, 1);

  // Changed elsewhere: TasksChange and the new fields.
  calendar->Hub_DoChangeTask(other(), received(42, QStringLiteral("Wocheneinkauf")), calendar->Path());
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(mine->Title(), QStringLiteral("Wocheneinkauf"));
  EXPECT_FALSE(mine->RemindAppointment());
  // The own change comes back from the hub as well: TasksChange only.
  calendar->Hub_DoChangeTask(InstanceID, received(42, QStringLiteral("anders")), calendar->Path());
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(mine->Title(), QStringLiteral("Wocheneinkauf"));

  // Another instance is about to load: the changed list is written first; then it saved.
  const QString file = folder + QStringLiteral("/tasks.ktf");
  calendar->Hub_BeforeLoadTasks(other(), calendar->Path());
  EXPECT_TRUE(QFile::exists(file));
  mine->setChanged(true);
  calendar->Hub_TasksSaved(other(), calendar->Path());
  EXPECT_FALSE(mine->Changed());

  calendar->Hub_DoDeleteTask(other(), received(42, QString()), calendar->Path());
  EXPECT_EQ(calendar->IncompleteTasks().Count(), 0);
  EXPECT_EQ(changes, 4);
}

TEST_F(Sync, LoadedMonthsFollowTheOtherInstance) {
  const AppointmentPtr a = appointment(at(2024, 6, 7, 10), at(2024, 6, 7, 11), QStringLiteral("Alt"));
  const FilePtr june = calendar->GetFileByNumber(202406, false, true);
  ASSERT_TRUE(june);

  // Fields changed elsewhere are taken over by the loaded entry.
  auto sent = std::make_shared<AppointmentReal>();
  sent->setID(a->ID());
  sent->setFile(a->File());
  sent->setTitle(QStringLiteral("Neu"));
  sent->setDateTime(std::make_shared<DateTimeNormal>(at(2024, 6, 7, 10), at(2024, 6, 7, 11)));
  calendar->Hub_DoChange(other(), sent, calendar->Path());
  EXPECT_EQ(a->Title(), QStringLiteral("Neu"));

  // Before another instance reads June, the changed month is written; its save notice
  // clears the marks.
  const QString path = folder + QStringLiteral("/202406.kmf");
  EXPECT_FALSE(QFile::exists(path));
  calendar->Hub_BeforeLoadFile(other(), 202406, calendar->Path());
  EXPECT_TRUE(QFile::exists(path));
  a->setChanged(true);
  june->setChanged(true);
  calendar->Hub_Saved(other(), 202406, calendar->Path());
  EXPECT_FALSE(a->Changed());
  EXPECT_FALSE(june->Changed());
}
