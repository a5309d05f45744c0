#pragma once
// Working a window's controls as a user does: the window shown with the keyboard, a button
// clicked, a combo box typed over or an entry chosen from its drop-down with the keys (a
// list row is clicked with UserInput.h).
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "FindControl.h"
#include "UserInput.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"
#include "controls/frmComboList.h"

namespace testsupport {

// Shows a window and gives it the keyboard, as the figure shows its states.
inline void showActive(QWidget* window) {
  window->show();
  window->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

// Clicks the window's button of that name with the left mouse button.
inline void clickButton(QWidget* window, const char* name) {
  auto* button = findControl<ctlButton>(window, QString::fromLatin1(name));
  ASSERT_TRUE(button);
  QTest::mouseClick(button, Qt::LeftButton);
}

// Selects the field's whole text with the keys and types Text over it ("" deletes it).
inline void typeIntoCombo(ctlOBCombo* combo, const QString& text) {
  ASSERT_TRUE(combo);
  combo->setFocus();
  QLineEdit* field = combo->txt();
  QTest::keyClick(field, Qt::Key_End);
  QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
  QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClicks(field, text);
}

// The rows of a drop-down list.
inline ctlOBList* dropDownRows(const frmComboList* list) { return findControl<ctlOBList>(list, QStringLiteral("List")); }

// Takes row Index of an open drop-down with the keys, once it has the keyboard.
inline void pickDropDownRow(frmComboList* list, int index) {
  ASSERT_TRUE(list && list->isVisible()) << "the drop-down did not open";
  ASSERT_TRUE(QTest::qWaitFor([list] { return QApplication::activeWindow() == list; }));
  ctlOBList* rows = dropDownRows(list);
  ASSERT_TRUE(rows);
  QTest::keyClick(rows, Qt::Key_Home);
  for (int i = 1; i < index; ++i) QTest::keyClick(rows, Qt::Key_Down);
  QTest::keyClick(rows, Qt::Key_Return);
  ASSERT_FALSE(list->isVisible());
}

// Chooses the combo box's entry Text: F4 opens its drop-down, the keys take the entry.
inline void chooseComboItem(ctlOBCombo* combo, const QString& text) {
  ASSERT_TRUE(combo);
  int index = 0;
  for (int i = 1; i <= combo->ListCount() && index == 0; ++i)
    if (combo->Item(i) == text) index = i;
  ASSERT_GT(index, 0) << "no entry " << text.toStdString();
  combo->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([combo] { return combo->hasFocus() || combo->isAncestorOf(QApplication::focusWidget()); }));
  QWidget* target = QApplication::focusWidget();
  QTest::keyClick(target, Qt::Key_F4);
  pickDropDownRow(combo->comboList(), index);
}

}  // namespace testsupport
