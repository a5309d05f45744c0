#pragma once
// Working a window's controls the way a user does: typing over a field's text; clicking a
// control found by its name on its middle; clicking a row of a program list on the middle
// of its text, or on the tick box at its left edge (the row is scrolled into view first,
// as a user would).
#include <QLineEdit>
#include <QPoint>
#include <QRect>
#include <QTest>

#include "FindControl.h"
#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"

namespace testsupport {

// Selects the whole text of field, deletes it and types text in its place.
inline void typeOver(QLineEdit* field, const QString& text) {
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Backspace);
  // QTest knows the keys of ASCII only; an umlaut comes as the text of a key press.
  for (const QChar c : text) {
    if (c.unicode() < 128)
      QTest::keyClick(field, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// Types text over the text of window's field named name.
inline void typeOver(const QObject* window, const QString& name, const QString& text) {
  if (auto* field = findControl<ctlOBCombo>(window, name)) typeOver(field->txt(), text);
}

// Clicks the control of window named name (any widget that reacts to a click) on its middle.
inline void clickControl(const QObject* window, const QString& name) {
  if (QWidget* control = findControl(window, name)) QTest::mouseClick(control, Qt::LeftButton);
}

// The point inside list at x on the middle of what shows of row index; the row is scrolled
// into view first, as a user would. A test fails when there is no such row or it does not
// show.
inline QPoint listRowPoint(ctlOBList* list, int index, int x) {
  EXPECT_TRUE(list);
  if (!list) return {};
  EXPECT_TRUE(index >= 1 && index <= list->ListCount()) << "no row " << index;
  list->EnsureVisible(index);
  const ListItem& row = list->Item(index);
  const QRect shown = QRect(0, row.Top - list->ListPos(), list->width(), row.Height).intersected(list->rect());
  EXPECT_FALSE(shown.isEmpty()) << "row " << index << " does not show";
  return QPoint(x, shown.center().y());
}

// Clicks row index of list on its text.
inline void clickListRow(ctlOBList* list, int index, Qt::MouseButton button = Qt::LeftButton) {
  const QPoint at = listRowPoint(list, index, 40);
  if (list) QTest::mouseClick(list, button, Qt::NoModifier, at);
}

// A press on the row's tick box ticks or unticks it.
inline void tickListRow(ctlOBList* list, int index) {
  const QPoint at = listRowPoint(list, index, 12);
  if (list) QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace testsupport
