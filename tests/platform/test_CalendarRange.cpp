// Dates from damaged or hostile files can be any double. The runtime's date functions are
// defined for every one of them (the sanitizer build checks that no conversion overflows),
// and the calendar's range, 1.1.100 to the end of 31.12.9999, tells the readers which dates
// they keep.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Runtime.h"

using namespace platform;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct RangeCase {
  double value;
  bool inRange;
  double clamped;  // ClampToCalendarRange
};

// The values a damaged file may hold, and the range's edges (1.1.100 is -657434, the end of
// 31.12.9999 is 2958466; before 1900 the time of day counts forwards from the day).
const RangeCase kCases[] = {
    {1e308, false, kPastLastCalendarMoment},   {-1e308, false, kFirstCalendarMoment},
    {1e15, false, kPastLastCalendarMoment},    {-1e15, false, kFirstCalendarMoment},
    {kInf, false, kPastLastCalendarMoment},    {-kInf, false, kFirstCalendarMoment},
    {kNaN, false, 0.0},
    {-657434.0, true, -657434.0},              {-657434.75, true, -657434.75},
    {-657435.0, false, kFirstCalendarMoment},  {-657434.0 - 1e-9, true, -657434.0 - 1e-9},
    {2958465.999, true, 2958465.999},          {2958466.0, true, 2958466.0},
    {2958466.0001, false, kPastLastCalendarMoment},
    {0.0, true, 0.0},                          {46380.5, true, 46380.5},
};

}  // namespace

TEST(CalendarRange, TheReadersRangeKeepsTheCalendarsDatesAndNothingElse) {
  for (const RangeCase& c : kCases) {
    EXPECT_EQ(InCalendarRange(c.value), c.inRange) << c.value;
    EXPECT_EQ(ClampToCalendarRange(c.value), c.clamped) << c.value;
  }
  EXPECT_EQ(oleToDate(kFirstCalendarMoment), QDate(100, 1, 1));
  EXPECT_EQ(oleToDate(kPastLastCalendarMoment - 1), QDate(9999, 12, 31));
}

TEST(CalendarRange, EveryDoubleGoesThroughTheDateFunctions) {
  const double far = 1e9;  // days: beyond it a date counts as this far
  for (const RangeCase& c : kCases) {
    const double d = c.value;
    // Defined, and far dates stay on their side of the time line.
    const qint64 seconds = OleSeconds(d);
    const qint64 expected = std::isnan(d) ? 0 : d >= 1e15 ? qint64(far) * 86400 : d <= -1e15 ? -qint64(far) * 86400 : seconds;
    EXPECT_EQ(seconds, expected) << d;
    const QDate day = oleToDate(d);
    EXPECT_TRUE(day.isValid()) << d;
    EXPECT_EQ(Year(d), day.year());
    (void)Month(d), (void)Day(d), (void)Hour(d), (void)Minute(d), (void)Second(d), (void)Weekday(d, 2);
    (void)DateValueOf(d), (void)TimeValueOf(d), (void)oleToDateTime(d), (void)FormatDate(d, QStringLiteral("dd.mm.yyyy hh:nn"));
    for (const char* iv : {"yyyy", "q", "m", "d", "ww", "h", "n", "s"}) {
      for (const double n : {d, 1.0, -1.0}) (void)DateAdd(QString::fromLatin1(iv), n, d);
      (void)DateAdd(QString::fromLatin1(iv), d, 46380.5);
      (void)DateDiff(QString::fromLatin1(iv), d, 46380.5);
      (void)DateDiff(QString::fromLatin1(iv), -d, d);
    }
    (void)DatePlusTime(d, d);
    (void)OleFromSeconds(seconds);
  }
  // Steps past the end of the time line end beyond it, in the direction taken.
  EXPECT_GT(DateAdd(QStringLiteral("d"), 1e300, 0), 1e8);
  EXPECT_LT(DateAdd(QStringLiteral("yyyy"), -1e300, 0), -1e8);
  EXPECT_EQ(DateAdd(QStringLiteral("m"), kNaN, 46380.5), 46380.5);
}
