// The stop-watch window and the clock panel on the offscreen platform, on the pinned
// clock: captions and split time following the watch, the tick timer only while shown,
// the clock's labels and the day its date opens.
#include <gtest/gtest.h>

#include <QTest>
#include <cmath>

#include "FindControl.h"
#include "calendar_commands/CalendarWindows.h"
#include "platform/Clock.h"
#include "platform/Runtime.h"
#include "tools/modStopWatch.h"
#include "tools/ui/frmClock.h"
#include "tools/ui/frmStopWatch.h"

using namespace tools;
using testsupport::findControl;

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
  EXPECT_FALSE(w->Ticking());
  w->show();
  w->Form_Show();
  EXPECT_TRUE(w->Ticking());
  auto* title = findControl<QLabel>(w, "lblTitle");
  auto* startStop = findControl<ctlButton>(w, "btnStartStop");
  auto* resetSplit = findControl<ctlButton>(w, "btnResetSplitTime");
  auto* minimize = findControl<ctlButton>(w, "btnMinimize");
  auto* time = findControl<QLineEdit>(w, "txtTime");
  auto* splitTime = findControl<QLineEdit>(w, "txtZTime");
  auto* splitLabel = findControl<QLabel>(w, "lblZTime");
  ASSERT_TRUE(title && startStop && resetSplit && minimize && time && splitTime && splitLabel);
  EXPECT_EQ(title->text(), "Stoppuhr");
  EXPECT_EQ(startStop->Caption(), "Starten");
  EXPECT_EQ(resetSplit->Caption(), "Zurücksetzen");
  EXPECT_TRUE(minimize->isHidden());
  EXPECT_EQ(time->text(), "00:00:00,00");

  QTest::mouseClick(startStop, Qt::LeftButton);
  EXPECT_EQ(title->text(), "Stoppuhr läuft");
  EXPECT_EQ(startStop->Caption(), "Anhalten");
  EXPECT_EQ(resetSplit->Caption(), "Zwischenzeit");
  EXPECT_FALSE(minimize->isHidden());
  platform::Clock::advance(61290);
  QTest::mouseClick(resetSplit, Qt::LeftButton);  // a split time; the watch keeps running
  EXPECT_FALSE(splitTime->isHidden());
  EXPECT_FALSE(splitLabel->isHidden());
  EXPECT_EQ(splitTime->text(), "00:01:01,29");
  EXPECT_TRUE(StopWatchRunning());
  platform::Clock::advance(1000);
  w->UpdateDisplay();
  EXPECT_EQ(time->text(), "00:01:02,29");

  // Stopping (here with the keyboard: Enter on the default button) hides the split time;
  // "Zurücksetzen" sets the stopped watch to 0.
  startStop->setFocus();
  QTest::keyClick(startStop, Qt::Key_Return);
  EXPECT_FALSE(StopWatchRunning());
  EXPECT_TRUE(splitTime->isHidden());
  EXPECT_TRUE(splitLabel->isHidden());
  EXPECT_TRUE(minimize->isHidden());
  QTest::mouseClick(resetSplit, Qt::LeftButton);
  w->UpdateDisplay();
  EXPECT_EQ(time->text(), "00:00:00,00");

  // A watch started by a typed command shows as soon as the window is shown again.
  w->hide();
  EXPECT_FALSE(w->Ticking());
  StopWatchStart();
  w->show();
  EXPECT_EQ(startStop->Caption(), "Anhalten");
  delete w;
}

TEST_F(TimeWindows, ClockShowsNowAndOpensTheDayOfTheClick) {
  RecordingCalendarWindows calendar;
  frmClock* clock = frmClock::Instance();
  clock->show();
  auto* date = findControl<QLabel>(clock, "lblDate");
  auto* time = findControl<QLabel>(clock, "lblTime");
  auto* back = findControl<ctlButton>(clock, "btnBack");
  ASSERT_TRUE(date && time && back);
  clock->SetDateTime();
  EXPECT_EQ(date->text(), "Montag, 14. Dezember 2026");
  EXPECT_EQ(time->text(), "23:59:58");
  platform::Clock::advance(3000);  // after midnight the date changes too
  clock->SetDateTime();
  EXPECT_EQ(date->text(), "Dienstag, 15. Dezember 2026");
  EXPECT_EQ(time->text(), "00:00:01");

  QTest::mouseClick(date, Qt::LeftButton);
  ASSERT_EQ(calendar.days.size(), 1);
  EXPECT_EQ(calendar.days[0], platform::dateTimeToOle(QDateTime(QDate(2026, 12, 15), QTime(0, 0))));

  const int height = clock->height();
  clock->CloseOn();
  clock->CloseOn();
  EXPECT_FALSE(back->isHidden());
  EXPECT_EQ(clock->height(), height + back->height() + 5);
  EXPECT_GT(back->y(), time->geometry().bottom());
  delete clock;
}
