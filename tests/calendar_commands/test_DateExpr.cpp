// Date and time expressions: every step kind in both domains, failures, and the helpers.
#include <gtest/gtest.h>

#include "calendar_commands/DateExpr.h"
#include "platform/Clock.h"

using namespace calendar_commands;
using platform::DateSerial;
using platform::TimeSerial;

namespace {

class DateExprTest : public ::testing::Test {
 protected:
  // Wednesday, 15 May 2024, 10:20:30.
  void SetUp() override { platform::Clock::setNow(QDateTime(QDate(2024, 5, 15), QTime(10, 20, 30))); }
  void TearDown() override { platform::Clock::reset(); }
};

QString show(Date d) { return platform::FormatDate(d, QStringLiteral("yyyy-mm-dd hh:nn:ss")); }

struct Case {
  const char* expr;
  bool isTime;
  Date base;
  bool ok;
  Date expected;
};

}  // namespace

TEST_F(DateExprTest, StepsOfBothDomains) {
  const Date wed10 = DateSerial(2024, 5, 15) + TimeSerial(10, 0, 0);
  const Date ten = TimeSerial(10, 0, 0);
  const Case cases[] = {
      {"tdy;+1d", false, 12345.5, true, DateSerial(2024, 5, 16)},
      {"+1d", false, 0, true, DateSerial(1899, 12, 31)},
      {"wd4", false, wed10, true, wed10},
      {"wd5", false, wed10, true, wed10 + 1},
      {"wd3", false, wed10, true, wed10 + 6},
      {"1/31/2024;+1m", false, 0, true, DateSerial(2024, 2, 29)},
      {"13/1/2024", false, 0, true, DateSerial(2025, 1, 1)},
      {"2/30/2024", false, 0, true, DateSerial(2024, 3, 1)},
      {"5/12/24", false, 0, true, DateSerial(2024, 5, 12)},
      {"5/12/75", false, 0, true, DateSerial(1975, 5, 12)},
      {"1/0/2024", false, 0, true, DateSerial(2023, 12, 31)},
      {"tm/15/ty", false, 0, true, DateSerial(2024, 5, 15)},
      {"tdy;+2w", false, 0, true, DateSerial(2024, 5, 29)},
      {"tdy;+1q", false, 0, true, DateSerial(2024, 8, 15)},
      {"2/29/2024;+1y", false, 0, true, DateSerial(2025, 2, 28)},
      {"tdy;-3d", false, 0, true, DateSerial(2024, 5, 12)},
      {"tdy;+1,6d", false, 0, true, DateSerial(2024, 5, 17)},
      {"fdow", false, 0, true, DateSerial(2024, 5, 13)},
      {"tdy;+1w;fdow;+1d", false, 0, true, DateSerial(2024, 5, 21)},
      {"TDY", false, 0, true, DateSerial(2024, 5, 15)},
      {"tdy;Wd2", false, 0, true, DateSerial(2024, 5, 20)},
      {"tdy;+3D", false, 0, true, DateSerial(2024, 5, 18)},
      {"+1.5h", true, ten, true, TimeSerial(11, 30, 0)},
      {"-1.5h", true, ten, true, TimeSerial(8, 30, 0)},
      {"+90m", true, ten, true, TimeSerial(11, 30, 0)},
      {"+2.5m", true, ten, true, TimeSerial(10, 2, 30)},
      {"+2,5m", true, ten, true, TimeSerial(10, 2, 30)},
      {"+1.9s", true, ten, true, TimeSerial(10, 0, 1)},
      {"12:30:0", true, 5, true, TimeSerial(12, 30, 0)},
      {"th:0:0", true, 0, true, TimeSerial(10, 0, 0)},
      {"th:tm:ts", true, 0, true, TimeSerial(10, 20, 30)},
      {"0:61:0", true, 0, true, TimeSerial(1, 1, 0)},
      {"25:0:0", true, 0, true, 1 + TimeSerial(1, 0, 0)},
      {"now;+20m", true, 0, true, TimeSerial(10, 40, 30)},
      {"3:0:0;+12h", true, 0, true, TimeSerial(15, 0, 0)},
  };
  for (const Case& c : cases) {
    Date value = c.base;
    int flags = 0;
    EXPECT_EQ(EvalDateExpr(QString::fromUtf8(c.expr), c.isTime, value, flags), c.ok) << c.expr;
    EXPECT_EQ(show(value), show(c.expected)) << c.expr;
    EXPECT_NEAR(value, c.expected, 1e-6) << c.expr;
  }
}

TEST_F(DateExprTest, FailuresKeepWhatTheStepsBeforeMade) {
  const Date wed10 = DateSerial(2024, 5, 15) + TimeSerial(10, 0, 0);
  const Case cases[] = {
      {"", false, 77, false, 77},
      {"tdy;", false, 0, false, DateSerial(2024, 5, 15)},
      {"tdy;;+1d", false, 0, false, DateSerial(2024, 5, 15)},
      {"wd0", false, wed10, false, wed10},
      {"wd8", false, wed10, false, wed10},
      {"5/12", false, 3, false, 3},
      {"a/12/2024", false, 3, false, 3},
      {"1/1/40000", false, 3, false, 3},
      {"1/1/99999", false, 3, false, 3},
      {"tdy;+1x", false, 0, false, DateSerial(2024, 5, 15)},
      {"tdy;+99999y", false, 0, false, DateSerial(2024, 5, 15)},
      {"now", false, 3, false, 3},
      {"tdy", true, 0.25, false, 0.25},
      {"12:30", true, 0.25, false, 0.25},
      {"+1x", true, 0.25, false, 0.25},
      {"12:ab:0", true, 0.25, false, 0.25},
  };
  for (const Case& c : cases) {
    Date value = c.base;
    int flags = 0;
    EXPECT_EQ(EvalDateExpr(QString::fromUtf8(c.expr), c.isTime, value, flags), c.ok) << c.expr;
    EXPECT_EQ(show(value), show(c.expected)) << c.expr;
  }
}

TEST_F(DateExprTest, StepsLeavingTheCalendarAreToldApartFromStepsNotUnderstood) {
  const struct {
    const char* expr;
    bool isTime;
    Date base;
    DateExprResult result;
  } cases[] = {
      {"tdy;+3000000d", false, 0, DateExprResult::OutOfRange},
      {"tdy;+99999999999d", false, 0, DateExprResult::OutOfRange},
      {"tdy;+99999y", false, 0, DateExprResult::OutOfRange},
      {"1/1/99999", false, 0, DateExprResult::OutOfRange},
      {"1/1/40000", false, 0, DateExprResult::OutOfRange},
      {"12/31/9999;+1d", false, 0, DateExprResult::OutOfRange},
      {"1/1/100;-1d", false, 0, DateExprResult::OutOfRange},
      {"12/31/9999;wd2", false, 0, DateExprResult::OutOfRange},  // a Friday: the next Monday lies past it
      {"+2000000000h", true, 0, DateExprResult::OutOfRange},
      {"1/1/100", false, 0, DateExprResult::Ok},
      {"12/31/9999", false, 0, DateExprResult::Ok},
      {"tdy;+1x", false, 0, DateExprResult::Failed},
      {"a/12/2024", false, 0, DateExprResult::Failed},
      {"12:ab:0", true, 0, DateExprResult::Failed},
      {"", false, 0, DateExprResult::Failed},
  };
  for (const auto& c : cases) {
    Date value = c.base;
    int flags = 0;
    const DateExprResult got = EvaluateDateExpr(QString::fromUtf8(c.expr), c.isTime, value, flags);
    EXPECT_EQ(got, c.result) << c.expr;
  }
  // A date before 30.12.1899 moves by whole days, its time of day kept.
  Date value = platform::DatePlusTime(platform::DateSerial(100, 1, 1), 0.5);
  int flags = 0;
  ASSERT_TRUE(EvalDateExpr(QStringLiteral("+1d"), false, value, flags));
  EXPECT_EQ(show(value), show(platform::DatePlusTime(platform::DateSerial(100, 1, 2), 0.5)));
}

// Typed expressions: a day or time of day that does not exist is refused with an answer
// that names it, where the expression language alone carries it over; whatever exists is
// evaluated as before.
TEST_F(DateExprTest, TypedDaysAndTimesThatDoNotExistAreRefused) {
  const struct {
    const char* expr;
    bool isTime;
    const char* answer;  // empty: exists
    Date value;
  } cases[] = {
      {"4/31/fy", false, "den 31. April gibt es nicht.", 0},
      {"2/30/2027", false, "den 30. Februar gibt es nicht.", 0},
      {"2/29/2027", false, "den 29. Februar gibt es 2027 nicht: Es ist kein Schaltjahr.", 0},
      {"2/29/2028", false, "", DateSerial(2028, 2, 29)},
      {"12/32/fy", false, "den 32. Dezember gibt es nicht.", 0},
      {"5/0/2024", false, "den 0. Mai gibt es nicht.", 0},
      {"13/13/fy", false, "den 13.13. gibt es nicht: Ein Jahr hat nur 12 Monate.", 0},
      {"fm/31/fy", false, "", DateSerial(2024, 5, 31)},
      {"fm/32/fy", false, "den 32. gibt es in keinem Monat.", 0},
      // A day of this month that the month steps after it carry into another month.
      {"tm/31/ty;+1m", false, "den 31. Juni gibt es nicht.", 0},
      {"tm/31/ty;+2m", false, "", DateSerial(2024, 7, 31)},
      {"tm/30/ty;+1m", false, "", DateSerial(2024, 6, 30)},
      {"1/31/2024;+1m", false, "", DateSerial(2024, 2, 29)},
      {"tdy;+1d", false, "", DateSerial(2024, 5, 16)},
      {"25:0:0", true, "die Uhrzeit 25:00 gibt es nicht.", 0},
      {"24:30:0", true, "die Uhrzeit 24:30 gibt es nicht.", 0},
      {"9:75:0", true, "die Uhrzeit 9:75 gibt es nicht.", 0},
      {"9:30:75", true, "die Uhrzeit 9:30:75 gibt es nicht.", 0},
      {"24:0:0", true, "", 1.0},
      {"0:0:0", true, "", 0},
      {"now;+90m", true, "", TimeSerial(11, 50, 30)},
      // A weekday written beside a date must be that date's ("17.5. Fr.", "Sa. 17.5."); a day
      // whose year was left open and that has passed is next year's (7 January 2025 is a
      // Tuesday), one with its year stays.
      {"5/17/fy;iswd6", false, "", DateSerial(2024, 5, 17)},
      {"5/17/fy;iswd7", false, "der 17. Mai 2024 ist ein Freitag, kein Samstag.", 0},
      {"1/7/fy;iswd3", false, "", DateSerial(2025, 1, 7)},
      {"1/7/fy;iswd1", false, "der 7. Januar 2025 ist ein Dienstag, kein Sonntag.", 0},
      {"1/7/2024;iswd1", false, "", DateSerial(2024, 1, 7)},
  };
  for (const auto& c : cases) {
    Date value = 0;
    int flags = 0;
    QString answer;
    const DateExprResult got = EvaluateDateExpr(QString::fromUtf8(c.expr), c.isTime, value, flags, &answer);
    EXPECT_EQ(ImpossibleTypedDate(QString::fromUtf8(c.expr), c.isTime), QString::fromUtf8(c.answer)) << c.expr;
    if (*c.answer) {
      EXPECT_EQ(got, DateExprResult::Impossible) << c.expr;
      EXPECT_EQ(answer, QString::fromUtf8(c.answer)) << c.expr;
    } else {
      EXPECT_EQ(got, DateExprResult::Ok) << c.expr;
      EXPECT_EQ(show(value), show(c.value)) << c.expr;
    }
    // Untyped, the language carries such values over.
    value = 0;
    EXPECT_NE(EvaluateDateExpr(QString::fromUtf8(c.expr), c.isTime, value, flags), DateExprResult::Impossible);
  }
  // Untyped, a weekday that does not fit fails the step and leaves the date as it was.
  Date value = 0;
  int flags = 0;
  EXPECT_FALSE(EvalDateExpr(QStringLiteral("5/17/fy;iswd7"), false, value, flags));
  EXPECT_EQ(show(value), show(DateSerial(2024, 5, 17)));
}

TEST(ParseDecimal, ANumberTooLongForADoubleIsNoNumber) {
  double out = 7;
  EXPECT_FALSE(ParseDecimal(QString(400, u'9'), out));
  EXPECT_FALSE(ParseDecimal(QStringLiteral("-") + QString(400, u'9') + QStringLiteral(",5"), out));
  EXPECT_EQ(out, 7);
  EXPECT_TRUE(ParseDecimal(QStringLiteral("2,5"), out));
  EXPECT_EQ(out, 2.5);
}

TEST_F(DateExprTest, FloatFlagsTellWhatWasTakenFromToday) {
  Date value = 0;
  int flags = 0;
  EXPECT_TRUE(EvalDateExpr(QStringLiteral("fm/15/fy"), false, value, flags));
  EXPECT_EQ(value, DateSerial(2024, 5, 15));
  EXPECT_EQ(flags, FloatMonth | FloatYear);
  flags = 0;
  EXPECT_TRUE(EvalDateExpr(QStringLiteral("tm/15/ty"), false, value, flags));
  EXPECT_EQ(flags, 0);
  // Bits are only ever set.
  flags = FloatMonth;
  EXPECT_TRUE(EvalDateExpr(QStringLiteral("12/24/fy"), false, value, flags));
  EXPECT_EQ(flags, FloatMonth | FloatYear);
}

TEST_F(DateExprTest, Helpers) {
  EXPECT_EQ(DateToExpr(DateSerial(2024, 3, 5) + 0.75), QStringLiteral("3/5/2024"));
  Date back = 0;
  int flags = 0;
  EXPECT_TRUE(EvalDateExpr(DateToExpr(DateSerial(2031, 11, 9)), false, back, flags));
  EXPECT_EQ(back, DateSerial(2031, 11, 9));
  const Date d = DateSerial(2024, 5, 15) + TimeSerial(13, 14, 15) + 0.4 / 86400;
  EXPECT_EQ(DateOnly(d), DateSerial(2024, 5, 15));
  EXPECT_NEAR(TimeOnly(d), TimeSerial(13, 14, 15), 1e-9);
  // Monday of the week, also from a Sunday; the time of day stays.
  EXPECT_NEAR(WeekStart(d), DateSerial(2024, 5, 13) + TimeSerial(13, 14, 15), 1e-5);
  EXPECT_EQ(WeekStart(DateSerial(2024, 5, 19)), DateSerial(2024, 5, 13));
}

TEST_F(DateExprTest, AheadTakesTheStepsAgainOneYearOnForADayThatHasPassed) {
  // Wednesday 15 May 2024: the day the steps before "ahead" give, or next year's when it has
  // passed; weekday steps are taken again in that year, so a Sunday stays a Sunday.
  const struct {
    const char* expr;
    Date expected;
  } cases[] = {
      {"12/24/ty;ahead", DateSerial(2024, 12, 24)},
      {"1/1/ty;ahead", DateSerial(2025, 1, 1)},
      {"5/15/ty;ahead", DateSerial(2024, 5, 15)},  // today counts as ahead
      {"5/14/fy;ahead", DateSerial(2025, 5, 14)},
      // The Sunday on or after 27 November 2024 is 1 December; on 2025-11-27 it is 30 November.
      {"11/27/ty;wd1;ahead", DateSerial(2024, 12, 1)},
      {"5/1/ty;wd1;ahead", DateSerial(2025, 5, 4)},
      // Steps after "ahead" work on its result.
      {"5/1/ty;ahead;+1d", DateSerial(2025, 5, 2)},
  };
  for (const auto& c : cases) {
    Date value = 0;
    int flags = 0;
    EXPECT_TRUE(EvalDateExpr(QString::fromUtf8(c.expr), false, value, flags)) << c.expr;
    EXPECT_EQ(show(value), show(c.expected)) << c.expr;
  }
  // A day that exists in neither year is still refused as typed.
  EXPECT_EQ(ImpossibleTypedDate(QStringLiteral("2/30/ty;ahead"), false), QStringLiteral("den 30. Februar gibt es nicht."));
}

TEST_F(DateExprTest, EasterIsTheSundayOfItsYearAndTheFeastsMoveWithIt) {
  // Easter Sundays from the church calendars, earliest (22 March) and latest (25 April) among them.
  const struct {
    const char* expr;
    Date expected;
  } cases[] = {
      {"1/1/2024;easter", DateSerial(2024, 3, 31)},  {"6/30/2025;easter", DateSerial(2025, 4, 20)},
      {"1/1/2026;easter", DateSerial(2026, 4, 5)},   {"12/31/2027;easter", DateSerial(2027, 3, 28)},
      {"1/1/2028;easter", DateSerial(2028, 4, 16)},  {"1/1/2029;easter", DateSerial(2029, 4, 1)},
      {"1/1/2030;easter", DateSerial(2030, 4, 21)},  {"1/1/2038;easter", DateSerial(2038, 4, 25)},
      {"1/1/2285;easter", DateSerial(2285, 3, 22)},  {"1/1/1818;easter", DateSerial(1818, 3, 22)},
      // Wednesday 15 May 2024: Easter (31 March) has passed, Pentecost Monday (20 May) lies ahead.
      {"1/1/ty;easter;ahead", DateSerial(2025, 4, 20)},
      {"1/1/ty;easter;-2d;ahead", DateSerial(2025, 4, 18)},
      {"1/1/ty;easter;+50d;ahead", DateSerial(2024, 5, 20)},
      {"1/1/ty;easter;+60d;ahead", DateSerial(2024, 5, 30)},
      {"EASTER", DateSerial(2024, 3, 31)},
  };
  for (const auto& c : cases) {
    Date value = DateSerial(2024, 5, 15);
    int flags = 0;
    EXPECT_TRUE(EvalDateExpr(QString::fromUtf8(c.expr), false, value, flags)) << c.expr;
    EXPECT_EQ(show(value), show(c.expected)) << c.expr;
  }
}
