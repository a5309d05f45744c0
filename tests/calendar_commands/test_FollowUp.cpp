// The follow-up bubbles' texts and actions, and the conversions between tasks and appointments.
#include "CommandsFixture.h"
#include "calendar_commands/FollowUp.h"
#include "calendar_commands/TypedEntries.h"

using namespace calendar_commands;
using namespace calendartest;

namespace {

// made() takes the newest entry from the fixture's list of created appointments, so it answers for
// the latest MakeAppointment call only. On an empty list back() is undefined, which is why each
// creation is wrapped in ASSERT_TRUE: the test stops before it would read an entry that was never
// made.
class FollowUpTest : public CommandsTest {
 protected:
  cycalendar::AppointmentPtr made() const { return windows.newAppointments.back(); }
  static QStringList words(const QList<FollowUpAction>& actions) {
    QStringList w;
    for (const FollowUpAction& a : actions) w << a.Word;
    return w;
  }
};

}  // namespace

// A platform::Date counts in days, so minutes are written as a share of 1440: 90.0 / 1440 is
// 0.0625 of a day. Values such as 60.0 / 1440 have no exact binary form, and cutting off the
// difference instead of rounding it could turn "1 Stunde" into 59 minutes. A zero part is left
// out, and equal start and end give an empty text.
TEST_F(FollowUpTest, DurationLines) {
  const platform::Date s = at(2026, 3, 12, 12, 0);
  EXPECT_EQ(DurationLine(s, s + 90.0 / 1440), QStringLiteral("Dauer: 1 Stunde und 30 Minuten"));
  EXPECT_EQ(DurationLine(s, s + 60.0 / 1440), QStringLiteral("Dauer: 1 Stunde"));
  EXPECT_EQ(DurationLine(s, s + 45.0 / 1440), QStringLiteral("Dauer: 45 Minuten"));
  EXPECT_EQ(DurationLine(s, s + 121.0 / 1440), QStringLiteral("Dauer: 2 Stunden und 1 Minute"));
  EXPECT_EQ(DurationLine(s, s), QString());
}

TEST_F(FollowUpTest, AppointmentReminderAndAllDay) {
  // The rule's length is in days too: 1.5 / 24 is 90 minutes. Its word "essen" is found inside
  // "Mittagessen", so the appointment typed without an end runs from 12:00 to 13:30 and shows that
  // length.
  addRule(1, QStringLiteral("essen"), 1.5 / 24);
  ASSERT_TRUE(MakeAppointment(QStringLiteral("3/12/2026"), QStringLiteral("12:0:0"), QString(), QString(),
                              QStringLiteral("Mittagessen"), false));
  EXPECT_EQ(NewAppointmentHeadline(*made()), QStringLiteral("Ein Termin wurde erstellt:"));
  EXPECT_EQ(NewAppointmentInformation(*made()),
            QStringLiteral("Mittagessen\r\n\r\nAm Donnerstag, 12. März 2026 um 12:00\r\nDauer: 1 Stunde und 30 Minuten"));
  EXPECT_EQ(words(NewAppointmentActions(*made())), QStringList({"edit", "gotoday", "undo"}));
  EXPECT_EQ(NewAppointmentHelpTopic(*made()), QStringLiteral("features_calendar_create_input"));

  // The last argument makes this a reminder. Its text carries no duration but still ends with a
  // line break after the time.
  ASSERT_TRUE(MakeAppointment(QStringLiteral("3/12/2026"), QStringLiteral("9:0:0"), QString(), QString(),
                              QStringLiteral("Zahnarzt"), true));
  EXPECT_EQ(NewAppointmentHeadline(*made()), QStringLiteral("Eine Erinnerung wurde erstellt:"));
  EXPECT_EQ(NewAppointmentInformation(*made()), QStringLiteral("Zahnarzt\r\n\r\nAm Donnerstag, 12. März 2026 um 09:00\r\n"));
  EXPECT_EQ(words(NewAppointmentActions(*made())), QStringList({"edit", "gotoday", "undo"}));

  // Without a time the entry is all-day, and here the actions also offer "task", which the timed
  // entries above do not get.
  ASSERT_TRUE(MakeAppointment(QStringLiteral("3/12/2026"), QString(), QString(), QString(), QStringLiteral("Messe"), false));
  EXPECT_EQ(NewAppointmentInformation(*made()), QStringLiteral("Messe\r\n\r\nAm Donnerstag, 12. März 2026"));
  EXPECT_EQ(words(NewAppointmentActions(*made())), QStringList({"edit", "gotoday", "task", "undo"}));
  // An end of "+3d" counts the start day, giving 3 days from 12 March on; the longer span also
  // changes "Am" to "Ab".
  ASSERT_TRUE(MakeAppointment(QStringLiteral("3/12/2026"), QString(), QStringLiteral("+3d"), QString(),
                              QStringLiteral("Urlaub"), false));
  EXPECT_EQ(NewAppointmentInformation(*made()), QStringLiteral("Urlaub\r\n\r\nAb Donnerstag, 12. März 2026\r\nDauer: 3 Tage"));
}

TEST_F(FollowUpTest, Series) {
  // In this rule wd3 stands for Tuesday, and 11 March 2026 is a Wednesday, so the series starts on
  // the next Tuesday, 17 March. The interval of 2 weeks is not allowed to push that first day
  // further on.
  ASSERT_TRUE(MakeAppointmentSeries(QStringLiteral("3/11/2026"), QString(), QStringLiteral("2;2;;;wd3"),
                                    QStringLiteral("19:0:0"), QString(), QStringLiteral("Chorprobe")));
  EXPECT_EQ(NewAppointmentHeadline(*made()), QStringLiteral("Eine Terminserie wurde erstellt:"));
  EXPECT_EQ(NewAppointmentInformation(*made()), QStringLiteral("Chorprobe\r\n\r\nAb Dienstag, 17. März 2026\r\n"
                                                               "Jeden 2. Dienstag\r\num 19:00\r\nDauer: 1 Stunde"));
  EXPECT_EQ(NewAppointmentHelpTopic(*made()), QStringLiteral("features_calendar_createser_input"));
}

TEST_F(FollowUpTest, Task) {
  // The start is left empty, so the expected 15 May 2024 comes from the day the fixture counts as
  // today, not from this test.
  ASSERT_TRUE(MakeTask(QString(), QStringLiteral("3/16/2026"), QStringLiteral("Winterreifen")));
  const auto task = windows.newTasks.back();
  EXPECT_EQ(NewTaskInformation(*task), QStringLiteral("Winterreifen\r\n\r\nBeginnt am: Mittwoch, 15. Mai 2024\r\n"
                                                      "Fertigzustellen bis: Montag, 16. März 2026"));
  EXPECT_EQ(words(NewTaskActions()), QStringList({"edit", "tasks", "appmnt", "note", "undo"}));
}

TEST_F(FollowUpTest, AppointmentBecomesTask) {
  ASSERT_TRUE(MakeAppointment(QStringLiteral("5/20/2024"), QString(), QStringLiteral("5/22/2024"), QString(),
                              QStringLiteral("Umzug"), false));
  const auto apm = made();
  // Converting moves the entry: the task keeps title and start, and the appointment can no longer
  // be found in the calendar afterwards.
  const auto task = AppointmentToTask(apm);
  EXPECT_EQ(task->Title(), QStringLiteral("Umzug"));
  EXPECT_EQ(task->DateTime()->StartDateTime(), at(2024, 5, 20));
  EXPECT_FALSE(calendar->FindAppointment(QStringLiteral("Umzug"), 0, at(2024, 5, 20)));
}

TEST_F(FollowUpTest, TaskIsKeptWhenItsAppointmentCannotBeMade) {
  ASSERT_TRUE(MakeTask(QStringLiteral("5/20/2024"), QStringLiteral("5/24/2024"), QStringLiteral("Bericht")));
  auto task = windows.newTasks.back();
  EXPECT_TRUE(TaskToAppointment(task));
  EXPECT_TRUE(calendar->FindAppointment(QStringLiteral("Bericht"), 0, at(2024, 5, 20)));
  // The task's last day, 24 May, is included, so the all-day appointment ends at midnight on the
  // 25th.
  EXPECT_EQ(made()->DateTime()->EndDateTime(), at(2024, 5, 25));
  // The count must be back at zero here, since the check at the end expects exactly one task, the
  // one whose conversion failed.
  EXPECT_EQ(calendar->IncompleteTasks().Count(), 0);

  // A task whose end lies before its start cannot become an appointment: it stays.
  ASSERT_TRUE(MakeTask(QStringLiteral("5/20/2024"), QStringLiteral("5/24/2024"), QStringLiteral("Rückwärts")));
  task = windows.newTasks.back();
  // The end is set on the finished task, after MakeTask has accepted a valid one, so that only
  // TaskToAppointment meets the reversed dates.
  task->DateTime()->setEndDateTime(at(2024, 5, 10));
  EXPECT_FALSE(TaskToAppointment(task));
  EXPECT_EQ(calendar->IncompleteTasks().Count(), 1);
}
