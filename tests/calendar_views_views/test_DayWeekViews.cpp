// The day and week views on the offscreen platform: how the day's two lists share their
// area, where the schedule starts, the day published for typed appointments, the stress
// advice that waits until the calendar's change event has ended, the week's days and
// what clicks open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <QCoreApplication>

#include "ViewsFixture.h"
#include "calendar_views/frmDay.h"
#include "calendar_views/frmWeek.h"
#include "controls/frmDTPicker.h"
#include "cycalendar/Notificator.h"

using namespace viewstest;
using calendar_views::frmDay;
using calendar_views::frmWeek;

namespace {

// The row of a list whose text contains the text; 0 when none.
int rowOf(const ctlOBList& list, const QString& text) {
  for (int i = 1; i <= list.ListCount; ++i)
    if (list.ItemText(i).contains(text)) return i;
  return 0;
}

int rowsWith(const ctlOBList& list, const QString& text) {
  int n = 0;
  for (int i = 1; i <= list.ListCount; ++i)
    if (list.ItemText(i).contains(text)) ++n;
  return n;
}

class DayWeekViews : public ViewsTest {
 protected:
  void fillDay(Date day, int timed, int allDay) {
    for (int i = 0; i < timed; ++i)
      appointment(day + (8 + i * 0.5) / 24.0, day + (8.5 + i * 0.5) / 24.0, QStringLiteral("Termin %1").arg(i + 1));
    for (int i = 0; i < allDay; ++i)
      appointment(day, day, QStringLiteral("Ganztags %1").arg(i + 1), true);
  }
};

}  // namespace

TEST_F(DayWeekViews, DayListsShareTheirAreaTheAllDayListTakingAtMostHalf) {
  frmDay w;
  w.Init(at(2026, 3, 6));
  EXPECT_FALSE(w.HasAllDayItems());
  EXPECT_TRUE(w.AllDayList->isHidden());
  EXPECT_EQ(w.List->geometry(), w.shpLists);

  fillDay(at(2026, 3, 3), 1, 1);
  w.Init(at(2026, 3, 3));
  ASSERT_TRUE(w.HasAllDayItems());
  const int one = w.AllDayList->height();
  EXPECT_EQ(one, w.AllDayList->ListHeight);
  EXPECT_EQ(w.List->y(), w.shpLists.top() + one + 2);
  EXPECT_EQ(w.List->geometry().bottom(), w.shpLists.bottom());

  fillDay(at(2026, 3, 4), 0, 30);
  w.Init(at(2026, 3, 4));
  const int many = w.AllDayList->height();
  EXPECT_EQ(many, w.shpLists.height() / 2);
  EXPECT_LT(many, w.AllDayList->ListHeight);
  EXPECT_EQ(w.List->y(), w.shpLists.top() + many + 2);
  EXPECT_EQ(w.List->height(), w.shpLists.height() - many - 2);
  w.Form_Show();
  EXPECT_FALSE(w.List->isHidden());
  EXPECT_FALSE(w.AllDayList->isHidden());
}

TEST_F(DayWeekViews, ScheduleStartsAtEightAndSteppingDaysKeepsTheScroll) {
  frmDay w;
  w.Init(at(2026, 3, 3));
  EXPECT_EQ(w.List->ListPos, ctlOBList::GetHourPos(8) - 20);
  EXPECT_EQ(w.lblDay->text(), QStringLiteral("Dienstag, 3. März 2026"));
  w.Form_Show();
  w.List->ListPos = 250;
  w.cmdFwd_Click();
  EXPECT_EQ(w.ShownDay(), at(2026, 3, 4));
  EXPECT_EQ(w.List->ListPos, 250);
  w.cmdBack_Click();
  w.cmdBack_Click();
  EXPECT_EQ(w.ShownDay(), at(2026, 3, 2));
  EXPECT_EQ(w.lblDay->text(), QStringLiteral("Montag, 2. März 2026"));

  // A day picked in the date picker; a time of day given by an opener is dropped.
  frmDTPicker& picker = frmDTPicker::Shared();
  picker.SelYear = 2026;
  picker.SelMonth = 12;
  picker.SelDay = 24;
  w.DTPickerFinished();
  EXPECT_EQ(w.ShownDay(), at(2026, 12, 24));
  w.Init(at(2026, 12, 25, 17, 30));
  EXPECT_EQ(w.ShownDay(), at(2026, 12, 25));
}

TEST_F(DayWeekViews, DayViewPublishesItsDayUntilItGoes) {
  auto* w = new frmDay;
  w->Init(at(2026, 12, 24));
  EXPECT_EQ(calendar_commands::CalendarDayContext, at(2026, 12, 24));
  // A refresh keeps the shown day and the published one.
  w->Init(at(2026, 12, 1), false);
  EXPECT_EQ(w->ShownDay(), at(2026, 12, 24));
  EXPECT_EQ(calendar_commands::CalendarDayContext, at(2026, 12, 24));
  w->cmdClose_Click();
  EXPECT_EQ(calendar_commands::CalendarDayContext, 0);

  w->Init(at(2026, 12, 24));
  delete w;
  EXPECT_EQ(calendar_commands::CalendarDayContext, 0);

  // The program's window is made anew once the last one was unloaded; the old one's
  // going does not clear the new one's day.
  frmDay* first = frmDay::Instance();
  first->Init(at(2026, 5, 1));
  first->close();
  frmDay* second = frmDay::Instance();
  EXPECT_NE(first, second);
  second->Init(at(2026, 5, 2));
  delete first;
  EXPECT_EQ(calendar_commands::CalendarDayContext, at(2026, 5, 2));
  delete second;
}

TEST_F(DayWeekViews, StressAdviceComesAfterTheChangeEventNotInsideIt) {
  fillDay(at(2026, 3, 3), 12, 7);  // 19 entries
  frmDay w;
  w.Init(at(2026, 3, 3));
  QCoreApplication::processEvents();
  EXPECT_TRUE(windows.hints.isEmpty());

  // The 20th entry arrives as a change event: the view reloads inside the event, the
  // advice follows once the event has ended.
  int hintsDuringEvent = -1;
  QObject::connect(calendar->Notificator().get(), &cycalendar::Notificator::Change, &w,
                   [&] { hintsDuringEvent = int(windows.hints.size()); });
  appointment(at(2026, 3, 3), at(2026, 3, 3), QStringLiteral("Ganztags 8"), true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return hintsDuringEvent >= 0; }));
  EXPECT_EQ(hintsDuringEvent, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !windows.hints.isEmpty(); }));
  EXPECT_EQ(windows.hints.size(), 1);
  EXPECT_TRUE(windows.hints[0].contains(QStringLiteral("Sie haben am 03.03.2026 ganze 20 Termine festgelegt.")))
      << windows.hints[0].toStdString();

  // Several reloads before the event loop runs bring one advice with the latest count.
  w.Init(at(2026, 3, 3), false);
  w.Init(at(2026, 3, 3), false);
  QCoreApplication::processEvents();
  EXPECT_EQ(windows.hints.size(), 2);
  // Stepping to a quiet day brings none.
  w.cmdFwd_Click();
  QCoreApplication::processEvents();
  EXPECT_EQ(windows.hints.size(), 2);
}

TEST_F(DayWeekViews, DayClicksOpenTheEditorAboveTheView) {
  appointment(at(2026, 3, 3, 9), at(2026, 3, 3, 10), QStringLiteral("Zahnarzt"));
  appointment(at(2026, 3, 3), at(2026, 3, 3), QStringLiteral("Geburtstag"), true);
  frmDay w;
  w.Init(at(2026, 3, 3));
  w.List_ItemClick(w.List, rowOf(*w.List, QStringLiteral("Zahnarzt")));
  w.List_ItemClick(w.AllDayList, rowOf(*w.AllDayList, QStringLiteral("Geburtstag")));
  ASSERT_EQ(windows.appointmentsShown.size(), 2);
  EXPECT_EQ(windows.appointmentsShown[0]->Title(), QStringLiteral("Zahnarzt"));
  EXPECT_EQ(windows.appointmentsShown[1]->Title(), QStringLiteral("Geburtstag"));
  EXPECT_EQ(windows.keptBelow, QList<bool>({true, true}));

  // A click in the hour column at 14:30 makes a new appointment of that time.
  w.List_NewAppointmentAt(14.5 / 24.0);
  ASSERT_EQ(windows.appointmentsShown.size(), 3);
  EXPECT_EQ(windows.appointmentsShown[2]->Title(), QStringLiteral("Neuer Termin"));
  EXPECT_NEAR(windows.appointmentsShown[2]->DateTime()->StartDateTime(), at(2026, 3, 3, 14, 30), 1e-6);
  EXPECT_TRUE(windows.keptBelow[2]);

  w.cmdUp_Click();
  EXPECT_EQ(windows.weeksShown, QList<Date>({at(2026, 3, 3)}));
}

TEST_F(DayWeekViews, WeekListsItsSevenDaysAndOpensADayFromItsHeading) {
  appointment(at(2026, 3, 3, 14), at(2026, 3, 5, 12), QStringLiteral("Messe"));
  appointment(at(2026, 3, 6), at(2026, 3, 6), QStringLiteral("Feiertag"), true);
  frmWeek w;
  w.Init(at(2026, 3, 8));  // a Sunday
  EXPECT_EQ(w.ShownMonday(), at(2026, 3, 2));
  EXPECT_EQ(w.lblWeek->text(), QStringLiteral("02.03.2026 bis 08.03.2026"));
  EXPECT_EQ(w.List->ItemText(1), QStringLiteral("Montag, 2. März 2026"));
  EXPECT_EQ(rowsWith(*w.List, QStringLiteral("Messe")), 3);
  EXPECT_EQ(rowsWith(*w.List, QStringLiteral("Feiertag")), 1);
  EXPECT_EQ(rowsWith(*w.List, QStringLiteral("(Keine Termine)")), 3);
  EXPECT_FALSE(w.cmdUp->isEnabled());

  // "(Keine Termine)" under Monday and the Sunday heading open their days.
  w.List_ItemClick(2);
  EXPECT_EQ(w.List->ItemText(2), QStringLiteral("(Keine Termine)"));
  w.List_ItemClick(rowOf(*w.List, QStringLiteral("Sonntag")));
  EXPECT_EQ(windows.daysShown, QList<Date>({at(2026, 3, 2), at(2026, 3, 8)}));
  // An appointment opens in the editor, the week staying below.
  w.List_ItemClick(rowOf(*w.List, QStringLiteral("Feiertag")));
  ASSERT_EQ(windows.appointmentsShown.size(), 1);
  EXPECT_EQ(windows.appointmentsShown[0]->Title(), QStringLiteral("Feiertag"));
  EXPECT_TRUE(windows.keptBelow[0]);

  w.cmdFwd_Click();
  EXPECT_EQ(w.ShownMonday(), at(2026, 3, 9));
  EXPECT_EQ(rowsWith(*w.List, QStringLiteral("(Keine Termine)")), 7);
  frmDTPicker& picker = frmDTPicker::Shared();
  picker.SelYear = 2026;
  picker.SelMonth = 4;
  picker.SelDay = 16;
  w.DTPickerFinished();
  EXPECT_EQ(w.ShownMonday(), at(2026, 4, 13));

  // A change of the calendar reloads the shown week.
  w.Init(at(2026, 3, 4));
  appointment(at(2026, 3, 4, 9), at(2026, 3, 4, 10), QStringLiteral("Neu dazu"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return rowsWith(*w.List, QStringLiteral("Neu dazu")) == 1; }));
}

// From the keyboard: the list takes Up and Down, Left and Right step as the arrow buttons,
// and the wheel scrolls a week longer than the view.
TEST_F(DayWeekViews, KeysAndTheWheelMoveThroughTheWeekAndTheDays) {
  for (int d = 2; d <= 8; ++d)
    for (int h = 8; h <= 11; ++h) appointment(at(2026, 3, d, h), at(2026, 3, d, h, 30), QStringLiteral("Termin"));
  frmWeek week;
  week.Init(at(2026, 3, 4));
  week.show();
  week.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&week));
  week.Form_Show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return week.List->hasFocus(); })) << "the list has the keyboard";
  QTest::keyClick(week.List, Qt::Key_Down);
  EXPECT_GT(week.List->HighlightedItem(), 1);
  QTest::keyClick(week.List, Qt::Key_Right);
  EXPECT_EQ(week.ShownMonday(), at(2026, 3, 9));
  QTest::keyClick(week.List, Qt::Key_Left);
  QTest::keyClick(week.List, Qt::Key_Left);
  EXPECT_EQ(week.ShownMonday(), at(2026, 2, 23));
  QTest::keyClick(week.List, Qt::Key_Right);
  ASSERT_GT(week.List->ListHeight, week.List->height());
  const QPoint inside = week.List->rect().center();
  QWheelEvent wheel(inside, week.List->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(week.List, &wheel);
  EXPECT_GT(week.List->ListPos, 0);

  frmDay day;
  day.Init(at(2026, 3, 4));
  day.show();
  day.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&day));
  day.Form_Show();
  QWidget* keys = QApplication::focusWidget();
  ASSERT_NE(keys, nullptr);
  QTest::keyClick(keys, Qt::Key_Right);
  EXPECT_EQ(day.ShownDay(), at(2026, 3, 5));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  EXPECT_EQ(day.ShownDay(), at(2026, 3, 3));
}
