#pragma once
// A shown, active window with one combo box at (20, 20) and a line edit below it to hand
// the keyboard to; an open drop-down or picker is closed after each test. The window counts
// the F1 presses that reach it (its help key).
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "controls/ctlOBCombo.h"
#include "shell/ui/modPopup.h"

class HelpWindow : public QWidget {
 public:
  int helpKeys = 0;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_F1) ++helpKeys;
    QWidget::keyPressEvent(e);
  }
};

class ComboWindowTest : public ::testing::Test {
 protected:
  ComboWindowTest() : combo(new ctlOBCombo(&window)), other(new QLineEdit(&window)) {
    window.resize(300, 200);
    combo->setGeometry(20, 20, 150, 21);
    other->setGeometry(20, 100, 100, 20);
  }
  void SetUp() override {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void TearDown() override {
    if (QWidget* open = shell::FreeBubbleFrm()) shell::ClosePopupForm(open);
  }
  HelpWindow window;
  ctlOBCombo* combo;
  QLineEdit* other;
};
