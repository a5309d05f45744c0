#pragma once
// Clicking a row of a list control where the list draws it, as a user does: the row is
// scrolled into view first, then pressed and released in its middle.
#include <QTest>

#include "controls/ctlOBList.h"

namespace testsupport {

inline void clickListRow(ctlOBList* list, int row, Qt::MouseButton button = Qt::LeftButton) {
  ASSERT_TRUE(list);
  ASSERT_TRUE(row >= 1 && row <= list->ListCount) << "no row " << row;
  list->EnsureVisible(row);
  const ListItem& item = list->Item(row);
  const QPoint at(list->width() / 2, item.Top - list->ListPos + item.Height / 2);
  QTest::mouseClick(list, button, Qt::NoModifier, at);
}

}  // namespace testsupport
