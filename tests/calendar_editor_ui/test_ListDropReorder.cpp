// Reordering list rows by dragging: where a dropped row lands (rows at the top may be fixed),
// and the drag through a real list — the marker between rows, the move on release.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "controls/ListDropReorder.h"
#include "controls/ctlOBList.h"

using controls::ListDropPosition;

TEST(ListDropReorder, WhereADroppedRowLands) {
  struct Case {
    int drag, target;
    bool after;
    int count, fixed, result;
  } cases[] = {
      {5, 1, false, 5, 2, 3},  // onto the first half of a fixed row: right below the fixed rows
      {3, 5, true, 5, 2, 5},   // onto the second half of the last row: to the end
      {4, 2, false, 5, 0, 2},  // without fixed rows every row is free
      {4, 4, true, 5, 2, 0},   // onto itself: no move
      {4, 3, true, 5, 2, 0},   // just after the row above: no move
      {4, 0, false, 5, 2, 0},  // no row under the pointer
      {2, 1, false, 5, 0, 1},
      {2, 4, true, 5, 0, 4},   // the second half of row 4: to position 4
      {2, 2, false, 5, 0, 0},  // onto itself
      {1, 1, false, 1, 0, 0},  // a list of one row
      {6, 2, false, 5, 0, 0},  // a row the list does not have
  };
  for (const Case& c : cases)
    EXPECT_EQ(ListDropPosition(c.drag, c.target, c.after, c.count, c.fixed), c.result)
        << c.drag << "->" << c.target << (c.after ? " after" : " before");
}

TEST(ListDropReorder, TheMarkerStaysBelowTheFixedRows) {
  using controls::ListDropMarker;
  EXPECT_EQ(ListDropMarker(1, true, 2).Row, 2);
  EXPECT_FALSE(ListDropMarker(1, true, 2).Before);
  EXPECT_EQ(ListDropMarker(4, true, 2).Row, 4);
  EXPECT_TRUE(ListDropMarker(4, true, 2).Before);
  EXPECT_EQ(ListDropMarker(0, true, 2).Row, 0);
  EXPECT_EQ(ListDropMarker(1, false, 0).Row, 1);
}

TEST(ListDropReorder, ADragThroughTheListMovesTheRowOnRelease) {
  ctlOBList list;
  list.resize(200, 200);
  for (const char* text : {"Alle Termine", "Eins", "Zwei", "Drei", "Vier"}) list.AddItem(QString::fromUtf8(text));
  list.CalcSizes();
  list.show();
  controls::ListDropReorder reorder(&list);
  reorder.setFixedRows([] { return 1; });
  QSignalSpy moved(&reorder, &controls::ListDropReorder::Moved);
  // The middle of a row, and a point in its first and second half.
  const auto rowY = [&](int row, bool firstHalf) {
    for (int y = 0; y < list.height(); ++y) {
      bool first = false;
      if (list.ItemFromPos(10, y, true, first) == row && first == firstHalf) return y;
    }
    return -1;
  };
  reorder.Start(1);  // a fixed row does not move
  EXPECT_FALSE(reorder.Dragging());

  reorder.Start(5);
  ASSERT_TRUE(reorder.Dragging());
  reorder.Follow(10, rowY(1, true));  // over the fixed row: the marker below it
  EXPECT_EQ(list.DragOverItem(), 1);
  EXPECT_FALSE(list.DragOverBefore());
  reorder.Follow(10, rowY(3, true));
  EXPECT_EQ(list.DragOverItem(), 3);
  EXPECT_TRUE(list.DragOverBefore());
  reorder.Drop(10, rowY(3, true));
  EXPECT_FALSE(reorder.Dragging());
  EXPECT_EQ(list.DragOverItem(), 0);
  ASSERT_EQ(moved.count(), 1);
  EXPECT_EQ(moved.at(0).at(0).toInt(), 5);
  EXPECT_EQ(moved.at(0).at(1).toInt(), 3);
  QStringList rows;
  for (int i = 1; i <= list.ListCount(); ++i) rows << list.ItemText(i);
  EXPECT_EQ(rows, (QStringList{"Alle Termine", "Eins", "Vier", "Zwei", "Drei"}));

  // Dropped where it stands: nothing moves, nothing is told.
  reorder.Start(2);
  reorder.Drop(10, rowY(2, false));
  EXPECT_EQ(moved.count(), 1);
}
