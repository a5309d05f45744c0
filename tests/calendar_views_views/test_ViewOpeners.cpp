// The typed sentences and the openers bring up the views and the task windows as states
// of a figure on the offscreen platform, with the delivered command files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "UserInput.h"
#include "ViewsFixture.h"
#include "calendar_views/frmDay.h"
#include "calendar_views/frmTask.h"
#include "calendar_views/frmTasks.h"
#include "calendar_views/frmWeek.h"
#include "engine/CommandBlocks.h"
#include "engine/Interpreter.h"
#include "figure/frmFigure.h"

using namespace viewstest;

namespace {

class ViewOpeners : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    windows.real = true;
    engine::LoadCommandBlocks();
    figure = std::make_unique<figure::frmFigure>();
    figure->move(500, 500);
    figure->show();
    figure->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == figure.get(); }));
    figure->NewState(QStringLiteral("Default"), nullptr, figure::PoseArgs(false, false));
  }
  void TearDown() override {
    // The windows go with their states, as when the program ends.
    figure->CloseStateByIndex(1, true, false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    figure.reset();
    ViewsTest::TearDown();
  }
  QStringList codes() const {
    QStringList out;
    for (int i = 1; i <= figure->StateCount(); ++i) out << figure->State(i).Code;
    return out;
  }
  QWidget* top() const { return figure->State(figure->StateCount()).BubbleForm; }

  std::unique_ptr<figure::frmFigure> figure;
};

}  // namespace

TEST_F(ViewOpeners, SentencesOpenTheViewsAndTheTaskWindows) {
  ASSERT_TRUE(engine::InterpretTyped(QStringLiteral("zeige den heutigen Tag")));
  EXPECT_EQ(codes(), QStringList({"Default", "Input", "CalendarDay"}));
  auto* day = qobject_cast<calendar_views::frmDay*>(top());
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(day->ShownDay(), at(2026, 3, 5));
  EXPECT_TRUE(QTest::qWaitFor([day] { return day->isVisible(); }));

  // The open view takes another day without a second state.
  ASSERT_TRUE(engine::InterpretTyped(QStringLiteral("kalender morgen")));
  EXPECT_EQ(codes().count(QStringLiteral("CalendarDay")), 1);
  EXPECT_EQ(day->ShownDay(), at(2026, 3, 6));
  EXPECT_EQ(calendar_commands::CalendarDayContext, at(2026, 3, 6));

  ASSERT_TRUE(engine::InterpretTyped(QStringLiteral("woche")));
  EXPECT_FALSE(codes().contains(QStringLiteral("CalendarDay")));
  EXPECT_EQ(codes().last(), QStringLiteral("CalendarWeek"));
  auto* week = qobject_cast<calendar_views::frmWeek*>(top());
  ASSERT_NE(week, nullptr);
  EXPECT_EQ(week->ShownMonday(), at(2026, 3, 2));
  // The day view went with its state, and so did its day.
  EXPECT_EQ(calendar_commands::CalendarDayContext, 0);

  ASSERT_TRUE(engine::InterpretTyped(QStringLiteral("nächste woche")));
  EXPECT_EQ(week->ShownMonday(), at(2026, 3, 9));

  ASSERT_TRUE(engine::InterpretTyped(QStringLiteral("aufgaben")));
  EXPECT_EQ(codes().last(), QStringLiteral("Tasks"));
  ASSERT_NE(qobject_cast<calendar_views::frmTasks*>(top()), nullptr);

  ASSERT_TRUE(engine::InterpretTyped(QStringLiteral("neue aufgabe")));
  EXPECT_EQ(codes().last(), QStringLiteral("Task"));
  auto* editor = qobject_cast<calendar_views::frmTask*>(top());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(testsupport::findControl<QLabel>(editor, "Label1")->text(), QStringLiteral("Neue Aufgabe"));
  EXPECT_TRUE(figure->State(figure->StateCount()).Modal);
}

TEST_F(ViewOpeners, ViewsReplaceEachOtherAndEditorsOpenAboveThem) {
  ASSERT_TRUE(calendar_commands::ShowCalendarDay(at(2026, 3, 3)));
  auto* day = qobject_cast<calendar_views::frmDay*>(top());
  ASSERT_NE(day, nullptr);
  // The up arrow: the week of the shown day instead of the day.
  testsupport::clickControl(day, "cmdUp");
  EXPECT_FALSE(codes().contains(QStringLiteral("CalendarDay")));
  auto* week = qobject_cast<calendar_views::frmWeek*>(top());
  ASSERT_NE(week, nullptr);
  EXPECT_EQ(week->ShownMonday(), at(2026, 3, 2));
  // A day heading: the day view instead of the week.
  // Tuesday's heading after Monday's "(Keine Termine)"
  testsupport::clickListRow(testsupport::findControl<ctlOBList>(week, "List"), 3);
  EXPECT_FALSE(codes().contains(QStringLiteral("CalendarWeek")));
  day = qobject_cast<calendar_views::frmDay*>(top());
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(day->ShownDay(), at(2026, 3, 3));

  // An appointment opens in the editor above the day view.
  appointment(at(2026, 3, 3, 9), at(2026, 3, 3, 10), QStringLiteral("Zahnarzt"));
  ctlOBList* schedule = testsupport::findControl<ctlOBList>(day, "List");
  ASSERT_EQ(schedule->ItemText(1), QStringLiteral("09:00 Zahnarzt"));
  testsupport::clickListRow(schedule, 1);
  EXPECT_EQ(codes().mid(codes().size() - 2), QStringList({"CalendarDay", "Appointment"}));
  figure->CloseStateByIndex(figure->StateCount(), true, true);
  EXPECT_EQ(codes().last(), QStringLiteral("CalendarDay"));

  // The task list stays below the editor it opens.
  ASSERT_TRUE(calendar_commands::ShowTasks());
  auto* list = qobject_cast<calendar_views::frmTasks*>(top());
  ASSERT_NE(list, nullptr);
  testsupport::clickControl(list, "cmdNew");
  EXPECT_EQ(codes().mid(codes().size() - 2), QStringList({"Tasks", "Task"}));
  auto* editor = qobject_cast<calendar_views::frmTask*>(top());
  ASSERT_NE(editor, nullptr);
  testsupport::clickControl(editor, "cmdCancel");
  EXPECT_EQ(codes().last(), QStringLiteral("Tasks"));
}

// A series edited from a later week of the week view: OK in the series dialog and then in the
// editor bring the view back to the week it showed, where the series goes on, not to the week
// of its first occurrence.
TEST_F(ViewOpeners, ASeriesEditedFromALaterWeekKeepsTheWeekView) {
  platform::Clock::setNow(QDateTime(QDate(2026, 12, 21), QTime(9, 0)));
  ASSERT_TRUE(engine::InterpretTyped(QStringLiteral("jeden Montag um 18 Uhr Chorprobe")));
  ASSERT_TRUE(calendar_commands::ShowCalendarWeek(at(2027, 1, 4)));
  auto* week = qobject_cast<calendar_views::frmWeek*>(top());
  ASSERT_NE(week, nullptr);
  ctlOBList* list = testsupport::findControl<ctlOBList>(week, "List");
  int row = 0;
  for (int i = 1; i <= list->ListCount() && !row; ++i)
    if (list->ItemText(i).contains(QStringLiteral("Chorprobe"))) row = i;
  ASSERT_GT(row, 0) << "the series is not in the week of 4 January";
  testsupport::clickListRow(list, row);
  ASSERT_EQ(codes().last(), QStringLiteral("Appointment"));
  QWidget* editor = top();
  testsupport::clickControl(editor, "cmdSeries");
  ASSERT_EQ(codes().last(), QStringLiteral("AppmntSeriesEdit"));
  testsupport::clickControl(top(), "cmdOK");
  ASSERT_EQ(top(), editor);
  EXPECT_EQ(week->ShownMonday(), at(2027, 1, 4));
  testsupport::clickControl(editor, "cmdOK");
  ASSERT_EQ(codes().last(), QStringLiteral("CalendarWeek"));
  EXPECT_EQ(qobject_cast<calendar_views::frmWeek*>(top())->ShownMonday(), at(2027, 1, 4));
}
