// Mouse events, drags and scrolling of the list control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragMoveEvent>
#include <QMouseEvent>
#include <QMimeData>
#include <QSignalSpy>

#include "ListFakes.h"
#include "ListEventLog.h"
#include "ListTestAccess.h"
#include "controls/ctlOBList.h"

namespace {

// Feeds the list control synthetic mouse, leave and drag events and checks the signals, pointer,
// scrolling and item order that result. Delivery is synchronous, so an expectation can follow its
// event directly without an event loop. EventLog turns the control's signals into strings whose
// order is compared, while the test access object reads internal state and fires scroll ticks by
// hand. A press has to precede held moves and the release, because the control carries the pressed
// item, drag or scroll from one event to the next.
void send(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPointF pos) {
  QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
void press(QWidget* w, QPointF p, Qt::MouseButton b = Qt::LeftButton) {
  send(w, QEvent::MouseButtonPress, b, b, p);
}
// As in Qt's own move events, no button caused the event; the held one appears only in the button
// state, which separates a drag from a hover.
void moveHeld(QWidget* w, QPointF p, Qt::MouseButton b = Qt::LeftButton) {
  send(w, QEvent::MouseMove, Qt::NoButton, b, p);
}
void hover(QWidget* w, QPointF p) { send(w, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, p); }
void release(QWidget* w, QPointF p, Qt::MouseButton b = Qt::LeftButton) {
  send(w, QEvent::MouseButtonRelease, b, Qt::NoButton, p);
}

struct RowList {
  ctlOBList list;
  ctlOBListTestAccess acc{list};
  RowList(int n = 6, int h = 200) {
    list.resize(200, h);
    acc.setLineHeight(16);  // rows of 20 pixels at 3, 23, 43, ...
    for (int i = 1; i <= n; ++i) list.AddItem(QString("Eintrag %1").arg(i));
    list.DrawList();
  }
  // Gives the middle of a row in an unscrolled list: row 3 starts at 3 + 2 * 20 = 43, so the point
  // lies at y 53.
  static QPointF row(int i, int x = 50) { return QPointF(x, 3 + (i - 1) * 20 + 10); }
};

}  // namespace

TEST(ListMouse, ClickFollowsThePressedItem) {
  RowList r;
  EventLog log(r.list);
  press(&r.list, r.row(3));
  EXPECT_EQ(r.acc.pressedItem(), 3);
  moveHeld(&r.list, r.row(4));
  EXPECT_EQ(r.acc.pressedItem(), 0) << "the pressed look leaves the item";
  moveHeld(&r.list, r.row(3, 55));
  EXPECT_EQ(r.acc.pressedItem(), 3) << "and comes back";
  release(&r.list, r.row(3, 55));
  EXPECT_EQ(log.events, QStringList({"down 3 1", "click 3"}));
  EXPECT_EQ(r.acc.pressedItem(), 0);

  log.events.clear();
  press(&r.list, r.row(3));
  moveHeld(&r.list, r.row(4));
  release(&r.list, r.row(4));
  EXPECT_EQ(log.events, QStringList({"down 3 1"})) << "released on another item: no click";

  log.events.clear();
  press(&r.list, r.row(2), Qt::RightButton);
  release(&r.list, r.row(2), Qt::RightButton);
  // Six rows end at y 123, so 190 hits no item: the press reports item 0 and the release a plain
  // right click without a number.
  press(&r.list, QPointF(50, 190), Qt::RightButton);
  release(&r.list, QPointF(50, 190), Qt::RightButton);
  EXPECT_EQ(log.events, QStringList({"down 2 2", "right 2", "down 0 2", "rightclick"}));
}

TEST(ListMouse, CheckBoxesAndClosingOwners) {
  RowList r(3);
  r.list.setItemType(2, ListItemType::CheckUnchecked);
  r.list.setListStyle(4);
  r.list.CalcSizes();
  EventLog log(r.list);
  // The same row is pressed twice: x 10 lies on the check box and gives only a check event, x 30
  // lies on the text and gives the normal down and click.
  press(&r.list, r.row(2, 10));
  release(&r.list, r.row(2, 10));
  EXPECT_EQ(log.events, QStringList({"check 2"}));
  log.events.clear();
  press(&r.list, r.row(2, 30));
  release(&r.list, r.row(2, 30));
  EXPECT_EQ(log.events, QStringList({"down 2 1", "click 2"}));

  // An owner that closes its window from the click: the list leaves itself alone.
  QObject::connect(&r.list, &ctlOBList::ItemClick, [&r] { r.list.setClosed(true); });
  press(&r.list, r.row(1));
  release(&r.list, r.row(1));
  // Normally the release clears the pressed item; it stays 1 here because the handler set the
  // closed flag while the release was still being handled.
  EXPECT_EQ(r.acc.pressedItem(), 1);
}

TEST(ListMouse, FreeHalfHourOfTheScheduleOffersANewAppointment) {
  ctlOBList l;
  l.resize(300, 600);
  l.setListStyle(1);
  ctlOBListTestAccess acc(l);
  l.CalcSizes();
  l.DrawList();
  EventLog log(l);
  const QPointF p(5, l.GetHourPos(10) + 12 + 4);  // inside the 10:30 slot
  hover(&l, p);
  EXPECT_EQ(acc.cursorKind(), 4);
  EXPECT_EQ(l.toolTip(), "Neuen Termin erstellen um 10:30");
  press(&l, p);
  release(&l, p);
  // The schedule is empty, so the press reports item 0; the slot arrives as minutes since
  // midnight, 10 * 60 + 30 = 630.
  EXPECT_EQ(log.events, QStringList({"down 0 1", "new 630"}));
  hover(&l, QPointF(100, 50));
  EXPECT_EQ(acc.cursorKind(), 0);
  EXPECT_EQ(l.toolTip(), "");

  // Leaving the control counts as a move to (-1, -1): in the schedule that is the time column.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&l, &leave);
  EXPECT_EQ(acc.cursorKind(), 4);
}

TEST(ListMouse, PointerKinds) {
  RowList r(20, 100);
  r.list.setItemType(2, ListItemType::Separator);
  r.list.CalcSizes();
  r.list.setListPos(10);
  r.list.DrawList();
  struct Case {
    QPointF at;
    int kind;
  };
  // At position 10 content is hidden above and below, so both edges act as scroll zones with kinds
  // 2 and 3, and an item between them gives kind 1.
  const Case cases[] = {{{50, 5}, 2}, {{50, 95}, 3}, {{50, 40}, 1}};
  for (const Case& c : cases) {
    hover(&r.list, c.at);
    EXPECT_EQ(r.acc.cursorKind(), c.kind) << c.at.y();
  }
  r.list.setListPos(0);
  r.list.DrawList();
  hover(&r.list, QPointF(50, 25));
  EXPECT_EQ(r.acc.cursorKind(), 0) << "a separator takes no hand";
}

TEST(ListMouse, DragReorderWithOwnerDrag) {
  RowList r(5);
  r.list.setDragable(true);
  r.list.setSelectedItem(1);
  EventLog log(r.list);
  int dragged = 0;
  // StartDrag is also raised with 0, as the log below shows; ignoring that keeps the number of the
  // dragged item for the later move.
  QObject::connect(&r.list, &ctlOBList::StartDrag, [&](int i) {
    if (i) dragged = i;
  });
  press(&r.list, r.row(1));
  // From y 13 this reaches y 23, already in row 2, so distance starts the drag and not leaving the
  // item; the threshold lies above 10 and at most at 16.
  moveHeld(&r.list, r.row(1) + QPointF(0, 10));
  EXPECT_TRUE(dragged == 0) << "10 pixels are not a drag yet";
  moveHeld(&r.list, r.row(1) + QPointF(0, 16));
  EXPECT_EQ(dragged, 1);
  EXPECT_EQ(r.acc.pressedItem(), 0);
  EXPECT_EQ(r.acc.dragItem(), 0);
  moveHeld(&r.list, r.row(4));
  release(&r.list, r.row(4));
  EXPECT_EQ(log.events, QStringList({"down 1 1", "drag 1", "drag 0"}));

  // The owner's drop: below the upper half of item 4 means after it.
  bool before = true;
  // Row 4 covers y 63 to 82 and this point is y 76, in its lower half. The flag starts as true so
  // that the false must come from the call.
  const QPointF drop = r.row(4) + QPointF(0, 3);
  const int target = r.list.ItemFromPos(int(drop.x()), int(drop.y()), true, before);
  EXPECT_EQ(target, 4);
  EXPECT_FALSE(before);
  r.list.setDragOverItem(target);
  r.list.setDragOverBefore(before);
  r.list.DrawList();
  // The insertion mark is two pixels thick and straddles the lower border of item 4.
  const int markerY = r.list.Item(4).Top + r.list.Item(4).Height - 1;
  EXPECT_EQ(r.list.Surface().pixelColor(100, markerY), QColor(Qt::black));
  EXPECT_EQ(r.list.Surface().pixelColor(100, markerY + 1), QColor(Qt::black));
  // Taking item 1 out shifts the later ones up, so landing after item 4 means index 4, while
  // landing before it would mean 3. The selection travels with the moved item.
  r.list.MoveItem(dragged, before ? target - 1 : target);
  QStringList order;
  for (int i = 1; i <= 5; ++i) order << r.list.ItemText(i).right(1);
  EXPECT_EQ(order.join(""), "23415");
  EXPECT_EQ(r.list.SelectedItem(), 4);
}

TEST(ListMouse, DropsOnlyWhenTheOwnerAllowsThem) {
  RowList r(3);
  int overs = 0;
  QObject::connect(&r.list, &ctlOBList::OLEDragOver,
                   [&](int, const QMimeData*, int& effect, int, int, double, double, int) {
                     ++overs;
                     effect = Qt::CopyAction;
                   });
  QMimeData data;
  data.setText("x");
  QDragMoveEvent refused(QPoint(50, 30), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  // The cast reaches the public QObject::event, which is virtual and so still runs the control's
  // own handler.
  static_cast<QObject&>(r.list).event(&refused);  // straight to the control
  EXPECT_FALSE(refused.isAccepted());
  // While dropping is off, the owner is not even asked.
  EXPECT_EQ(overs, 0);
  r.list.setOLEDragable(true);
  QDragMoveEvent taken(QPoint(50, 30), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  static_cast<QObject&>(r.list).event(&taken);
  EXPECT_TRUE(taken.isAccepted());
  EXPECT_EQ(taken.dropAction(), Qt::CopyAction);
  EXPECT_EQ(overs, 1);
}

TEST(ListMouse, ScrollMarksAndDragScrolling) {
  RowList r(30, 100);  // content 606 pixels high
  ASSERT_TRUE(r.acc.downMarkShown());
  press(&r.list, QPointF(50, 95));
  EXPECT_EQ(r.list.ListPos(), 3) << "one tick at once";
  EXPECT_EQ(r.acc.scrollSpeed(), 0);
  // The pointer is 50 pixels below the view, which gives speed 10; the tick then moves by 3 + 10,
  // from 3 to 16.
  moveHeld(&r.list, QPointF(50, 100 + 50));
  EXPECT_EQ(r.acc.scrollSpeed(), 10);
  r.acc.scrollTick();
  EXPECT_EQ(r.list.ListPos(), 16);
  release(&r.list, QPointF(50, 150));
  EXPECT_FALSE(r.acc.scrollTimerActive());
  EXPECT_EQ(r.acc.scrollDirection(), 0);

  // From 16 to 39 is a step of 23. Passing 2 scrolls at an edge and starts the timer, passing 1
  // stops it, and so does a position away from the edges.
  r.list.CheckDragScroll(0, 95, 2);
  EXPECT_EQ(r.list.ListPos(), 39);
  EXPECT_TRUE(r.acc.scrollTimerActive());
  // The end is at 606 - 100 = 506. The remaining 467 pixels would take 21 steps of 23, so 40 ticks
  // run well into the limit.
  for (int i = 0; i < 40; ++i) r.acc.scrollTick();
  EXPECT_EQ(r.list.ListPos(), r.list.ListHeight() - 100) << "stops at the end";
  r.list.CheckDragScroll(0, 95, 1);
  EXPECT_FALSE(r.acc.scrollTimerActive());
  r.list.CheckDragScroll(0, 5, 2);
  EXPECT_EQ(r.list.ListPos(), r.list.ListHeight() - 100 - 23);
  r.list.CheckDragScroll(0, 50, 2);
  EXPECT_FALSE(r.acc.scrollTimerActive());
}

TEST(ListMouse, ThumbDragScrollsTheContent) {
  RowList r(30, 100);
  r.list.setShowScrollBar(true);
  r.list.CalcSizes();
  r.list.DrawList();
  ASSERT_TRUE(r.acc.scrollBarShown());
  const int th = r.acc.thumbHeight();
  // The thumb's share is 100 * 100 / 606 = 16, just at the minimum height of 16.
  EXPECT_EQ(th, 100 * 100 / r.list.ListHeight() < 16 ? 16 : 100 * 100 / r.list.ListHeight());
  press(&r.list, QPointF(192, r.acc.thumbTop() + 2));
  // The thumb can travel 100 - 16 = 84 pixels, and that whole way must cover all 506 pixels of
  // scrolling. The grip stays 2 pixels inside the thumb, so only the travel counts.
  moveHeld(&r.list, QPointF(192, r.acc.thumbTop() + 2 + (100 - th)));
  EXPECT_EQ(r.list.ListPos(), r.list.ListHeight() - 100);
  EXPECT_EQ(r.acc.thumbTop() + r.acc.thumbHeight(), 100);
  release(&r.list, QPointF(192, 100));
}
