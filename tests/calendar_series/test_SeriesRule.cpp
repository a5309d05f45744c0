// Series date arithmetic: first occurrence, start adjustment and the occurrence walk of
// every repetition mode, checked against hand-worked calendars and against an
// RFC 5545 expansion of the same rules.
#include <gtest/gtest.h>

#include <climits>

#include <QDate>
#include <QStringList>

#include "calendar_server/SeriesRule.h"

using cycalendar::series::Occurrence;
using cycalendar::series::Rule;

namespace {

// Converts an ISO date to the calendar's day number, where day 0 is 30 December 1899. 3 May 2024,
// for example, becomes 45415.
double day(const char* iso) {
  return double(QDate::fromString(QString::fromLatin1(iso), Qt::ISODate).toJulianDay() - 2415019);
}
double at(const char* iso, int hour, int minute = 0) { return day(iso) + (hour * 60 + minute) / 1440.0; }

QString isoDay(double d) {
  // Sums of day fractions can end up a hair below a whole day. The small tolerance keeps such a
  // value from being shown as the day before.
  return QDate::fromJulianDay(static_cast<qint64>(std::floor(d + 1e-9)) + 2415019).toString(Qt::ISODate);
}
QString isoTime(double d) {
  // Fractions such as 10/24 have no exact binary form, so the time is rounded to the nearest
  // minute. The whole day is taken off with the same tolerance as in isoDay, so that date and time
  // always refer to the same day.
  const qint64 minutes = std::llround((d - std::floor(d + 1e-9)) * 1440.0);
  return isoDay(d) + QStringLiteral(" %1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Occurrence days of a rule in [from, to).
QStringList days(Rule& rule, double from, double to) {
  std::vector<Occurrence> out;
  // The rule is passed on by reference because the walk may complete it, as it does for a yearly
  // rule without a month. The days listed are those on which occurrences start, so one that only
  // reaches into the window shows a day before from.
  cycalendar::series::overlaps(rule, from, to, &out);
  QStringList list;
  for (const Occurrence& o : out) list << isoDay(o.start);
  return list;
}
QStringList periods(Rule& rule, double from, double to) {
  std::vector<Occurrence> out;
  cycalendar::series::overlaps(rule, from, to, &out);
  QStringList list;
  for (const Occurrence& o : out) list << isoTime(o.start) + QStringLiteral(" - ") + isoTime(o.end);
  return list;
}

// Builds an eternal rule, from 10:00 to 11:00 unless told otherwise. The fields are set directly
// and nothing is corrected here, so out-of-range months and intervals reach the functions under
// test as they are given.
Rule rule(int mode, int n, int m, int inMonth, int weekdays, double seriesStart, double startTime = 10 / 24.0,
          double endTime = 11 / 24.0) {
  Rule r;
  r.repetitionMode = mode;
  r.n = n;
  r.m = m;
  r.inMonth = inMonth;
  r.weekdays = weekdays;
  r.seriesStartDateTime = seriesStart;
  r.startDateTime = startTime;
  r.endDateTime = endTime;
  r.eternal = true;
  return r;
}

// One bit for each weekday, from Monday 1 to Sunday 64. The tables below also use plain sums: 9 is
// Monday and Thursday, 100 is Wednesday (4), Saturday (32) and Sunday (64).
constexpr int Mo = 1, Tu = 2, Th = 8, Fr = 16, Su = 64;

}  // namespace

// The first occurrence is looked for in the period that holds the series start and can therefore
// lie before it: day 15 from 20 February gives 15 February, and the adjustment then moves the
// start to 1 March. A day past the month's end runs over, so day 31 in April is 1 May. For the
// second week with Monday or Friday, 10 May is expected and not 6 May, although that is the second
// matching day of the month.
TEST(SeriesRule, FirstOccurrenceAndStartAdjustmentOfEveryMode) {
  struct Case {
    const char* what;
    int mode, m, inMonth, weekdays;
    const char* seriesStart;
    const char* first;          // first occurrence before the adjustment
    const char* adjustedStart;  // series start after the adjustment
    const char* firstAfter;     // first occurrence after the adjustment
  } cases[] = {
      {"täglich", 1, 0, 0, 0, "2024-05-07", "2024-05-07", "2024-05-07", "2024-05-07"},
      {"wöchentlich Mo+Do ab Mittwoch", 2, 0, 0, Mo | Th, "2024-05-01", "2024-05-02", "2024-05-02", "2024-05-02"},
      {"monatlich am Letzten", 3, -1, 0, 0, "2024-02-10", "2024-02-29", "2024-02-01", "2024-02-29"},
      {"monatlich am 15. nach dem 15.", 3, 15, 0, 0, "2024-02-20", "2024-02-15", "2024-03-01", "2024-03-15"},
      {"monatlich am 31. im April", 3, 31, 0, 0, "2024-04-01", "2024-05-01", "2024-04-01", "2024-05-01"},
      {"jährlich letzter Februartag", 4, -1, 2, 0, "2024-01-05", "2024-02-29", "2024-01-01", "2024-02-29"},
      {"jährlich 3.3. nach dem 3.3.", 4, 3, 3, 0, "2024-03-04", "2024-03-03", "2025-01-01", "2025-03-03"},
      {"256. Tag des Jahres", 5, 256, 0, 0, "2024-01-01", "2024-09-12", "2024-01-01", "2024-09-12"},
      {"letzter Tag des Jahres", 5, -1, 0, 0, "2024-06-01", "2024-12-31", "2024-01-01", "2024-12-31"},
      {"Tag 0 des Jahres", 5, 0, 0, 0, "2024-06-01", "2025-01-01", "2024-01-01", "2025-01-01"},
      {"2. Dienstag im Monat", 6, 2, 0, Tu, "2024-05-01", "2024-05-14", "2024-05-01", "2024-05-14"},
      {"letzter Freitag im Monat", 6, -1, 0, Fr, "2024-05-01", "2024-05-31", "2024-05-01", "2024-05-31"},
      {"2. Woche Mo oder Fr", 6, 2, 0, Mo | Fr, "2024-05-01", "2024-05-10", "2024-05-01", "2024-05-10"},
      {"1. Montag des Jahres", 7, 1, 0, Mo, "2025-03-01", "2025-01-06", "2026-01-01", "2026-01-05"},
      {"letzter Montag im Mai", 8, -1, 5, Mo, "2024-01-01", "2024-05-27", "2024-01-01", "2024-05-27"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rule r = rule(c.mode, 1, c.m, c.inMonth, c.weekdays, day(c.seriesStart));
    EXPECT_EQ(isoTime(cycalendar::series::firstOccurrence(r)), QString::fromLatin1(c.first) + QStringLiteral(" 10:00"));
    // Adjusts the rule in place. In this table monthly rules end up on the first of a month and
    // yearly ones on 1 January, which can also move the start back, as from 10 to 1 February for
    // the last day of the month.
    cycalendar::series::adjustStartDate(r);
    EXPECT_EQ(isoDay(r.seriesStartDateTime), QString::fromLatin1(c.adjustedStart));
    // After the adjustment the first occurrence no longer lies before the series start. For the
    // first Monday of the year from 1 March 2025, the start becomes 1 January 2026 and the first
    // occurrence 5 January 2026.
    EXPECT_EQ(isoTime(cycalendar::series::firstOccurrence(r)), QString::fromLatin1(c.firstAfter) + QStringLiteral(" 10:00"));
  }
}

TEST(SeriesRule, RulesWithoutOccurrences) {
  Rule fresh;  // every field zero
  EXPECT_EQ(cycalendar::series::firstOccurrence(fresh), 0.0);
  // Passing no list is allowed; only the yes or no is wanted here.
  EXPECT_FALSE(cycalendar::series::overlaps(fresh, day("1899-12-01"), day("2100-01-01"), nullptr));

  // A weekly rule without a weekday: the scan ends, the series start stays.
  Rule noDay = rule(2, 1, 0, 0, 128, day("2024-05-01"));
  // The weekday value 128 lies above Sunday's 64, so no day can match. The search for a match must
  // give up by itself instead of running on for ever.
  EXPECT_EQ(isoDay(cycalendar::series::firstOccurrence(noDay)), QStringLiteral("2024-05-01"));
  cycalendar::series::adjustStartDate(noDay);
  EXPECT_EQ(isoDay(noDay.seriesStartDateTime), QStringLiteral("2024-05-01"));
  EXPECT_FALSE(cycalendar::series::overlaps(noDay, day("2024-05-01"), day("2025-05-01"), nullptr));
}

TEST(SeriesRule, YearlyRuleWithAMonthOutOfRangeHasNoOccurrences) {
  // Such months come only from damaged month files; they must not carry the walk into
  // other years or overflow.
  for (const int mode : {4, 8}) {
    // 13 and -1 lie just outside the valid months. 24000 months are 2000 years, enough to carry a
    // date far away, and the two integer limits would overflow in simple month arithmetic, which
    // C++ leaves undefined for signed numbers. Month 0 is missing because it has a meaning of its
    // own: see YearlyRuleWithoutMonthFallsOnFirstOfMarch.
    for (const int inMonth : {13, -1, 24000, -24000, INT_MAX, INT_MIN}) {
      SCOPED_TRACE(QStringLiteral("mode %1, month %2").arg(mode).arg(inMonth).toStdString());
      Rule r = rule(mode, 1, 1, inMonth, Mo, day("2024-01-01"));
      EXPECT_EQ(days(r, day("1900-01-01"), day("9999-01-01")), QStringList());
      // Unlike month 0, an impossible month is not replaced by March but stays as it was read.
      EXPECT_EQ(r.inMonth, inMonth);
      // With no occurrence to find, the answer falls back to the series start at the start time,
      // and the adjustment has nothing to move.
      EXPECT_EQ(cycalendar::series::firstOccurrence(r), r.seriesStartDateTime + r.startDateTime);
      cycalendar::series::adjustStartDate(r);
      EXPECT_EQ(isoDay(r.seriesStartDateTime), QStringLiteral("2024-01-01"));
    }
  }
}

TEST(SeriesRule, FirstAndLastDateBoundTheSeries) {
  Rule r = rule(3, 1, 20, 0, 0, day("2024-05-01"));
  r.seriesEndDateTime = day("2024-12-20");
  // The first date is the series start plus the start time, not the first occurrence, which would
  // be 20 May.
  EXPECT_EQ(isoTime(cycalendar::series::firstDate(r)), QStringLiteral("2024-05-01 10:00"));
  // An eternal series answers -1 even though an end date is stored; that date counts only once
  // eternal is switched off.
  EXPECT_EQ(cycalendar::series::lastDate(r), -1.0);
  r.eternal = false;
  EXPECT_EQ(isoTime(cycalendar::series::lastDate(r)), QStringLiteral("2024-12-20 11:00"));
}

// Expected dates produced by python3-dateutil's rrule (RFC 5545) for the same rules, each
// occurrence 09:00 to 10:00, listed where it overlaps [window start, window end).
TEST(SeriesRule, AgreesWithRfc5545Expansion) {
  struct Case {
    const char* what;
    // A negative m counts from the end: -1 is the last day or weekday and -3 the third last, which
    // is 28 April but 26 February in 2025. Days of the year shift with leap years: day 100 is 9
    // April in 2024 and 10 April in 2026.
    int mode, n, m, inMonth, weekdays;
    const char* seriesStart;
    const char* seriesEnd;  // "" = eternal
    const char* from;
    const char* to;
    std::vector<const char*> expected;
  } cases[] = {
      {"alle 3 Tage", 1, 3, 0, 0, 0, "2024-05-01", "", "2024-05-01", "2024-06-01",
       {"2024-05-01", "2024-05-04", "2024-05-07", "2024-05-10", "2024-05-13", "2024-05-16", "2024-05-19",
        "2024-05-22", "2024-05-25", "2024-05-28", "2024-05-31"}},
      {"täglich über Schalttag", 1, 1, 0, 0, 0, "2024-02-26", "2024-03-02", "2024-02-01", "2024-04-01",
       {"2024-02-26", "2024-02-27", "2024-02-28", "2024-02-29", "2024-03-01", "2024-03-02"}},
      {"alle 2 Wochen Mo+Do", 2, 2, 0, 0, 9, "2024-05-02", "2024-06-30", "2024-04-01", "2024-08-01",
       {"2024-05-02", "2024-05-13", "2024-05-16", "2024-05-27", "2024-05-30", "2024-06-10", "2024-06-13",
        "2024-06-24", "2024-06-27"}},
      {"alle 3 Wochen Mi+Sa+So", 2, 3, 0, 0, 100, "2024-01-03", "", "2024-01-01", "2024-04-01",
       {"2024-01-03", "2024-01-06", "2024-01-07", "2024-01-24", "2024-01-27", "2024-01-28", "2024-02-14",
        "2024-02-17", "2024-02-18", "2024-03-06", "2024-03-09", "2024-03-10", "2024-03-27", "2024-03-30",
        "2024-03-31"}},
      {"monatlich am 15.", 3, 1, 15, 0, 0, "2024-01-10", "", "2024-01-01", "2025-01-01",
       {"2024-01-15", "2024-02-15", "2024-03-15", "2024-04-15", "2024-05-15", "2024-06-15", "2024-07-15",
        "2024-08-15", "2024-09-15", "2024-10-15", "2024-11-15", "2024-12-15"}},
      {"alle 2 Monate am Letzten", 3, 2, -1, 0, 0, "2024-01-01", "2024-12-31", "2024-01-01", "2025-06-01",
       {"2024-01-31", "2024-03-31", "2024-05-31", "2024-07-31", "2024-09-30", "2024-11-30"}},
      {"alle 5 Monate am Drittletzten", 3, 5, -3, 0, 0, "2023-11-01", "", "2024-01-01", "2027-01-01",
       {"2024-04-28", "2024-09-28", "2025-02-26", "2025-07-29", "2025-12-29", "2026-05-29", "2026-10-29"}},
      {"2. Dienstag im Monat", 6, 1, 2, 0, 2, "2024-05-01", "", "2024-05-01", "2024-12-01",
       {"2024-05-14", "2024-06-11", "2024-07-09", "2024-08-13", "2024-09-10", "2024-10-08", "2024-11-12"}},
      {"letzter Freitag alle 3 Monate", 6, 3, -1, 0, 16, "2024-01-01", "", "2024-01-01", "2025-12-01",
       {"2024-01-26", "2024-04-26", "2024-07-26", "2024-10-25", "2025-01-31", "2025-04-25", "2025-07-25",
        "2025-10-31"}},
      {"vorletzter Montag", 6, 1, -2, 0, 1, "2024-02-01", "", "2024-02-01", "2024-08-01",
       {"2024-02-19", "2024-03-18", "2024-04-22", "2024-05-20", "2024-06-17", "2024-07-22"}},
      {"jährlich am 3.3.", 4, 1, 3, 3, 0, "2000-03-03", "", "2023-01-01", "2027-01-01",
       {"2023-03-03", "2024-03-03", "2025-03-03", "2026-03-03"}},
      {"letzter Februartag", 4, 1, -1, 2, 0, "2023-01-01", "", "2023-01-01", "2029-01-01",
       {"2023-02-28", "2024-02-29", "2025-02-28", "2026-02-28", "2027-02-28", "2028-02-29"}},
      {"alle 2 Jahre am 100. Tag", 5, 2, 100, 0, 0, "2024-01-01", "2030-12-31", "2024-01-01", "2032-01-01",
       {"2024-04-09", "2026-04-10", "2028-04-09", "2030-04-10"}},
      {"letzter Tag des Jahres", 5, 1, -1, 0, 0, "2024-01-01", "", "2024-01-01", "2028-01-01",
       {"2024-12-31", "2025-12-31", "2026-12-31", "2027-12-31"}},
      {"20. Montag des Jahres", 7, 1, 20, 0, 1, "2024-01-01", "", "2024-01-01", "2028-01-01",
       {"2024-05-13", "2025-05-19", "2026-05-18", "2027-05-17"}},
      {"letzter Freitag des Jahres alle 2 Jahre", 7, 2, -1, 0, 16, "2024-01-01", "", "2024-01-01", "2031-01-01",
       {"2024-12-27", "2026-12-25", "2028-12-29", "2030-12-27"}},
      {"letzter Montag im Mai", 8, 1, -1, 5, 1, "2024-01-01", "", "2024-01-01", "2027-01-01",
       {"2024-05-27", "2025-05-26", "2026-05-25"}},
      {"4. Donnerstag im November", 8, 1, 4, 11, 8, "2024-01-01", "2027-12-31", "2024-01-01", "2030-01-01",
       {"2024-11-28", "2025-11-27", "2026-11-26", "2027-11-25"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rule r = rule(c.mode, c.n, c.m, c.inMonth, c.weekdays, day(c.seriesStart), 9 / 24.0, 10 / 24.0);
    // An empty end leaves the rule eternal, as rule() made it; otherwise both fields are needed,
    // since the end date has no effect on an eternal rule.
    if (*c.seriesEnd) {
      r.eternal = false;
      r.seriesEndDateTime = day(c.seriesEnd);
    }
    cycalendar::series::adjustStartDate(r);
    QStringList expected;
    for (const char* e : c.expected) expected << QString::fromLatin1(e);
    EXPECT_EQ(days(r, day(c.from), day(c.to)), expected);
    // The same dates month by month, as a query walks them.
    QStringList monthly;
    // Each window ends where the next begins, and the dates in the table are all firsts of a
    // month, so the windows cover the whole range without a gap. An occurrence from 09:00 to 10:00
    // lies in just one of them, so a repeated or missing date means that the walk lost the
    // interval when it entered the series part-way, for example in a month that a five-month rule
    // skips.
    for (QDate m = QDate::fromString(QString::fromLatin1(c.from), Qt::ISODate);
         m < QDate::fromString(QString::fromLatin1(c.to), Qt::ISODate); m = m.addMonths(1))
      monthly << days(r, double(m.toJulianDay() - 2415019), double(m.addMonths(1).toJulianDay() - 2415019));
    EXPECT_EQ(monthly, expected);
  }
}

TEST(SeriesRule, WalkOfTheWorkedExamples) {
  // Every 2 weeks on Monday and Thursday, 09:00-10:00, 2 May to 30 June 2024.
  Rule weekly = rule(2, 2, 0, 0, Mo | Th, day("2024-05-02"), 9 / 24.0, 10 / 24.0);
  weekly.eternal = false;
  weekly.seriesEndDateTime = day("2024-06-30");
  // The week of 2 May counts as the first, so the week of 6 May is skipped and that of 13 May is
  // the next. Both weekdays of a week belong to the same step.
  EXPECT_EQ(periods(weekly, day("2024-05-01"), day("2024-06-01")),
            (QStringList{"2024-05-02 09:00 - 2024-05-02 10:00", "2024-05-13 09:00 - 2024-05-13 10:00",
                         "2024-05-16 09:00 - 2024-05-16 10:00", "2024-05-27 09:00 - 2024-05-27 10:00",
                         "2024-05-30 09:00 - 2024-05-30 10:00"}));
  // The window opens on a Wednesday inside an active week: Monday 13 May is over, but Thursday
  // still has to be found.
  EXPECT_EQ(days(weekly, day("2024-05-15"), day("2024-05-22")), QStringList{"2024-05-16"});
  // Monday 29 April is in the first active week but before the series start, so it is not an
  // occurrence. Asked for that day alone, the next check gets a plain no.
  EXPECT_EQ(days(weekly, day("2024-04-29"), day("2024-05-06")), QStringList{"2024-05-02"});
  EXPECT_FALSE(cycalendar::series::overlaps(weekly, day("2024-04-29"), day("2024-04-30"), nullptr));
  // The two-week rhythm carries on over the month boundary: after 27 May come the weeks of 10 and
  // 24 June, while those of 3 and 17 June are left out.
  EXPECT_EQ(days(weekly, day("2024-06-01"), day("2024-07-01")),
            (QStringList{"2024-06-10", "2024-06-13", "2024-06-24", "2024-06-27"}));

  // Monthly on the 1st every 12 months: once a year.
  Rule yearlyByMonth = rule(3, 12, 1, 0, 0, day("2024-12-01"));
  // Twelve months on from December must be December again, one year later. The eleven months
  // before the series start add nothing.
  EXPECT_EQ(days(yearlyByMonth, day("2024-01-01"), day("2028-01-01")),
            (QStringList{"2024-12-01", "2025-12-01", "2026-12-01", "2027-12-01"}));

  // Yearly on 3 March, from 2000, queried 24 years later.
  Rule march = rule(4, 1, 3, 3, 0, day("2000-03-03"));
  EXPECT_EQ(periods(march, day("2024-01-01"), day("2026-01-01")),
            (QStringList{"2024-03-03 10:00 - 2024-03-03 11:00", "2025-03-03 10:00 - 2025-03-03 11:00"}));

  // Whole-day occurrences on the last Monday in May.
  Rule may = rule(8, 1, -1, 5, Mo, day("2024-01-01"), 0, 1);
  EXPECT_EQ(days(may, day("2024-01-01"), day("2027-01-01")),
            (QStringList{"2024-05-27", "2025-05-26", "2026-05-25"}));

  // Touching is no overlap.
  Rule daily = rule(1, 1, 0, 0, 0, day("2024-05-01"), 8 / 24.0, 9 / 24.0);
  // The window ends at 08:00, just when the occurrence begins; the one after it opens at 09:00,
  // just when it ends. Neither shares any time with the occurrence.
  EXPECT_TRUE(days(daily, at("2024-05-10", 7), at("2024-05-10", 8)).isEmpty());
  EXPECT_TRUE(days(daily, at("2024-05-10", 9), at("2024-05-10", 12)).isEmpty());
}

TEST(SeriesRule, WithoutListTheWalkOnlyAnswers) {
  Rule daily = rule(1, 1, 0, 0, 0, day("2024-05-01"));
  EXPECT_TRUE(cycalendar::series::overlaps(daily, day("2024-05-01"), day("2024-06-01"), nullptr));
  // The window closes at midnight on 1 May, ten hours before the first occurrence of the series.
  EXPECT_FALSE(cycalendar::series::overlaps(daily, day("2024-04-01"), day("2024-05-01"), nullptr));
}

TEST(SeriesRule, YearlyRuleWithoutMonthFallsOnFirstOfMarch) {
  Rule r = rule(4, 1, 3, 0, 0, day("2020-01-01"));
  // Day 3 was asked for, but without a month the whole date is replaced by 1 March. The walk
  // writes this back into the rule, as the two checks below show, so the rule differs after its
  // first query.
  EXPECT_EQ(days(r, day("2024-01-01"), day("2025-01-01")), QStringList{"2024-03-01"});
  EXPECT_EQ(r.inMonth, 3);
  EXPECT_EQ(r.m, 1);
}

// An interval below 1 counts as 1: the walk neither divides by zero nor stands still.
TEST(SeriesRule, IntervalBelowOneCountsAsOne) {
  for (int mode = 1; mode <= 8; ++mode) {
    for (int n : {0, -3}) {
      SCOPED_TRACE(QStringLiteral("Modus %1, n %2").arg(mode).arg(n).toStdString());
      // Day or position 1, June and Monday together give every one of the eight modes something to
      // find, so a single rule serves them all.
      Rule r = rule(mode, n, 1, 6, Mo, day("2024-01-01"));
      // The copy is taken before any walk, so both rules start out alike except for the interval.
      Rule one = r;
      one.n = 1;
      EXPECT_EQ(days(r, day("2024-01-01"), day("2026-01-01")), days(one, day("2024-01-01"), day("2026-01-01")));
      // Two empty lists would also be equal; this makes sure that the comparison above compared
      // real dates.
      EXPECT_FALSE(days(r, day("2024-01-01"), day("2026-01-01")).isEmpty());
    }
  }
}

// Occurrences that begin before the period (in an earlier day, week, month or year) and
// run into it are part of the period.
TEST(SeriesRule, OccurrenceReachingIntoThePeriodIsListed) {
  Rule daily = rule(1, 3, 0, 0, 0, day("2024-05-01"), 8 / 24.0, 9 / 24.0);
  // Every third day from 1 May gives 4, 7 and 10 May. The window opens half an hour into the
  // occurrence of the 10th, which must be listed with its full period.
  EXPECT_EQ(periods(daily, at("2024-05-10", 8, 30), day("2024-05-11")),
            QStringList{"2024-05-10 08:00 - 2024-05-10 09:00"});
  // 9 May is not one of the series' days, so looking back from 08:30 must not invent an occurrence
  // there.
  EXPECT_EQ(days(daily, at("2024-05-09", 8, 30), day("2024-05-11")), QStringList{"2024-05-10"});
  EXPECT_EQ(days(daily, day("2024-05-10"), day("2024-05-14")), (QStringList{"2024-05-10", "2024-05-13"}));

  // Sunday 22:00 to Monday 02:00, asked for the Monday alone (a new week).
  Rule night = rule(2, 1, 0, 0, Su, day("2024-04-28"), 22 / 24.0, 26 / 24.0);
  // The night began on Sunday, the last day of the week before, so the walk has to look back
  // further than the week in which the window starts.
  EXPECT_EQ(periods(night, day("2024-05-06"), day("2024-05-07")),
            QStringList{"2024-05-05 22:00 - 2024-05-06 02:00"});
  EXPECT_EQ(periods(night, day("2024-05-05"), day("2024-05-06")),
            QStringList{"2024-05-05 22:00 - 2024-05-06 02:00"});

  // Last day of the month 20:00 for two days: reaches into the next month.
  Rule monthEnd = rule(3, 1, -1, 0, 0, day("2024-01-01"), 20 / 24.0, 2.0);
  // The end of 2.0 counts from midnight of the occurrence's own day: the one of 30 April runs from
  // 20:00 until 2 May 00:00 and so covers part of the window.
  EXPECT_EQ(days(monthEnd, day("2024-05-01"), day("2024-06-01")), (QStringList{"2024-04-30", "2024-05-31"}));

  // Day 0 of a month is the first of the next one: April's occurrence lies in May.
  Rule dayZero = rule(3, 1, 0, 0, 0, day("2024-01-01"));
  // Here the walk must begin with April although the occurrence lasts only an hour. May's own
  // occurrence falls on 1 June and is outside.
  EXPECT_EQ(days(dayZero, day("2024-05-01"), day("2024-06-01")), QStringList{"2024-05-01"});

  // New Year's Eve until New Year's morning, asked for 1 January.
  Rule eve = rule(5, 1, -1, 0, 0, day("2020-01-01"), 20 / 24.0, 1 + 4 / 24.0);
  // The occurrence belongs to 2024 while the window lies wholly in 2025, so the year before the
  // window has to be walked as well.
  EXPECT_EQ(periods(eve, day("2025-01-01"), day("2025-01-02")),
            QStringList{"2024-12-31 20:00 - 2025-01-01 04:00"});

  // Three-day occurrences of a series that ends on 3 May: the last ones start before
  // 6 May 10:00 and run on until 8 May.
  Rule last = rule(1, 1, 0, 0, 0, day("2024-05-01"), 10 / 24.0, 3 + 10 / 24.0);
  last.eternal = false;
  last.seriesEndDateTime = day("2024-05-03");
  // The limit for starts is the series end plus the end time: 3 May plus 3 days and 10 hours is 6
  // May 10:00. The occurrence of 4 May lasts until 7 May 10:00 and that of 5 May until 8 May
  // 10:00, so both meet the window. One on 6 May would start exactly at the limit and is left out,
  // and that of 3 May is over by 6 May.
  EXPECT_EQ(days(last, day("2024-05-07"), day("2024-05-08")), (QStringList{"2024-05-04", "2024-05-05"}));
}

TEST(SeriesRule, MomentOccurrenceBelongsToThePeriodStartingAtIt) {
  Rule midnight = rule(1, 1, 0, 0, 0, day("2024-05-01"), 0, 0);
  // An occurrence without length ends at the moment the window opens, which for a longer one would
  // be mere touching. It counts for the window that starts at it, and the one at midnight on 6 May
  // is left to the next window, so neighbouring windows share each moment out exactly once.
  EXPECT_EQ(days(midnight, day("2024-05-05"), day("2024-05-06")), QStringList{"2024-05-05"});
}
