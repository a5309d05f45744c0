// What the views list: the day's schedule and all-day list, the seven days of a week, the
// task list for each kind of criteria, the days field of the criteria and the task
// editor's due line. Rows name the day or criteria and the titles expected.
#include <gtest/gtest.h>

#include <QTest>

#include "ViewsFixture.h"
#include "calendar_commands/CalendarViewQueries.h"
#include "calendar_commands/TaskCriteria.h"
#include "calendar_commands/TaskDueText.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/DateTimeSerial.h"

using namespace viewstest;
using namespace calendar_commands;

namespace {

class ViewQueries : public ViewsTest {
 protected:
  // Tuesday 3 to Sunday 8 March 2026, and the days around.
  void fillWeek() {
    appointment(at(2026, 3, 3, 9), at(2026, 3, 3, 10), QStringLiteral("Zahnarzt"));
    appointment(at(2026, 3, 3), at(2026, 3, 3), QStringLiteral("Geburtstag"), true);
    appointment(at(2026, 3, 3, 14), at(2026, 3, 5, 12), QStringLiteral("Messe"));
    appointment(at(2026, 3, 8, 23), at(2026, 3, 9, 1), QStringLiteral("Nachtzug"));
    appointment(at(2026, 3, 2, 22), at(2026, 3, 3, 0), QStringLiteral("Bis Mitternacht"));
    const cycalendar::AppointmentPtr hidden =
        appointment(at(2026, 3, 3, 11), at(2026, 3, 3, 12), QStringLiteral("Unsichtbar"));
    hidden->setFlags(1);
    hidden->NotifyChange();
    auto rule = std::make_shared<cycalendar::DateTimeSerial>();
    rule->setRepetitionMode(cycalendar::calWeekly);
    rule->setN(1);
    rule->setWeekdays(cycalendar::calWednesday);
    rule->setSeriesStartDateTime(at(2026, 1, 1));
    rule->setStartDateTime(platform::TimeSerial(18, 0, 0));
    rule->setEndDateTime(platform::TimeSerial(19, 0, 0));
    rule->setEternal(true);
    auto series = std::make_shared<cycalendar::AppointmentReal>();
    series->setParentCalendar(calendar);
    series->setTitle(QStringLiteral("Chor"));
    series->setDateTime(rule);
    series->AfterDateTimeChange();
  }
};

}  // namespace

TEST_F(ViewQueries, DayListsTimedAndAllDayApartWithoutInvisibleOnes) {
  fillWeek();
  struct Row {
    Date day;
    QStringList schedule, allDay;
  } rows[] = {
      // The all-day appointment only in the list on top; an appointment ending at
      // midnight does not reach into the next day.
      {at(2026, 3, 3), {"Zahnarzt", "Messe"}, {"Geburtstag"}},
      // A series occurrence on its own day, with the occurrence's period.
      {at(2026, 3, 4), {"Messe", "Chor"}, {}},
      {at(2026, 3, 5), {"Messe"}, {}},
      // A day asked for with a time of day is the whole day.
      {at(2026, 3, 8, 15, 30), {"Nachtzug"}, {}},
      {at(2026, 3, 9), {"Nachtzug"}, {}},
      {at(2026, 3, 6), {}, {}},
  };
  for (const Row& r : rows) {
    const auto timed = DayScheduleAppointments(r.day);
    timed->Sort();
    EXPECT_EQ(titles(*timed), joined(r.schedule)) << platform::FormatDate(r.day, QStringLiteral("dd.mm.yyyy")).toStdString();
    EXPECT_EQ(titles(*DayAllDayAppointments(r.day)), joined(r.allDay));
  }
  const auto wednesday = DayScheduleAppointments(at(2026, 3, 4));
  for (const auto& a : *wednesday)
    if (a->Title() == u"Chor") {
      EXPECT_EQ(a->DateTime()->StartDateTime(), at(2026, 3, 4, 18));
    }
}

TEST_F(ViewQueries, WeekRunsFromMondayToSundayWithAllDayAppointments) {
  fillWeek();
  struct Row {
    Date day;
    Date monday;
    QString caption;
  } rows[] = {
      {at(2026, 3, 8), at(2026, 3, 2), "02.03.2026 bis 08.03.2026"},  // a Sunday
      {at(2026, 3, 2), at(2026, 3, 2), "02.03.2026 bis 08.03.2026"},  // its Monday
      {at(2026, 3, 4, 17), at(2026, 3, 2), "02.03.2026 bis 08.03.2026"},
      {at(2026, 3, 9), at(2026, 3, 9), "09.03.2026 bis 15.03.2026"},
      {at(2025, 12, 31), at(2025, 12, 29), "29.12.2025 bis 04.01.2026"},  // across the year
  };
  for (const Row& r : rows) {
    const std::vector<Date> days = WeekDays(r.day);
    ASSERT_EQ(days.size(), 7u);
    EXPECT_EQ(days.front(), r.monday);
    EXPECT_EQ(days.back(), r.monday + 6);
    EXPECT_EQ(WeekCaption(days.front()), r.caption);
  }
  const std::vector<Date> days = WeekDays(at(2026, 3, 5));
  const auto week = WeekAppointments(days);
  const QList<QStringList> expected = {
      {"Bis Mitternacht"}, {"Geburtstag", "Zahnarzt", "Messe"}, {"Messe", "Chor"}, {"Messe"}, {}, {}, {"Nachtzug"}};
  for (int i = 0; i < 7; ++i) {
    week[size_t(i)]->Sort();
    EXPECT_EQ(titles(*week[size_t(i)]), joined(expected[i])) << "day " << i + 1;
  }
  EXPECT_EQ(DayCaption(at(2026, 3, 5)), QStringLiteral("Donnerstag, 5. März 2026"));
}

TEST_F(ViewQueries, TaskCriteriaChooseOpenAndCompletedTasks) {
  task(at(2026, 3, 3), at(2026, 3, 7), QStringLiteral("Läuft"));
  task(at(2026, 3, 1), at(2026, 3, 4), QStringLiteral("Überfällig"));
  task(at(2026, 3, 6), at(2026, 3, 8), QStringLiteral("Ab morgen"));
  task(at(2026, 3, 20), at(2026, 3, 21), QStringLiteral("Später"));
  completedTask(at(2026, 3, 1), at(2026, 3, 5), QStringLiteral("Heute erledigt"),
                QDateTime(QDate(2026, 3, 5), QTime(8, 0)));
  completedTask(at(2026, 2, 20), at(2026, 3, 2), QStringLiteral("Vor drei Tagen"),
                QDateTime(QDate(2026, 3, 2), QTime(16, 0)));
  struct Row {
    bool showOld;
    int finishedDays;
    Date start, end;  // end exclusive
    QStringList open, done;
    bool noDone;
    QString caption;
  } rows[] = {
      // The first showing: tasks begun by today (by end) and those completed today.
      {false, 0, 0, 0, {"Überfällig", "Läuft"}, {"Heute erledigt"}, false, "Aktive Aufgaben"},
      {false, 3, 0, 0, {"Überfällig", "Läuft"}, {"Vor drei Tagen", "Heute erledigt"}, false, "Aktive Aufgaben"},
      {false, 2, 0, 0, {"Überfällig", "Läuft"}, {"Heute erledigt"}, false, "Aktive Aufgaben"},
      {false, -1, 0, 0, {"Überfällig", "Läuft"}, {}, true, "Aktive Aufgaben"},
      // The largest number of days the criteria take still gives a valid period.
      {false, MaxFinishedDays, 0, 0, {"Überfällig", "Läuft"}, {"Vor drei Tagen", "Heute erledigt"}, false,
       "Aktive Aufgaben"},
      // A period of one day: tomorrow's task is in it.
      {true, 0, at(2026, 3, 6), at(2026, 3, 7), {"Läuft", "Ab morgen"}, {}, false, "Aufgaben 06.03.2026"},
      {true, 0, at(2026, 3, 3), at(2026, 3, 10), {"Überfällig", "Läuft", "Ab morgen"},
       {"Heute erledigt"}, false, "Aufgaben 03.03.26-09.03.26"},
      // A task ending on the period's first day (00:00) lies before it.
      {true, 0, at(2026, 3, 21), at(2026, 3, 28), {}, {}, false, "Aufgaben 21.03.26-27.03.26"},
      {true, 0, at(2026, 3, 20), at(2026, 3, 27), {"Später"}, {}, false, "Aufgaben 20.03.26-26.03.26"},
  };
  for (const Row& r : rows) {
    TaskCriteria c;
    c.DSShowOld = r.showOld;
    c.DSFinishedDays = r.finishedDays;
    c.DSOldStart = r.start;
    c.DSOldEnd = r.end;
    const TaskListContent content = QueryTaskList(c);
    EXPECT_EQ(titles(content.Open), joined(r.open)) << r.caption.toStdString() << " " << r.finishedDays;
    EXPECT_EQ(content.Done.has_value(), !r.noDone);
    if (content.Done) {
      // Completed tasks in any order.
      QStringList done;
      for (const auto& t : *content.Done) done << t->Title();
      done.sort();
      QStringList want = r.done;
      want.sort();
      EXPECT_EQ(joined(done), joined(want)) << r.caption.toStdString();
    }
    EXPECT_EQ(content.Caption, r.caption);
  }
}

TEST_F(ViewQueries, NewListWindowsStartThePeriodAtToday) {
  TaskCriteria c;
  c.DSShowOld = true;
  c.DSOldStart = at(2020, 1, 1);
  c.DSOldEnd = at(2020, 2, 1);
  ResetTaskPeriod(c);
  EXPECT_TRUE(c.DSShowOld);
  EXPECT_EQ(c.DSOldStart, at(2026, 3, 5));
  EXPECT_EQ(c.DSOldEnd, at(2026, 3, 11));
}

TEST(TaskCriteriaDays, OnlyWholeNumbersUpToTheLimit) {
  struct Row {
    const char* text;
    bool ok;
    int days;
  } rows[] = {
      {"0", true, 0},          {"7", true, 7},        {" 14 ", true, 14},  {"36500", true, 36500},
      {"36501", false, 0},     {"99999999", false, 0}, {"99999999999999999999", false, 0},
      {"-1", false, 0},        {"abc", false, 0},     {"3,5", false, 0},   {"", false, 0},
      {"+3", false, 0},        {"٣", false, 0},
  };
  for (const Row& r : rows) {
    int days = -7;
    EXPECT_EQ(ParseFinishedDays(QString::fromUtf8(r.text), days), r.ok) << r.text;
    EXPECT_EQ(days, r.ok ? r.days : -7) << r.text;
  }
}

TEST(TaskDueLine, FirstConditionThatHoldsWins) {
  const Date now = at(2026, 3, 5, 10);
  struct Row {
    Date start, end;
    const char* text;
    TaskDueKind kind;
  } rows[] = {
      {at(2026, 3, 6), at(2026, 3, 6), "Diese Aufgabe hat noch nicht begonnen.", TaskDueKind::Plain},
      // Not begun wins over overdue.
      {at(2026, 3, 6), at(2026, 3, 1), "Diese Aufgabe hat noch nicht begonnen.", TaskDueKind::Plain},
      // Due today, also when the day's start already lies behind now.
      {at(2026, 3, 5), at(2026, 3, 5), "Diese Aufgabe ist heute fällig!", TaskDueKind::DueToday},
      {at(2026, 3, 1), at(2026, 3, 4), "Diese Aufgabe ist überfällig!", TaskDueKind::Overdue},
      {at(2026, 3, 1), at(2026, 3, 6), "Diese Aufgabe ist morgen fällig.", TaskDueKind::Plain},
      {at(2026, 3, 1), at(2026, 3, 7), "Diese Aufgabe ist in 2 Tagen fällig.", TaskDueKind::Plain},
      {at(2026, 3, 5), at(2027, 3, 5), "Diese Aufgabe ist in 365 Tagen fällig.", TaskDueKind::Plain},
  };
  for (const Row& r : rows) {
    const TaskDue due = TaskDueStatus(r.start, r.end, now);
    EXPECT_EQ(due.Text, QString::fromUtf8(r.text));
    EXPECT_EQ(due.Kind, r.kind) << r.text;
  }
  EXPECT_EQ(TaskCompletedText(at(2026, 3, 4, 9, 5)), QStringLiteral("Fertiggestellt am 04.03.2026 um 09:05"));
}
