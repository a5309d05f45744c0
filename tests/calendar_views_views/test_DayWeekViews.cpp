// The day and week views on the offscreen platform: how the day's two lists share their
// area, where the schedule starts, the day published for typed appointments, the stress
// advice that waits until the calendar's change event has ended, the week's days and
// what clicks open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <QCoreApplication>

#include "FindControl.h"
#include "UserInput.h"
#include "ViewsFixture.h"
#include "calendar_views/frmDay.h"
#include "calendar_views/frmWeek.h"
#include "controls/frmDTPicker.h"
#include "cycalendar/Notificator.h"

using namespace viewstest;
using calendar_views::frmDay;
using calendar_views::frmWeek;
using testsupport::clickControl;
using testsupport::clickListRow;
using testsupport::findControl;

namespace {

ctlOBList* namedList(const QWidget& w, const char* name = "List") { return findControl<ctlOBList>(&w, name); }
QString caption(const QWidget& w, const char* name) { return findControl<QLabel>(&w, name)->text(); }

// Picks a date in the date picker the caption opened, with the keys: the page keys turn
// months, Down a week, Right a day (Left and Up back), Enter takes it.
void pickWithKeys(int months, int weeks, int days) {
  frmDTPicker& picker = frmDTPicker::Shared();
  ASSERT_TRUE(QTest::qWaitFor([&] { return picker.isVisible(); })) << "the date picker did not open";
  for (int i = 0; i < months; ++i) QTest::keyClick(&picker, Qt::Key_PageDown);
  for (int i = 0; i < weeks; ++i) QTest::keyClick(&picker, Qt::Key_Down);
  for (int i = 0; i < days; ++i) QTest::keyClick(&picker, Qt::Key_Right);
  QTest::keyClick(&picker, Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !picker.isVisible(); }));
}

// The row of a list whose text contains the text; 0 when none.
int rowOf(const ctlOBList& list, const QString& text) {
  for (int i = 1; i <= list.ListCount(); ++i)
    if (list.ItemText(i).contains(text)) return i;
  return 0;
}

int rowsWith(const ctlOBList& list, const QString& text) {
  int n = 0;
  for (int i = 1; i <= list.ListCount(); ++i)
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
  ctlOBList* allDay = namedList(w, "AllDayList");
  ctlOBList* schedule = namedList(w);
  // A day without all-day appointments: the schedule takes the whole area below the line.
  w.Init(at(2026, 3, 6));
  EXPECT_FALSE(w.HasAllDayItems());
  EXPECT_TRUE(allDay->isHidden());
  const QRect area = schedule->geometry();
  EXPECT_GT(area.top(), findControl<QFrame>(&w, "Line4")->geometry().bottom());

  fillDay(at(2026, 3, 3), 1, 1);
  w.Init(at(2026, 3, 3));
  ASSERT_TRUE(w.HasAllDayItems());
  const int one = allDay->height();
  EXPECT_EQ(allDay->y(), area.top());
  EXPECT_EQ(one, allDay->ListHeight());
  EXPECT_EQ(schedule->y(), area.top() + one + 2);
  EXPECT_EQ(schedule->geometry().bottom(), area.bottom());

  fillDay(at(2026, 3, 4), 0, 30);
  w.Init(at(2026, 3, 4));
  const int many = allDay->height();
  EXPECT_EQ(many, area.height() / 2);
  EXPECT_LT(many, allDay->ListHeight());
  EXPECT_EQ(schedule->y(), area.top() + many + 2);
  EXPECT_EQ(schedule->height(), area.height() - many - 2);
  w.Form_Show();
  EXPECT_FALSE(schedule->isHidden());
  EXPECT_FALSE(allDay->isHidden());

  // Back on a quiet day the schedule has the whole area again.
  w.Init(at(2026, 3, 6));
  EXPECT_TRUE(allDay->isHidden());
  EXPECT_EQ(schedule->geometry(), area);
}

TEST_F(DayWeekViews, ScheduleStartsAtEightAndSteppingDaysKeepsTheScroll) {
  frmDay w;
  ctlOBList* schedule = namedList(w);
  w.Init(at(2026, 3, 3));
  EXPECT_EQ(schedule->ListPos(), ctlOBList::GetHourPos(8) - 20);
  EXPECT_EQ(caption(w, "lblDay"), QStringLiteral("Dienstag, 3. März 2026"));
  w.Form_Show();
  schedule->setListPos(250);
  clickControl(&w, "cmdFwd");
  EXPECT_EQ(w.ShownDay(), at(2026, 3, 4));
  EXPECT_EQ(schedule->ListPos(), 250);
  clickControl(&w, "cmdBack");
  clickControl(&w, "cmdBack");
  EXPECT_EQ(w.ShownDay(), at(2026, 3, 2));
  EXPECT_EQ(caption(w, "lblDay"), QStringLiteral("Montag, 2. März 2026"));

  // A click on the date opens the picker at the shown day; a day picked there is shown.
  clickControl(&w, "lblDay");
  frmDTPicker& picker = frmDTPicker::Shared();
  EXPECT_EQ(QDate(picker.SelYear(), picker.SelMonth(), picker.SelDay()), QDate(2026, 3, 2));
  pickWithKeys(9, 3, 1);
  EXPECT_EQ(w.ShownDay(), at(2026, 12, 24));
  EXPECT_EQ(caption(w, "lblDay"), QStringLiteral("Donnerstag, 24. Dezember 2026"));
  // A time of day given by an opener is dropped.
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
  clickControl(w, "cmdClose");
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
  clickControl(&w, "cmdFwd");
  QCoreApplication::processEvents();
  EXPECT_EQ(windows.hints.size(), 2);
}

TEST_F(DayWeekViews, DayClicksOpenTheEditorAboveTheView) {
  appointment(at(2026, 3, 3, 9), at(2026, 3, 3, 10), QStringLiteral("Zahnarzt"));
  appointment(at(2026, 3, 3), at(2026, 3, 3), QStringLiteral("Geburtstag"), true);
  frmDay w;
  w.Init(at(2026, 3, 3));
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.Form_Show();
  ctlOBList* schedule = namedList(w);
  ctlOBList* allDay = namedList(w, "AllDayList");
  clickListRow(schedule, rowOf(*schedule, QStringLiteral("Zahnarzt")));
  // The right button opens an appointment as the left one does.
  clickListRow(allDay, rowOf(*allDay, QStringLiteral("Geburtstag")), Qt::RightButton);
  ASSERT_EQ(windows.appointmentsShown.size(), 2);
  EXPECT_EQ(windows.appointmentsShown[0]->Title(), QStringLiteral("Zahnarzt"));
  EXPECT_EQ(windows.appointmentsShown[1]->Title(), QStringLiteral("Geburtstag"));
  EXPECT_EQ(windows.keptBelow, QList<bool>({true, true}));

  // A click in the hour column in the half hour from 14:30 makes a new appointment of that time.
  const int halfPast = ctlOBList::GetHourPos(14) + 12 + 6 - schedule->ListPos();
  // The pointer comes to rest there first, as a user's does.
  QTest::mouseMove(schedule, QPoint(8, halfPast));
  QTest::mouseClick(schedule, Qt::LeftButton, Qt::NoModifier, QPoint(8, halfPast));
  ASSERT_EQ(windows.appointmentsShown.size(), 3);
  EXPECT_EQ(windows.appointmentsShown[2]->Title(), QStringLiteral("Neuer Termin"));
  EXPECT_NEAR(windows.appointmentsShown[2]->DateTime()->StartDateTime(), at(2026, 3, 3, 14, 30), 1e-6);
  EXPECT_TRUE(windows.keptBelow[2]);

  clickControl(&w, "cmdUp");
  EXPECT_EQ(windows.weeksShown, QList<Date>({at(2026, 3, 3)}));
}

TEST_F(DayWeekViews, WeekListsItsSevenDaysAndOpensADayFromItsHeading) {
  appointment(at(2026, 3, 3, 14), at(2026, 3, 5, 12), QStringLiteral("Messe"));
  appointment(at(2026, 3, 6), at(2026, 3, 6), QStringLiteral("Feiertag"), true);
  frmWeek w;
  ctlOBList* days = namedList(w);
  w.Init(at(2026, 3, 8));  // a Sunday
  w.Form_Show();
  EXPECT_EQ(w.ShownMonday(), at(2026, 3, 2));
  EXPECT_EQ(caption(w, "lblWeek"), QStringLiteral("02.03.2026 bis 08.03.2026"));
  EXPECT_EQ(days->ItemText(1), QStringLiteral("Montag, 2. März 2026"));
  EXPECT_EQ(rowsWith(*days, QStringLiteral("Messe")), 3);
  EXPECT_EQ(rowsWith(*days, QStringLiteral("Feiertag")), 1);
  EXPECT_EQ(rowsWith(*days, QStringLiteral("(Keine Termine)")), 3);
  EXPECT_FALSE(findControl<ctlButton>(&w, "cmdUp")->isEnabled());

  // "(Keine Termine)" under Monday and the Sunday heading open their days.
  EXPECT_EQ(days->ItemText(2), QStringLiteral("(Keine Termine)"));
  clickListRow(days, 2);
  clickListRow(days, rowOf(*days, QStringLiteral("Sonntag")));
  EXPECT_EQ(windows.daysShown, QList<Date>({at(2026, 3, 2), at(2026, 3, 8)}));
  // An appointment opens in the editor, the week staying below.
  clickListRow(days, rowOf(*days, QStringLiteral("Feiertag")));
  ASSERT_EQ(windows.appointmentsShown.size(), 1);
  EXPECT_EQ(windows.appointmentsShown[0]->Title(), QStringLiteral("Feiertag"));
  EXPECT_TRUE(windows.keptBelow[0]);

  clickControl(&w, "cmdFwd");
  EXPECT_EQ(w.ShownMonday(), at(2026, 3, 9));
  EXPECT_EQ(rowsWith(*days, QStringLiteral("(Keine Termine)")), 7);
  // A click on the caption opens the picker on the Monday; the week of a day picked there is shown.
  clickControl(&w, "lblWeek");
  frmDTPicker& picker = frmDTPicker::Shared();
  EXPECT_EQ(QDate(picker.SelYear(), picker.SelMonth(), picker.SelDay()), QDate(2026, 3, 9));
  pickWithKeys(1, 1, 0);  // Thursday 16 April
  EXPECT_EQ(w.ShownMonday(), at(2026, 4, 13));

  // A change of the calendar reloads the shown week.
  w.Init(at(2026, 3, 4));
  appointment(at(2026, 3, 4, 9), at(2026, 3, 4, 10), QStringLiteral("Neu dazu"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return rowsWith(*days, QStringLiteral("Neu dazu")) == 1; }));
}

// From the keyboard: the list takes Up and Down, Left and Right step as the arrow buttons,
// and the wheel scrolls a week longer than the view.
TEST_F(DayWeekViews, KeysAndTheWheelMoveThroughTheWeekAndTheDays) {
  for (int d = 2; d <= 8; ++d)
    for (int h = 8; h <= 11; ++h) appointment(at(2026, 3, d, h), at(2026, 3, d, h, 30), QStringLiteral("Termin"));
  frmWeek week;
  ctlOBList* weekList = namedList(week);
  week.Init(at(2026, 3, 4));
  week.show();
  week.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&week));
  week.Form_Show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return weekList->hasFocus(); })) << "the list has the keyboard";
  QTest::keyClick(weekList, Qt::Key_Down);
  EXPECT_GT(weekList->HighlightedItem(), 1);
  QTest::keyClick(weekList, Qt::Key_Right);
  EXPECT_EQ(week.ShownMonday(), at(2026, 3, 9));
  QTest::keyClick(weekList, Qt::Key_Left);
  QTest::keyClick(weekList, Qt::Key_Left);
  EXPECT_EQ(week.ShownMonday(), at(2026, 2, 23));
  QTest::keyClick(weekList, Qt::Key_Right);
  ASSERT_GT(weekList->ListHeight(), weekList->height());
  const QPoint inside = weekList->rect().center();
  QWheelEvent wheel(inside, weekList->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(weekList, &wheel);
  EXPECT_GT(weekList->ListPos(), 0);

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
