// The drop-down list and the popup placement and closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include "DriveControls.h"
#include "ListFakes.h"
#include "controls/frmComboList.h"
#include "shell/ui/modPopup.h"

namespace {

// Opens the real frmComboList with shell::ShowPopupForm at chosen screen positions and checks its
// size, place, scrolling, picks and closing. DropDown builds an anchor, a filled popup and an
// Owner; a test adjusts these, shows the popup and clicks a row. The picked position then goes to
// ListClicked of the linked form, or to a linked control such as FakeCombo, and the popup closes.
// Expected geometry is worked out from the anchor, which the popup overlaps by a few pixels on
// each side. The moc include at the end is needed because classes with Q_OBJECT are defined in
// this source file.
class Owner : public QObject {
  Q_OBJECT
 public:
  QList<int> picks;
  Q_INVOKABLE void ListClicked(int Index) { picks << Index; }
};

// A combo-box-like anchor that takes the pick by name.
class FakeCombo : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int SelectedItem MEMBER SelectedItem)
 public:
  // Reached as a property by name. Without the Q_PROPERTY line, setting it by name would only
  // create a dynamic property and this member would stay 0.
  int SelectedItem = 0;
  int clicks = 0;
  Q_INVOKABLE void RaiseClick() { ++clicks; }
};

// Entries are numbered from 1, in step with the list's own positions: items(2) gives "Wahl 1" and
// "Wahl 2". An n of 0 gives an empty stack.
FakeStack items(int n) {
  FakeStack s;
  for (int i = 1; i <= n; ++i) s.e.push_back({i, QString("Wahl %1").arg(i), QString()});
  return s;
}

struct DropDown {
  QWidget anchorWindow;
  // Owned by anchorWindow as its child, so it needs no delete.
  QWidget* anchor;
  frmComboList popup;
  Owner owner;
  explicit DropDown(QPoint at, int n = 5, QSize anchorSize = QSize(80, 21)) : anchor(new QWidget(&anchorWindow)) {
    // Without a frame the anchor's screen position is exactly the point passed in, on which the
    // expected coordinates rest.
    anchorWindow.setWindowFlag(Qt::FramelessWindowHint);
    anchorWindow.setGeometry(QRect(at, anchorSize));
    anchor->setGeometry(QRect(QPoint(0, 0), anchorSize));
    anchorWindow.show();
    popup.Init(items(n), 2, false, false);
    popup.setLinkedForm(&owner);
  }
};

ctlOBList* rows(const frmComboList& popup) { return testsupport::dropDownRows(&popup); }

// The whole screen, including the part a task bar may take.
QRect screenRect() { return QGuiApplication::primaryScreen()->geometry(); }

}  // namespace

TEST(ComboList, OpensBelowItsAnchorAndFitsFewItems) {
  DropDown s(QPoint(100, 100));
  shell::ShowPopupForm(&s.popup, s.anchor, true, false);
  EXPECT_EQ(shell::FreeBubbleFrm(), &s.popup);
  EXPECT_EQ(s.popup.Border(), 21 + 6);
  // The popup starts 5 pixels left of the anchor and 6 above it, so (100, 100) becomes (95, 94).
  // AnchorPos below holds the same offset, and the list begins under the anchor's copy at 21 + 6 =
  // 27.
  EXPECT_EQ(s.popup.pos(), QPoint(95, 94));
  EXPECT_EQ(s.popup.width(), 80 + 12);
  EXPECT_EQ(s.popup.height(), rows(s.popup)->ListHeight() + 5 + (21 + 7));
  EXPECT_EQ(rows(s.popup)->ListStyle(), 3);
  EXPECT_EQ(rows(s.popup)->ListCount(), 5);
  EXPECT_EQ(rows(s.popup)->ListPos(), 0);
  EXPECT_EQ(rows(s.popup)->y(), 27);
  EXPECT_EQ(s.popup.property("AnchorPos").toPoint(), QPoint(5, 6));

  // A click on an item reports it to the owner and closes the popup.
  const QPoint row(30, rows(s.popup)->Item(2).Top + 3);
  QTest::mouseClick(rows(s.popup), Qt::LeftButton, Qt::NoModifier, row);
  EXPECT_EQ(s.owner.picks, QList<int>({2}));
  EXPECT_FALSE(s.popup.isVisible());
  EXPECT_FALSE(s.popup.Loaded());
  EXPECT_EQ(shell::FreeBubbleFrm(), nullptr);

  // Used again for a longer list, it opens at full size and reacts to clicks again.
  s.popup.Init(items(40), 0, false, false);
  s.popup.setLinkedForm(&s.owner);
  shell::ShowPopupForm(&s.popup, s.anchor, true, false);
  EXPECT_EQ(s.popup.height(), 200);
  QTest::mouseClick(rows(s.popup), Qt::LeftButton, Qt::NoModifier, QPoint(30, rows(s.popup)->Item(1).Top + 3));
  // The picks add up over both openings: 2 from the first, 1 from the second.
  EXPECT_EQ(s.owner.picks, QList<int>({2, 1}));
}

TEST(ComboList, OpensUpwardsNearTheBottomAndStaysOnTheScreen) {
  const QRect scr = screenRect();
  // Only 30 pixels remain below the anchor's top, too few for the list, so it has to open upwards.
  DropDown s(QPoint(scr.right() - 40, scr.bottom() - 30), 5);
  s.popup.setGetMinWidth(200);
  shell::ShowPopupForm(&s.popup, s.anchor, true, false);
  // A negative Border marks the upward case: the anchor's copy now takes the bottom 28 pixels and
  // the list starts at y = 5.
  EXPECT_EQ(s.popup.Border(), -(21 + 7));
  const int B = scr.bottom() - 30 + 21;
  EXPECT_EQ(s.popup.y() + s.popup.height(), B + 7);
  EXPECT_EQ(s.popup.width(), 200);
  // right() is the last pixel inside, hence the + 1. On a screen 1920 wide the anchor starts at
  // 1879, and a popup of 200 pixels must be moved left to 1720 or less.
  EXPECT_LE(s.popup.x() + s.popup.width(), scr.right() + 1) << "kept inside the screen";
  EXPECT_EQ(rows(s.popup)->y(), 5);
  // A click on the copied anchor at the popup's bottom closes it without a pick.
  QTest::mouseClick(&s.popup, Qt::LeftButton, Qt::NoModifier, QPoint(20, s.popup.height() - 5));
  EXPECT_FALSE(s.popup.isVisible());
  EXPECT_TRUE(s.owner.picks.isEmpty());
}

TEST(ComboList, WideListsAreCentredUnlessToldOtherwise) {
  for (bool noCenter : {false, true}) {
    DropDown s(QPoint(300, 100));
    s.popup.setGetMinWidth(192);
    shell::ShowPopupForm(&s.popup, s.anchor, !noCenter, noCenter);
    // The popup is 192 wide where the anchor alone would give 80 + 12 = 92. Half of the extra 100
    // goes to the left, 295 - 50 = 245, unless centring is off.
    EXPECT_EQ(s.popup.x(), noCenter ? 295 : 295 - 50) << noCenter;
    EXPECT_EQ(s.popup.Border(), noCenter ? 5 : 27);
    shell::ClosePopupForm(&s.popup);
  }
}

// An icon list is one and a half times as wide as the list was laid out; it is widened
// before it is placed, so it is centred on its anchor and stays on the screen.
TEST(ComboList, IconListsAreWidenedBeforeTheyArePlaced) {
  const int wide = 150 * 3 / 2;
  DropDown icons(QPoint(300, 100));
  icons.popup.Init(items(3), 0, false, true);
  shell::ShowPopupForm(&icons.popup, icons.anchor, true, false);
  EXPECT_EQ(icons.popup.width(), wide);
  // With wide = 225 the surplus is 133, halved to 66 in whole numbers, so x is 229.
  EXPECT_EQ(icons.popup.x(), 295 - (wide - 92) / 2) << "centred on the anchor";
  EXPECT_EQ(rows(icons.popup)->width(), wide - 12);
  EXPECT_EQ(rows(icons.popup)->ListStyle(), 4);
  EXPECT_EQ(rows(icons.popup)->ItemIcon(3), 3);
  shell::ClosePopupForm(&icons.popup);

  const QRect scr = screenRect();
  // Centred, this popup would start at right - 151 and end 74 pixels past the last column, so it
  // is pushed back to end exactly at the edge.
  DropDown edge(QPoint(scr.right() - 80, 100));
  edge.popup.Init(items(3), 0, false, true);
  shell::ShowPopupForm(&edge.popup, edge.anchor, true, false);
  EXPECT_EQ(edge.popup.width(), wide);
  EXPECT_EQ(edge.popup.x() + edge.popup.width(), scr.right() + 1) << "kept inside the screen";
  shell::ClosePopupForm(&edge.popup);

  // Used again for a plain list, it is as wide as its anchor again.
  edge.popup.Init(items(3), 0, false, false);
  shell::ShowPopupForm(&edge.popup, edge.anchor, true, false);
  EXPECT_EQ(edge.popup.width(), 80 + 12);
}

TEST(ComboList, ManyItemsScrollAroundTheSelection) {
  DropDown s(QPoint(100, 100), 40);
  // Selected before showing, since the opening popup scrolls to the selection.
  rows(s.popup)->setSelectedItem(30);
  shell::ShowPopupForm(&s.popup, s.anchor, true, false);
  EXPECT_EQ(s.popup.height(), 200);
  EXPECT_EQ(rows(s.popup)->height(), 200 - 5 - 28);
  const ListItem& sel = rows(s.popup)->Item(30);
  // Top less ListPos is the row's place in the visible part. The list is 200 - 5 - 28 = 167 high,
  // so the lower edge of row 30 must lie at 83.
  EXPECT_EQ(sel.Top + sel.Height - rows(s.popup)->ListPos(), rows(s.popup)->height() / 2);
}

TEST(ComboList, ComboOwnerGetsThePickByName) {
  DropDown s(QPoint(100, 100));
  FakeCombo combo;
  s.popup.setLinkedCtl(&combo);
  shell::ShowPopupForm(&s.popup, s.anchor, true, false);
  QTest::mouseClick(rows(s.popup), Qt::LeftButton, Qt::NoModifier, QPoint(30, 5));
  EXPECT_EQ(combo.SelectedItem, 1);
  EXPECT_EQ(combo.clicks, 1);
  // DropDown has linked the owner as well; a linked control takes the pick in its place.
  EXPECT_TRUE(s.owner.picks.isEmpty());
}

TEST(ComboList, ClosesWhenAnotherWindowTakesTheForeground) {
  DropDown s(QPoint(100, 100));
  // A marker that is neither null nor a widget, so a hook that was never called can't pass for one
  // that reported null. It is only compared, not dereferenced.
  QWidget* told = reinterpret_cast<QWidget*>(1);
  shell::setFreeBubbleFrmHook([&](QWidget* w) { told = w; });
  shell::ShowPopupForm(&s.popup, s.anchor, true, false);
  EXPECT_EQ(told, &s.popup);
  // The popup must have the foreground first, or there would be nothing for the other window to
  // take from it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &s.popup; }));
  QTest::qWait(20);
  EXPECT_TRUE(s.popup.isVisible()) << "stays open while it has the foreground";
  QWidget other;
  other.setGeometry(500, 300, 100, 100);
  other.show();
  other.activateWindow();
  // The closing follows the change of foreground through the event loop, so it is waited for.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !s.popup.isVisible(); }));
  EXPECT_EQ(told, nullptr);
  // The hook refers to a local variable of this test and must not stay set after it.
  shell::setFreeBubbleFrmHook(nullptr);
}

#include "test_ComboList.moc"
