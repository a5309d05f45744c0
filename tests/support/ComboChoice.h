#pragma once
// Working a combo box as a user does with the keyboard: typing over its text, or choosing
// an entry (F4 opens its drop-down, the arrow keys move to the entry and Enter takes it).
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "controls/ctlOBCombo.h"
#include "controls/frmComboList.h"

namespace testsupport {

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
  frmComboList* list = combo->comboList();
  ASSERT_TRUE(list && list->isVisible()) << "the drop-down did not open";
  ASSERT_TRUE(QTest::qWaitFor([list] { return QApplication::activeWindow() == list; }));
  auto* rows = list->findChild<ctlOBList*>();
  ASSERT_TRUE(rows);
  QTest::keyClick(rows, Qt::Key_Home);
  for (int i = 1; i < index; ++i) QTest::keyClick(rows, Qt::Key_Down);
  QTest::keyClick(rows, Qt::Key_Return);
  ASSERT_FALSE(list->isVisible());
}

}  // namespace testsupport
