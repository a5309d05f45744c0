// Appointments, reminders, tasks and series from the expressions of typed input.
#include "CommandsFixture.h"
#include "calendar_commands/TypedEntries.h"
#include "platform/MessageBox.h"

using namespace calendar_commands;
using namespace calendartest;

namespace {

// Dates are month/day/year or a base day with steps applied from left to right: on Wednesday 15
// May, "tdy;+1d;wd2" goes to Thursday the 16th and on to Monday the 20th. The task test reuses the
// struct without its times.
struct Case {
  const char *startDate, *startTime, *endDate, *endTime;
  const char* expected;  // start|end, or "" for nothing made
};

// The tests read results from what the fixture records: windows holds the entries made and the
// editors opened, host the questions shown and the answer it gives to them.
class TypedEntriesTest : public CommandsTest {};

}  // namespace

// A start time without an end gives one hour, and an end time earlier than the start falls on the
// next day. All-day periods end at the midnight after their last day, so an end of 12/30 is stored
// as 31 December. A relative end counts the first day too: +3d from the 20th covers the 20th to
// the 22nd.
TEST_F(TypedEntriesTest, PeriodsOfTypedAppointments) {
  // Wednesday 15 May 2024, 10:00.
  const Case cases[] = {
      {"tdy;+1d", "12:0:0", "", "", "2024-05-16 12:00|2024-05-16 13:00"},
      {"tdy;+1d", "22:0:0", "", "1:0:0", "2024-05-16 22:00|2024-05-17 01:00"},
      {"tdy;+1d", "14:0:0", "", "+2h", "2024-05-16 14:00|2024-05-16 16:00"},
      {"tdy;+1d", "10:15:30", "", "", "2024-05-16 10:15|2024-05-16 11:15"},
      {"tdy;+1d", "23:30:0", "", "", "2024-05-16 23:30|2024-05-17 00:30"},
      // All-day: the relative end counts its days inclusively (Monday to Wednesday).
      {"tdy;+1d;wd2", "", "+3d", "", "2024-05-20 00:00|2024-05-23 00:00"},
      {"tdy;+1d", "", "", "", "2024-05-16 00:00|2024-05-17 00:00"},
      // A start that names only its day takes month and year of the end.
      {"fm/27/fy", "", "12/30/fy", "", "2024-12-27 00:00|2024-12-31 00:00"},
      // An end with an open year before the start moves on by years, a weekday by weeks.
      {"12/28/2024", "", "1/3/fy", "", "2024-12-28 00:00|2025-01-04 00:00"},
      {"tdy;+6d", "", "tdy;wd2", "", "2024-05-21 00:00|2024-05-28 00:00"},
      // "in 2 hours" late at night runs into the next day.
      {"", "now;+20m", "", "", "2024-05-15 10:20|2024-05-15 11:20"},
  };
  for (const Case& c : cases) {
    // Entries of earlier cases stay in the list, so it is emptied before period() reads what this
    // case made.
    windows.newAppointments.clear();
    EXPECT_TRUE(MakeAppointment(QString::fromUtf8(c.startDate), QString::fromUtf8(c.startTime),
                                QString::fromUtf8(c.endDate), QString::fromUtf8(c.endTime), QStringLiteral("T"),
                                false))
        << c.startDate << " " << c.startTime;
    EXPECT_EQ(period(), QString::fromUtf8(c.expected)) << c.startDate << " " << c.startTime;
  }
  // None of these starts lies in the past, so no question may have been shown.
  EXPECT_TRUE(host.texts.isEmpty());
}

// Today still counts as not passed: on the 14th, fm/14/fy stays in December while fm/4/fy goes to
// January. For fm/28/fy to fm/2/fy the end is 2 January, and 28 January would lie after it, so the
// start becomes 28 December.
TEST_F(TypedEntriesTest, DayOfTheMonthAloneIsItsNextOccurrence) {
  // Saturday 14 December 2024: a day of the month alone that has passed is January's, without
  // asking about next year; a range whose start lies after its end day begins the month before.
  setNow(2024, 12, 14, 9, 0);
  // With Yes as the answer, 12/4/fy moves to 2025; the days without a month have to reach January
  // by themselves.
  host.answer = platform::IdYes;
  const Case cases[] = {
      {"fm/4/fy", "", "", "", "2025-01-04 00:00|2025-01-05 00:00"},
      {"fm/14/fy", "", "", "", "2024-12-14 00:00|2024-12-15 00:00"},
      {"fm/20/fy", "15:0:0", "", "", "2024-12-20 15:00|2024-12-20 16:00"},
      {"fm/10/fy", "", "fm/12/fy", "", "2025-01-10 00:00|2025-01-13 00:00"},
      {"fm/28/fy", "", "fm/2/fy", "", "2024-12-28 00:00|2025-01-03 00:00"},
      {"12/4/fy", "", "", "", "2025-12-04 00:00|2025-12-05 00:00"},  // a month named: next year
  };
  for (const Case& c : cases) {
    windows.newAppointments.clear();
    EXPECT_TRUE(MakeAppointment(QString::fromUtf8(c.startDate), QString::fromUtf8(c.startTime),
                                QString::fromUtf8(c.endDate), QString(), QStringLiteral("T"), false));
    EXPECT_EQ(period(), QString::fromUtf8(c.expected)) << c.startDate << " " << c.endDate;
  }
  EXPECT_EQ(host.texts.size(), 1);  // only for the day with its month
  // Due on a day alone: the next such day.
  ASSERT_TRUE(MakeTask(QString(), QStringLiteral("fm/6/fy"), QStringLiteral("Steuer")));
  ASSERT_EQ(windows.newTasks.size(), 1u);
  // A task ends on its due day itself, not at the following midnight as an all-day appointment
  // does.
  EXPECT_EQ(show(windows.newTasks[0]->DateTime()->EndDateTime()), QStringLiteral("2025-01-06 00:00"));
  // On 31 January the 30th is March's: February has none.
  setNow(2025, 1, 31, 9, 0);
  windows.newAppointments.clear();
  ASSERT_TRUE(MakeAppointment(QStringLiteral("fm/30/fy"), QString(), QString(), QString(), QStringLiteral("T"), false));
  EXPECT_EQ(period(), QStringLiteral("2025-03-30 00:00|2025-03-31 00:00"));
}

// Two hours after 23:30 is 25:30 of 15 May, so the day has to move along with the clock time
// although no date was typed.
TEST_F(TypedEntriesTest, NowLateAtNightMovesToTomorrow) {
  setNow(2024, 5, 15, 23, 30);
  EXPECT_TRUE(MakeAppointment(QString(), QStringLiteral("now;+2h"), QString(), QString(), QStringLiteral("T"), false));
  EXPECT_EQ(period(), QStringLiteral("2024-05-16 01:30|2024-05-16 02:30"));
}

// Both ends carry a full year, so they cannot move on by years as an open one does. False tells
// the caller that the input gave no entry, unlike a cancelled question, which returns true.
TEST_F(TypedEntriesTest, EndBeforeStartMakesNothing) {
  EXPECT_FALSE(MakeAppointment(QStringLiteral("5/20/2024"), QString(), QStringLiteral("5/18/2024"), QString(),
                               QStringLiteral("T"), false));
  EXPECT_FALSE(MakeAppointment(QStringLiteral("5/20/2024"), QStringLiteral("12:0:0"), QStringLiteral("5/18/2024"),
                               QStringLiteral("13:0:0"), QStringLiteral("T"), false));
  EXPECT_TRUE(windows.newAppointments.empty());
}

TEST_F(TypedEntriesTest, AllDayAppointmentAndFollowUp) {
  ASSERT_TRUE(MakeAppointment(QStringLiteral("tdy;+1d"), QString(), QString(), QString(), QStringLiteral("Zahnarzt"),
                              false));
  ASSERT_EQ(windows.newAppointments.size(), 1u);
  const auto apm = windows.newAppointments[0];
  // No start time was typed, and that alone makes the appointment all-day.
  EXPECT_TRUE(apm->AllDay());
  EXPECT_EQ(apm->Title(), QStringLiteral("Zahnarzt"));
  // Making the entry closes the input exactly once.
  EXPECT_EQ(windows.inputClosed, 1);
  // Filed in the calendar, not saved yet.
  const auto found = calendar->FindAppointment(QStringLiteral("zahnarzt"), 1, at(2024, 5, 15));
  ASSERT_TRUE(found);
}

TEST_F(TypedEntriesTest, DayViewContext) {
  // The day set here stands in for today when a clock time comes without a date.
  CalendarDayContext = at(2024, 12, 24);
  ASSERT_TRUE(MakeAppointment(QString(), QStringLiteral("12:0:0"), QString(), QString(), QStringLiteral("T"), false));
  EXPECT_EQ(period(), QStringLiteral("2024-12-24 12:00|2024-12-24 13:00"));
  windows.newAppointments.clear();
  // A time counted from now belongs to the real day, so the result is 15 May and not 24 December.
  // The capitals show that the base word is read in either case.
  ASSERT_TRUE(MakeAppointment(QString(), QStringLiteral("NOW;+1h"), QString(), QString(), QStringLiteral("T"), false));
  EXPECT_EQ(period(), QStringLiteral("2024-05-15 11:00|2024-05-15 12:00"));
}

// The question comes only for a day before today whose year was left open, with ty as well as fy.
// A typed 2024 is taken as meant, and 20 March, being today, is not past.
TEST_F(TypedEntriesTest, PastDayQuestion) {
  setNow(2024, 3, 20, 9, 0);
  struct Q {
    const char* expr;
    platform::MsgResult answer;
    bool asked;
    const char* expected;
  } cases[] = {
      {"1/10/ty", platform::IdYes, true, "2025-01-10 00:00|2025-01-11 00:00"},
      {"1/10/fy", platform::IdNo, true, "2024-01-10 00:00|2024-01-11 00:00"},
      {"1/10/fy", platform::IdCancel, true, "0 made"},
      {"1/10/2024", platform::IdYes, false, "2024-01-10 00:00|2024-01-11 00:00"},
      {"3/5/fy", platform::IdYes, true, "2025-03-05 00:00|2025-03-06 00:00"},
      {"3/20/fy", platform::IdYes, false, "2024-03-20 00:00|2024-03-21 00:00"},
      {"6/1/fy", platform::IdYes, false, "2024-06-01 00:00|2024-06-02 00:00"},
  };
  for (const Q& c : cases) {
    windows.newAppointments.clear();
    // Whether a question was asked is judged by this list being empty, so texts of the case before
    // must go.
    host.texts.clear();
    host.answer = c.answer;
    // Cancelling returns true as well: the input was understood and dealt with, though nothing was
    // made.
    EXPECT_TRUE(MakeAppointment(QString::fromUtf8(c.expr), QString(), QString(), QString(), QStringLiteral("T"), false));
    EXPECT_EQ(!host.texts.isEmpty(), c.asked) << c.expr;
    EXPECT_EQ(period(), QString::fromUtf8(c.expected)) << c.expr;
  }
  host.texts.clear();
  host.answer = platform::IdYes;
  MakeAppointment(QStringLiteral("1/10/fy"), QString(), QString(), QString(), QStringLiteral("T"), false);
  // Stops the test here if no question was shown, since the next lines read the first element.
  ASSERT_EQ(host.texts.size(), 1);
  EXPECT_EQ(host.texts[0], QStringLiteral("10. Januar 2024\r\n\r\nDer eingegebene Tag liegt in der Vergangenheit. "
                                          "Soll ich den Termin auf nächstes Jahr legen?"));
  EXPECT_EQ(host.icons[0], platform::IconQuestion);
}

TEST_F(TypedEntriesTest, PastTimeQuestion) {
  host.answer = platform::IdYes;
  // It is 10:00, so 9:00 without a date has passed; Yes moves the whole period to tomorrow and
  // keeps its default hour.
  ASSERT_TRUE(MakeAppointment(QString(), QStringLiteral("9:0:0"), QString(), QString(), QStringLiteral("T"), false));
  EXPECT_EQ(period(), QStringLiteral("2024-05-16 09:00|2024-05-16 10:00"));
  ASSERT_EQ(host.texts.size(), 1);
  EXPECT_EQ(host.texts[0], QStringLiteral("09:00 Uhr\r\n\r\nDie eingegebene Zeit liegt in der Vergangenheit. Soll "
                                          "ich den Termin auf morgen legen?"));
  windows.newAppointments.clear();
  host.answer = platform::IdCancel;
  EXPECT_TRUE(MakeAppointment(QString(), QStringLiteral("9:0:0"), QString(), QString(), QStringLiteral("T"), false));
  EXPECT_TRUE(windows.newAppointments.empty());
  // A time with an explicit day asks nothing.
  host.texts.clear();
  // Naming today outright settles the day, even though 9:00 has passed.
  EXPECT_TRUE(MakeAppointment(QStringLiteral("tdy"), QStringLiteral("9:0:0"), QString(), QString(),
                              QStringLiteral("T"), false));
  EXPECT_TRUE(host.texts.isEmpty());
}

TEST_F(TypedEntriesTest, RuleDurationOnlyWithoutEnd) {
  // Durations are fractions of a day: 1.5 / 24 is 90 minutes, so 14:00 runs to 15:30 instead of
  // the default 15:00. The rule's text matches inside "Mittagessen".
  addRule(1, QStringLiteral("essen"), 1.5 / 24);
  ASSERT_TRUE(MakeAppointment(QStringLiteral("tdy;+1d"), QStringLiteral("14:0:0"), QString(), QString(),
                              QStringLiteral("Mittagessen"), false));
  EXPECT_EQ(period(), QStringLiteral("2024-05-16 14:00|2024-05-16 15:30"));
  windows.newAppointments.clear();
  // The same rule applies to this title, but a typed end wins over its duration.
  ASSERT_TRUE(MakeAppointment(QStringLiteral("tdy;+1d"), QStringLiteral("14:0:0"), QString(), QStringLiteral("15:0:0"),
                              QStringLiteral("Mittagessen"), false));
  EXPECT_EQ(period(), QStringLiteral("2024-05-16 14:00|2024-05-16 15:00"));
}

TEST_F(TypedEntriesTest, ReminderIsAMomentWithoutRules) {
  // This rule would add a whole day and a category if rules ran for reminders; the equal start and
  // end and the empty category below show that they do not.
  auto rule = addRule(-1, QString(), 1);
  rule->Category = QStringLiteral("Regel");
  ASSERT_TRUE(MakeAppointment(QStringLiteral("tdy;+2d"), QStringLiteral("9:0:0"), QString(), QString(),
                              QStringLiteral("Zahnarzt"), true));
  EXPECT_EQ(period(), QStringLiteral("2024-05-17 09:00|2024-05-17 09:00"));
  const auto apm = windows.newAppointments[0];
  EXPECT_TRUE(apm->Remind());
  // Zero means that the reminder comes at the start itself, with no lead time.
  EXPECT_EQ(apm->RemindAt(), 0);
  // Masking checks this flag alone, so other flags may be set beside it.
  EXPECT_EQ(apm->Flags() & cycalendar::calOnlyRemind, cycalendar::calOnlyRemind);
  EXPECT_EQ(apm->Category(), QString());
  EXPECT_FALSE(apm->AllDay());
}

// Without dates a task starts and ends today, and a start alone is also its end. Open parts are
// filled as for appointments: fm/20/fy takes June from 6/25, and 1/5/fy moves to 2025 because it
// would lie before 20 May 2024. End days are stored as they are, without the extra day of all-day
// appointments.
TEST_F(TypedEntriesTest, Tasks) {
  const Case cases[] = {
      {"", "", "", "", "2024-05-15|2024-05-15"},
      {"", "", "tdy;+1d;wd6", "", "2024-05-15|2024-05-17"},
      {"tdy;+3d", "", "", "", "2024-05-18|2024-05-18"},
      {"fm/20/fy", "", "6/25/fy", "", "2024-06-20|2024-06-25"},
      {"5/20/2024", "", "1/5/fy", "", "2024-05-20|2025-01-05"},
  };
  for (const Case& c : cases) {
    windows.newTasks.clear();
    EXPECT_TRUE(MakeTask(QString::fromUtf8(c.startDate), QString::fromUtf8(c.endDate), QStringLiteral("Reifen")));
    ASSERT_EQ(windows.newTasks.size(), 1u);
    const auto dt = windows.newTasks[0]->DateTime();
    EXPECT_EQ(platform::FormatDate(dt->StartDateTime(), QStringLiteral("yyyy-mm-dd")) + u'|' +
                  platform::FormatDate(dt->EndDateTime(), QStringLiteral("yyyy-mm-dd")),
              QString::fromUtf8(c.expected))
        << c.startDate << " " << c.endDate;
    EXPECT_EQ(windows.newTasks[0]->Title(), QStringLiteral("Reifen"));
  }
  // Emptying the windows list leaves the calendar untouched, so the tasks of all five cases must
  // be filed there.
  EXPECT_GE(calendar->IncompleteTasks().Count(), 5);
}

TEST_F(TypedEntriesTest, Series) {
  // The start day only opens the range. 15 May is a Wednesday, so the first occurrence on a
  // Tuesday (wd3) is 21 May.
  ASSERT_TRUE(MakeAppointmentSeries(QStringLiteral("tdy"), QString(), QStringLiteral("2;2;;;wd3"),
                                    QStringLiteral("19:0:0"), QString(), QStringLiteral("Chorprobe")));
  ASSERT_EQ(windows.newAppointments.size(), 1u);
  auto rule = windows.newAppointments[0]->DateTime()->Series();
  ASSERT_TRUE(rule);
  // No end date was typed, so the series has no end.
  EXPECT_TRUE(rule->Eternal());
  EXPECT_EQ(rule->Weekdays(), 2);
  EXPECT_EQ(rule->n(), 2);
  // The times of a rule are fractions of a day without a date. 19 / 24 has no exact binary form,
  // hence the small tolerance.
  EXPECT_NEAR(rule->StartDateTime(), 19.0 / 24, 1e-9);
  EXPECT_NEAR(rule->EndDateTime(), 20.0 / 24, 1e-9);
  EXPECT_EQ(show(rule->FirstOccurency()), QStringLiteral("2024-05-21 19:00"));
  EXPECT_FALSE(windows.newAppointments[0]->AllDay());

  // All-day, ending, and an occurrence that ends after midnight.
  windows.newAppointments.clear();
  ASSERT_TRUE(MakeAppointmentSeries(QStringLiteral("tdy"), QStringLiteral("12/31/2024"), QStringLiteral("1;1"),
                                    QString(), QStringLiteral("5:0:0"), QStringLiteral("Urlaub")));
  rule = windows.newAppointments[0]->DateTime()->Series();
  EXPECT_TRUE(windows.newAppointments[0]->AllDay());
  // Without a start time the typed end of 5:00 is ignored, and each occurrence covers its whole
  // day, from 0 to 1.
  EXPECT_EQ(rule->StartDateTime(), 0);
  EXPECT_EQ(rule->EndDateTime(), 1);
  EXPECT_FALSE(rule->Eternal());
  // The last day of the series is stored as typed; it is not moved to the next midnight like the
  // end of an all-day appointment.
  EXPECT_EQ(rule->SeriesEndDateTime(), at(2024, 12, 31));
  windows.newAppointments.clear();
  ASSERT_TRUE(MakeAppointmentSeries(QString(), QString(), QStringLiteral("2;1;;;wd6"), QStringLiteral("22:0:0"),
                                    QStringLiteral("2:0:0"), QStringLiteral("Nachtschicht")));
  // An end time before the start belongs to the next day, which adds 1: 22:00 to 2:00 ends at 1 +
  // 2/24.
  EXPECT_NEAR(windows.newAppointments[0]->DateTime()->Series()->EndDateTime(), 1 + 2.0 / 24, 1e-9);
}

// A series of reminders is a moment each day of the series, reminded at its start, without rules.
TEST_F(TypedEntriesTest, ASeriesOfRemindersIsAMomentWithoutRules) {
  // As for a single reminder, a rule with a duration and a category is in place to show that
  // neither reaches the series.
  auto rule = addRule(-1, QString(), 1);
  rule->Category = QStringLiteral("Regel");
  ASSERT_TRUE(MakeAppointmentSeries(QStringLiteral("tdy"), QString(), QStringLiteral("1;1"), QStringLiteral("7:0:0"),
                                    QString(), QStringLiteral("Tabletten"), true));
  ASSERT_EQ(windows.newAppointments.size(), 1u);
  const auto apm = windows.newAppointments[0];
  const auto series = apm->DateTime()->Series();
  ASSERT_TRUE(series);
  // Start and end are both 7:00, so neither the default hour nor the rule's day was added.
  EXPECT_NEAR(series->StartDateTime(), 7.0 / 24, 1e-9);
  EXPECT_NEAR(series->EndDateTime(), 7.0 / 24, 1e-9);
  EXPECT_TRUE(apm->Remind());
  EXPECT_EQ(apm->RemindAt(), 0);
  EXPECT_EQ(apm->Flags() & cycalendar::calOnlyRemind, cycalendar::calOnlyRemind);
  EXPECT_EQ(apm->Category(), QString());
  EXPECT_FALSE(apm->AllDay());
}

TEST_F(TypedEntriesTest, SeriesRulesUseDurationOnlyWithoutEnd) {
  addRule(1, QStringLiteral("probe"), 2.0 / 24);
  ASSERT_TRUE(MakeAppointmentSeries(QStringLiteral("tdy"), QString(), QStringLiteral("2;1;;;wd3"),
                                    QStringLiteral("19:0:0"), QString(), QStringLiteral("Chorprobe")));
  // The rule's two hours take 19:00 to 21:00, where the default hour would give 20:00.
  EXPECT_NEAR(windows.newAppointments[0]->DateTime()->EndDateTime(), 21.0 / 24, 1e-9);
}

TEST_F(TypedEntriesTest, SeriesWithoutRuleMakesNothing) {
  // 30 December 1899 is day 0 of the serial dates, the same value as no start date. The star then
  // has no day to take, no rule comes back, and the series is refused before anything is filed.
  EXPECT_FALSE(MakeAppointmentSeries(QStringLiteral("12/30/1899"), QString(), QStringLiteral("3;1;*"),
                                     QString(), QString(), QStringLiteral("x")));
  EXPECT_TRUE(windows.newAppointments.empty());
}

TEST_F(TypedEntriesTest, EmptyAppointmentAndTaskOpenTheEditors) {
  // This rule has no text and so fits an empty title; it brings the category and the half hour
  // checked below.
  auto rule = addRule(1, QString(), 0.5 / 24);
  rule->Category = QStringLiteral("Leer");
  // This text occurs in the placeholder title "Neuer Termin". It would change the category if the
  // rules saw that title, so they have to run before it is set or without it.
  addRule(1, QStringLiteral("Neuer"), 0)->Category = QStringLiteral("Titel");
  platform::Date start = 0;
  // start is passed by reference: it goes in as 0 and comes back as the current time.
  ASSERT_TRUE(MakeEmptyAppointment(start, false));
  EXPECT_EQ(start, at(2024, 5, 15, 10, 0));
  // Empty entries go to the editor list, not to the list of new appointments that the typed ones
  // reach.
  ASSERT_EQ(windows.editors.size(), 1u);
  EXPECT_EQ(windows.editors[0]->Title(), QStringLiteral("Neuer Termin"));
  // Only the rules that fit an empty title ran.
  EXPECT_EQ(windows.editors[0]->Category(), QStringLiteral("Leer"));
  // Half an hour from the rule, counted from 10:00, replaces the default hour.
  EXPECT_EQ(show(windows.editors[0]->DateTime()->EndDateTime()), QStringLiteral("2024-05-15 10:30"));
  ASSERT_TRUE(MakeEmptyTask());
  ASSERT_EQ(windows.taskEditors.size(), 1u);
  EXPECT_EQ(windows.taskEditors[0]->Title(), QStringLiteral("Neue Aufgabe"));
  // An empty task is due today, as a bare date without the time of day that the empty appointment
  // takes.
  EXPECT_EQ(windows.taskEditors[0]->DateTime()->EndDateTime(), at(2024, 5, 15));
}
