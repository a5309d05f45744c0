// Series expressions to calendar rules, weekday flags and weekday ranges.
#include <gtest/gtest.h>

#include "calendar_commands/SeriesExpr.h"
#include "cycalendar/DateTimeSerial.h"
#include "platform/Runtime.h"

using namespace calendar_commands;
using platform::DateSerial;

// An expression is split at its semicolons into mode, n, m, month and weekdays. A star takes its
// part from the start date: with 15 May, "4;1;*;*" gives m 15 and month 5. A part that cannot be
// read becomes 0 and the rule is still made, as for "x;1;2" or "wd8/mo".
TEST(SeriesExpr, FieldsOfTheExpression) {
  const double may15 = DateSerial(2024, 5, 15);  // a Wednesday
  const double tuesday = DateSerial(2024, 5, 14);
  struct Case {
    const char* expr;
    double start;
    // weekdays is a sum of flags from Monday 1 to Sunday 64, whereas wd1 is Sunday and wd2 Monday:
    // wd2/wd4/wd6 is 1 + 4 + 16 = 21. A range may run over the end of the week, so wd7-wd1 is 32 +
    // 64 = 96.
    int mode, n, m, inMonth, weekdays;
  } cases[] = {
      {"1;1", may15, 1, 1, 0, 0, 0},
      {"2;1;;;wd2/wd4/wd6", may15, 2, 1, 0, 0, 21},
      {"2;1;;;wd2-wd6", may15, 2, 1, 0, 0, 31},
      {"2;2;;;wd7-wd1", may15, 2, 2, 0, 0, 96},
      {"2;1;;;wd6-wd2", may15, 2, 1, 0, 0, 16 + 32 + 64 + 1},
      {"3;1;*", may15, 3, 1, 15, 0, 0},
      {"4;1;*;*", may15, 4, 1, 15, 5, 0},
      {"2;1;;;*", tuesday, 2, 1, 0, 0, 2},
      {"2;1;;; WD3 /wd5 ", may15, 2, 1, 0, 0, 2 + 8},
      {"2;1;;;wd8/mo", may15, 2, 1, 0, 0, 0},
      {"6;1;-1;;wd6", may15, 6, 1, -1, 0, 16},
      {"x;1;2", may15, 0, 1, 2, 0, 0},
      {"4;1;x;10", may15, 4, 1, 0, 10, 0},
      // A range whose end is no weekday stops after one week.
      {"2;1;;;wd1-wd9", may15, 2, 1, 0, 0, 127},
      {"2;1;;;wd9-wd2", may15, 2, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const auto r = SeriesFromExpression(QString::fromUtf8(c.expr), c.start);
    ASSERT_TRUE(r) << c.expr;
    EXPECT_EQ(r->RepetitionMode(), c.mode) << c.expr;
    EXPECT_EQ(r->n(), c.n) << c.expr;
    EXPECT_EQ(r->m(), c.m) << c.expr;
    EXPECT_EQ(r->InMonth(), c.inMonth) << c.expr;
    EXPECT_EQ(r->Weekdays(), c.weekdays) << c.expr;
  }
}

TEST(SeriesExpr, StarWithoutStartDateGivesNoRule) {
  EXPECT_FALSE(SeriesFromExpression(QStringLiteral("3;1;*"), 0));
  EXPECT_FALSE(SeriesFromExpression(QStringLiteral("4;1;1;*"), 0));
  EXPECT_FALSE(SeriesFromExpression(QStringLiteral("2;1;;;*"), 0));
  // A weekday that is spelled out needs nothing from the start date, so 0 does no harm here.
  EXPECT_TRUE(SeriesFromExpression(QStringLiteral("2;1;;;wd2"), 0));
}

TEST(SeriesExpr, TemplateGivesTimesAndRange) {
  cycalendar::DateTimeSerial t;
  t.setStartDateTime(0.25);
  t.setEndDateTime(0.5);
  t.setSeriesStartDateTime(DateSerial(2024, 1, 1));
  t.setSeriesEndDateTime(DateSerial(2024, 12, 31));
  t.setEternal(false);
  // Mode and weekdays of the template must lose against the expression, so they differ from the 2
  // and 1 expected below.
  t.setRepetitionMode(3);
  t.setWeekdays(64);
  const auto r = SeriesFromExpression(QStringLiteral("2;1;;;wd2"), DateSerial(2024, 5, 15), &t);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->StartDateTime(), 0.25);
  EXPECT_EQ(r->EndDateTime(), 0.5);
  EXPECT_EQ(r->SeriesStartDateTime(), DateSerial(2024, 1, 1));
  EXPECT_EQ(r->SeriesEndDateTime(), DateSerial(2024, 12, 31));
  EXPECT_EQ(r->RepetitionMode(), 2);
  EXPECT_EQ(r->Weekdays(), 1);
}

TEST(SeriesExpr, WeekdayFlag) {
  // The index counts from Monday as 1, not from Sunday as wd does; 0 and 8 lie outside the week
  // and give no flag.
  const int expected[] = {0, 1, 2, 4, 8, 16, 32, 64, 0};
  for (int d = 0; d <= 8; ++d) EXPECT_EQ(WeekdayFlag(d), expected[d]) << d;
}
