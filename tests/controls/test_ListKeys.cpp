// The list control's keyboard highlight, its keys and the wheel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "ListEventLog.h"
#include "ListTestAccess.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBList.h"

namespace {

// A list of text rows 20 pixels high (tops 3, 23, 43, ...) in an active window.
struct Rows {
  QWidget window;
  ctlOBList* list;
  ctlOBListTestAccess acc;
  explicit Rows(int n = 6, int height = 200) : list(new ctlOBList(&window)), acc(*list) {
    window.resize(240, height + 40);
    list->setGeometry(10, 10, 200, height);
    acc.setLineHeight(16);
    for (int i = 1; i <= n; ++i) list->AddItem(QString("Eintrag %1").arg(i));
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    list->setFocus(Qt::OtherFocusReason);
    list->DrawList();
  }
  void key(Qt::Key k) { QTest::keyClick(list, k); }
};

bool wheel(QWidget* w, QPoint angle, QPoint pixels = {}, const QPointingDevice* device = nullptr) {
  const QPointF at(20, 20);
  QWheelEvent e(at, w->mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false,
                Qt::MouseEventNotSynthesized, device ? device : QPointingDevice::primaryPointingDevice());
  e.setAccepted(false);
  QApplication::sendEvent(w, &e);
  return e.isAccepted();
}

}  // namespace

// Navigation among rows: from a highlighted item a key leads to the next one; the
// separator (item 4) is stepped over; at the ends the highlight stays. Each move reports
// a press on the new item, as the mouse would.
TEST(ListKeys, KeysMoveTheHighlightOverRows) {
  struct Case {
    int start;
    Qt::Key key;
    int expected;
    bool reported;
  } cases[] = {
      {1, Qt::Key_Down, 2, true},  {3, Qt::Key_Down, 5, true},  {5, Qt::Key_Up, 3, true},
      {6, Qt::Key_Down, 6, false}, {1, Qt::Key_Up, 1, false},   {4, Qt::Key_Home, 1, true},
      {2, Qt::Key_End, 6, true},   {1, Qt::Key_PageDown, 6, true}, {6, Qt::Key_PageUp, 1, true},
  };
  for (const Case& c : cases) {
    Rows r;
    r.list->setItemType(4, 3);
    r.list->CalcSizes();
    r.list->SetHighlightedItem(c.start);
    EventLog log(*r.list);
    r.key(c.key);
    EXPECT_EQ(r.list->HighlightedItem(), c.expected) << c.start << " key " << c.key;
    EXPECT_EQ(log.events, c.reported ? QStringList{QString("down %1 1").arg(c.expected)} : QStringList{})
        << c.start << " key " << c.key;
  }
}

TEST(ListKeys, PageKeysMoveAboutOneView) {
  Rows r(20, 100);  // five rows a view
  r.list->SetHighlightedItem(1);
  r.key(Qt::Key_PageDown);
  EXPECT_EQ(r.list->HighlightedItem(), 5) << "four rows further: the fifth row's bottom is one view below the first's";
  r.key(Qt::Key_PageUp);
  EXPECT_EQ(r.list->HighlightedItem(), 1);
}

// In a grid of cells Up and Down go by rows (to the nearest column) and Left and Right
// by cells; in a list of rows Left and Right are not the list's.
TEST(ListKeys, GridCellsMoveByRowsAndColumns) {
  Rows r(0);
  r.list->setCellWidth(50);
  r.list->setCellHeight(40);
  r.list->setListStyle(4);
  for (int i = 1; i <= 6; ++i) r.list->setItemType(r.list->AddItem(QString::number(i)), 2);
  r.list->CalcSizes();  // row 1: cells 1-4, row 2: cells 5-6
  struct Case {
    int start;
    Qt::Key key;
    int expected;
  } cases[] = {{2, Qt::Key_Down, 6}, {4, Qt::Key_Down, 6}, {5, Qt::Key_Up, 1},
               {4, Qt::Key_Right, 5}, {5, Qt::Key_Left, 4}, {6, Qt::Key_Right, 6}};
  for (const Case& c : cases) {
    r.list->SetHighlightedItem(c.start);
    r.key(c.key);
    EXPECT_EQ(r.list->HighlightedItem(), c.expected) << c.start << " key " << c.key;
  }

  Rows rows;
  rows.list->SetHighlightedItem(2);
  QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  QApplication::sendEvent(rows.list, &right);
  EXPECT_FALSE(right.isAccepted()) << "a row list leaves Right to its window";
  EXPECT_EQ(rows.list->HighlightedItem(), 2);
}

// Enter runs the highlighted item as a click does, before the window's default button;
// without a highlight it goes on to the window. Space ticks a check item.
TEST(ListKeys, EnterClicksAndSpaceTicks) {
  Rows r;
  auto* ok = new ctlButton(&r.window);
  ok->setGeometry(10, 215, 60, 20);
  ok->setDefault(true);
  ok->show();
  QSignalSpy okClicks(ok, &ctlButton::Click);
  EventLog log(*r.list);
  r.list->SetHighlightedItem(3);
  r.key(Qt::Key_Return);
  EXPECT_EQ(log.events, QStringList({"down 3 1", "click 3"}));
  EXPECT_EQ(okClicks.count(), 0);

  r.list->SetHighlightedItem(0);
  log.events.clear();
  r.key(Qt::Key_Return);
  EXPECT_TRUE(log.events.isEmpty());
  EXPECT_EQ(okClicks.count(), 1) << "no highlight: Enter is the default button's";

  r.list->setItemType(2, 4);
  r.list->SetHighlightedItem(2);
  r.key(Qt::Key_Space);
  EXPECT_EQ(log.events, QStringList({"check 2"}));

  // An owner that closes its window from the click: the list stops there.
  r.list->SetHighlightedItem(5);
  QObject::connect(r.list, &ctlOBList::ItemClick, r.list, [&r] { r.list->setClosed(true); });
  log.events.clear();
  r.key(Qt::Key_Enter);
  EXPECT_EQ(log.events, QStringList({"down 5 1", "click 5"}));
  r.key(Qt::Key_Down);
  EXPECT_EQ(r.list->HighlightedItem(), 5) << "a closed list takes no more keys";
}

// The highlight scrolls into view with room for the fade at the edge.
TEST(ListKeys, HighlightScrollsIntoView) {
  Rows r(20, 100);  // content 406 pixels high
  r.key(Qt::Key_End);
  EXPECT_EQ(r.list->ListPos(), r.list->ListHeight() - 100);
  r.key(Qt::Key_Home);
  EXPECT_EQ(r.list->ListPos(), 0);
  r.list->SetHighlightedItem(5);  // bottom edge at 103
  r.key(Qt::Key_Down);            // item 6 ends at 123
  EXPECT_EQ(r.list->ListPos(), 123 + 20 - 100);
  r.key(Qt::Key_Up);
  EXPECT_EQ(r.list->ListPos(), 43) << "item 5 is in view: nothing moves";
}

// Taking the keyboard puts the highlight on the selected item, else on the first item in
// view; a click puts it on the clicked item.
TEST(ListKeys, FocusAndClicksPlaceTheHighlight) {
  Rows r(20, 100);
  r.list->clearFocus();
  r.list->setSelectedItem(7);
  r.list->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(r.list->HighlightedItem(), 7);

  r.list->clearFocus();
  r.list->setSelectedItem(0);
  r.list->SetHighlightedItem(0);
  r.list->setListPos(60);
  r.list->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(r.list->HighlightedItem(), 3) << "the first item in view (item 3 ends at 63)";

  QTest::mousePress(r.list, Qt::LeftButton, {}, QPoint(50, 43 - 60 + 20 * 4 + 10));
  QTest::mouseRelease(r.list, Qt::LeftButton, {}, QPoint(50, 43 - 60 + 20 * 4 + 10));
  EXPECT_EQ(r.list->HighlightedItem(), 7);
}

// The highlight shows only while the list has the keyboard: a light fill, or a dotted
// frame on the selected item.
TEST(ListKeys, HighlightLookFollowsTheFocus) {
  Rows r;
  r.list->SetHighlightedItem(2);
  r.list->DrawList();
  const QPoint inRow2(150, 23 + 10);
  EXPECT_EQ(r.list->Surface().pixelColor(inRow2), ctlOBList::HighlightFill());
  EXPECT_EQ(r.list->Surface().pixelColor(0, 23), ctlOBList::HighlightFrame());

  r.list->setSelectedItem(2);
  r.list->DrawList();
  const QImage focused = r.list->Surface().copy(0, 23, 200, 20);
  r.list->clearFocus();
  const QImage unfocused = r.list->Surface().copy(0, 23, 200, 20);
  EXPECT_NE(focused, unfocused) << "the dotted frame on the selection";
  r.list->setSelectedItem(0);
  r.list->DrawList();
  EXPECT_NE(r.list->Surface().pixelColor(inRow2), ctlOBList::HighlightFill());
}

// The wheel: three rows (the desktop's lines) a notch, fractions of a notch saved up,
// touchpads by their pixels; a list whose content fits leaves the wheel to its window.
TEST(ListKeys, WheelScrollsRowsAndTouchpadPixels) {
  const int notch = QApplication::wheelScrollLines() * 20;
  Rows r(40, 100);
  EXPECT_TRUE(wheel(r.list, QPoint(0, -120)));
  EXPECT_EQ(r.list->ListPos(), notch);
  EXPECT_TRUE(wheel(r.list, QPoint(0, -60)));
  EXPECT_TRUE(wheel(r.list, QPoint(0, -60)));
  EXPECT_EQ(r.list->ListPos(), 2 * notch) << "two half notches make one";
  wheel(r.list, QPoint(0, 120));
  wheel(r.list, QPoint(0, 120));
  wheel(r.list, QPoint(0, 120));
  EXPECT_EQ(r.list->ListPos(), 0) << "not above the top";
  for (int i = 0; i < 40; ++i) wheel(r.list, QPoint(0, -120));
  EXPECT_EQ(r.list->ListPos(), r.list->ListHeight() - 100) << "not below the end";

  QPointingDevice pad(QStringLiteral("pad"), 4711, QInputDevice::DeviceType::TouchPad,
                      QPointingDevice::PointerType::Finger,
                      QInputDevice::Capability::Position | QInputDevice::Capability::PixelScroll, 1, 3);
  wheel(r.list, QPoint(0, 30), QPoint(0, 7), &pad);
  EXPECT_EQ(r.list->ListPos(), r.list->ListHeight() - 100 - 7);

  Rows fits(3, 100);
  EXPECT_FALSE(wheel(fits.list, QPoint(0, -120)));
  EXPECT_EQ(fits.list->ListPos(), 0);
}

// A list filled and made as tall as its rows while hidden (as a view lays out its all-day
// list before showing it) shows every row from the top once it shows, whatever row it was
// asked to keep in sight meanwhile; the wheel then has nothing to scroll.
TEST(ListKeys, AListMadeTallerWhileHiddenShowsEveryRow) {
  QWidget window;
  window.resize(240, 240);
  auto* list = new ctlOBList(&window);
  ctlOBListTestAccess acc(*list);
  list->setGeometry(10, 10, 200, 20);
  acc.setLineHeight(16);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  list->hide();
  for (int i = 1; i <= 2; ++i) list->AddItem(QString("Eintrag %1").arg(i));
  list->setGeometry(10, 10, 200, list->ListHeight());
  list->EnsureVisible(2);
  list->show();
  EXPECT_EQ(list->ListPos(), 0);
  EXPECT_FALSE(wheel(list, QPoint(0, 120)));
}

// The day schedule scrolls its 24 hours with the wheel like any list.
TEST(ListKeys, DayScheduleScrollsWithTheWheel) {
  Rows r(0, 200);
  r.list->setListStyle(1);
  r.list->CalcSizes();
  ASSERT_EQ(r.list->ListHeight(), 582);
  r.list->setListPos(200);
  wheel(r.list, QPoint(0, 120));
  EXPECT_EQ(r.list->ListPos(), 200 - QApplication::wheelScrollLines() * 20);
}
