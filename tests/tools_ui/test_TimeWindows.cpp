// The stop-watch window and the clock panel on the offscreen platform, on the pinned
// clock: captions and split time following the watch, the tick timer only while shown,
// the clock's labels and the day its date opens.
#include <gtest/gtest.h>

#include <QTest>
#include <cmath>

#include "calendar_commands/CalendarWindows.h"
#include "platform/Clock.h"
#include "platform/Runtime.h"
#include "tools/modStopWatch.h"
#include "tools/ui/frmClock.h"
#include "tools/ui/frmStopWatch.h"

using namespace tools;

namespace {

class TimeWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Clock::setNow(QDateTime(QDate(2026, 12, 14), QTime(23, 59, 58)));
    StopWatchReset();
  }
  void TearDown() override { StopWatchReset(); }
};

class RecordingCalendarWindows : public calendar_commands::CalendarWindows {
 public:
  RecordingCalendarWindows() { calendar_commands::setCalendarWindows(this); }
  ~RecordingCalendarWindows() override { calendar_commands::setCalendarWindows(nullptr); }
  bool ShowCalendarDay(cycalendar::Date day, const cycalendar::AppointmentPtr&) override {
    days << day;
    return true;
  }
  QList<double> days;
};

}  // namespace

TEST_F(TimeWindows, StopWatchWindowFollowsTheWatch) {
  frmStopWatch* w = frmStopWatch::Instance();
  EXPECT_FALSE(w->tmrTick.isActive());
  w->show();
  w->Form_Show();
  EXPECT_TRUE(w->tmrTick.isActive());
  EXPECT_EQ(w->lblTitle->text(), "Stoppuhr");
  EXPECT_EQ(w->btnStartStop->Caption(), "Starten");
  EXPECT_EQ(w->btnResetSplitTime->Caption(), "Zurücksetzen");
  EXPECT_TRUE(w->btnMinimize->isHidden());
  EXPECT_EQ(w->txtTime->text(), "00:00:00,00");

  w->btnStartStop_Click();
  EXPECT_EQ(w->lblTitle->text(), "Stoppuhr läuft");
  EXPECT_EQ(w->btnStartStop->Caption(), "Anhalten");
  EXPECT_EQ(w->btnResetSplitTime->Caption(), "Zwischenzeit");
  EXPECT_FALSE(w->btnMinimize->isHidden());
  platform::Clock::advance(61290);
  w->btnResetSplitTime_Click();  // a split time; the watch keeps running
  EXPECT_FALSE(w->txtZTime->isHidden());
  EXPECT_FALSE(w->lblZTime->isHidden());
  EXPECT_EQ(w->txtZTime->text(), "00:01:01,29");
  EXPECT_TRUE(StopWatchRunning());
  platform::Clock::advance(1000);
  w->UpdateDisplay();
  EXPECT_EQ(w->txtTime->text(), "00:01:02,29");

  // Stopping hides the split time; "Zurücksetzen" sets the stopped watch to 0.
  w->btnStartStop_Click();
  EXPECT_TRUE(w->txtZTime->isHidden());
  EXPECT_TRUE(w->lblZTime->isHidden());
  EXPECT_TRUE(w->btnMinimize->isHidden());
  w->btnResetSplitTime_Click();
  w->UpdateDisplay();
  EXPECT_EQ(w->txtTime->text(), "00:00:00,00");

  // A watch started by a typed command shows as soon as the window is shown again.
  w->hide();
  EXPECT_FALSE(w->tmrTick.isActive());
  StopWatchStart();
  w->show();
  EXPECT_EQ(w->btnStartStop->Caption(), "Anhalten");
  delete w;
}

TEST_F(TimeWindows, ClockShowsNowAndOpensTheDayOfTheClick) {
  RecordingCalendarWindows calendar;
  frmClock* clock = frmClock::Instance();
  clock->show();
  clock->SetDateTime();
  EXPECT_EQ(clock->lblDate->text(), "Montag, 14. Dezember 2026");
  EXPECT_EQ(clock->lblTime->text(), "23:59:58");
  platform::Clock::advance(3000);  // after midnight the date changes too
  clock->SetDateTime();
  EXPECT_EQ(clock->lblDate->text(), "Dienstag, 15. Dezember 2026");
  EXPECT_EQ(clock->lblTime->text(), "00:00:01");

  QTest::mouseClick(clock->lblDate, Qt::LeftButton);
  ASSERT_EQ(calendar.days.size(), 1);
  EXPECT_EQ(calendar.days[0], platform::dateTimeToOle(QDateTime(QDate(2026, 12, 15), QTime(0, 0))));

  const int height = clock->height();
  clock->CloseOn();
  clock->CloseOn();
  EXPECT_FALSE(clock->btnBack->isHidden());
  EXPECT_EQ(clock->height(), height + clock->btnBack->height() + 5);
  EXPECT_GT(clock->btnBack->y(), clock->lblTime->geometry().bottom());
  delete clock;
}
