#pragma once
// Clicking a row of a list control where the list draws it, as a user does: the row is
// scrolled into view first, then pressed and released in the middle of what shows of it.
#include <QTest>

#include "controls/ctlOBList.h"

namespace testsupport {

inline void clickListRow(ctlOBList* list, int row, Qt::MouseButton button = Qt::LeftButton) {
  ASSERT_TRUE(list);
  ASSERT_TRUE(row >= 1 && row <= list->ListCount) << "no row " << row;
  list->EnsureVisible(row);
  const ListItem& item = list->Item(row);
  const QRect shown = QRect(0, item.Top - list->ListPos, list->width(), item.Height).intersected(list->rect());
  ASSERT_FALSE(shown.isEmpty()) << "row " << row << " does not show";
  QTest::mouseClick(list, button, Qt::NoModifier, shown.center());
}

}  // namespace testsupport
