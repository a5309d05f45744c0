// The stop watch: its time format (whole hundredths, cut off) and its start, stop and
// reset on the pinned steady clock.
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "tools/modStopWatch.h"

using namespace tools;

namespace {
constexpr StopWatchTime sec(double s) { return StopWatchTime(s * 10000.0 + (s >= 0 ? 0.5 : -0.5)); }
}  // namespace

TEST(StopWatchFormat, HoursMinutesSecondsAndHundredths) {
  struct Row {
    StopWatchTime time;
    const char* text;
  } rows[] = {
      {0, "00:00:00,00"},
      {sec(59.999), "00:00:59,99"},   // cut off, not rounded up to a minute
      {sec(0.29), "00:00:00,29"},     // exact in fixed point (0.29 is no exact binary fraction)
      {sec(0.0099), "00:00:00,00"},
      {sec(3600), "01:00:00,00"},
      {sec(3723.456), "01:02:03,45"},
      {sec(25 * 3600 + 61.5), "25:01:01,50"},  // hours are not wrapped at 24
      {sec(100 * 3600), "100:00:00,00"},
  };
  for (const Row& r : rows) EXPECT_EQ(FormatStopWatchTime(r.time), QString::fromLatin1(r.text)) << r.text;
  EXPECT_EQ(PadNumber(7, 2), "07");
  EXPECT_EQ(PadNumber(123, 2), "123");
}

TEST(StopWatch, CollectsRunsAndKeepsTheFirstStart) {
  platform::Clock::setNow(QDateTime(QDate(2026, 12, 14), QTime(23, 59, 58)));
  QList<bool> icon;
  setStopWatchIconHook([&icon](bool on) { icon << on; });
  StopWatchReset();
  icon.clear();

  StopWatchStart();
  platform::Clock::advance(2000);
  StopWatchStart();  // a second start keeps the first one
  platform::Clock::advance(3000);  // passes midnight on the wall clock: no effect
  EXPECT_EQ(GetStopWatchTime(), sec(5));
  StopWatchStop();
  StopWatchStop();  // stopping a stopped watch changes nothing
  platform::Clock::advance(10000);
  EXPECT_EQ(GetStopWatchTime(), sec(5));
  StopWatchStart();
  platform::Clock::advance(3000);
  StopWatchStop();
  EXPECT_EQ(GetStopWatchTime(), sec(8));
  EXPECT_EQ(icon, (QList<bool>{true, false, true, false}));

  // Reset while running stops the watch, switches the icon off and shows 0.
  StopWatchStart();
  platform::Clock::advance(1234);
  StopWatchReset();
  EXPECT_FALSE(StopWatchRunning());
  EXPECT_EQ(GetStopWatchTime(), 0);
  EXPECT_EQ(icon.last(), false);
  setStopWatchIconHook({});
}
