// The combo box from the keyboard and under the wheel: keys open the drop-down, the open
// drop-down moves, takes and cancels with the keys and scrolls with the wheel, and a
// closed field never changes its value on a wheel turn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "ComboWindow.h"
#include "DriveControls.h"
#include "controls/ctlOBCombo.h"
#include "controls/frmComboList.h"
#include "controls/frmDTPicker.h"
#include "shell/ui/modPopup.h"

namespace {

// Sends a wheel turn; true when the widget took it (an ignored one goes on to the window).
bool wheel(QWidget* w, int angle) {
  const QPointF at(10, 10);
  QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
  return e.isAccepted();
}

class ComboKeysTest : public ComboWindowTest {
 protected:
  void SetUp() override {
    for (const char* t : {"Eins", "Zwei", "Drei", "Vier"}) combo->Add(QString::fromUtf8(t));
    combo->setText(QStringLiteral("Eins"));
    ComboWindowTest::SetUp();
  }
  // The open drop-down, once it has the keyboard.
  frmComboList* openList() {
    frmComboList* list = combo->comboList();
    if (!list || !list->isVisible()) return nullptr;
    if (!QTest::qWaitFor([list] { return QApplication::activeWindow() == list; })) return nullptr;
    return list;
  }
};

}  // namespace

// Alt+Down and F4 open the list from the text box; F4, Alt+Up and Space from a pick-only
// field. The list takes the keyboard with its selection on the field's value.
TEST_F(ComboKeysTest, KeysOpenTheDropDown) {
  struct Case {
    bool editable;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
  } cases[] = {{true, Qt::Key_Down, Qt::AltModifier},
               {true, Qt::Key_F4, Qt::NoModifier},
               {false, Qt::Key_F4, Qt::NoModifier},
               {false, Qt::Key_Up, Qt::AltModifier},
               {false, Qt::Key_Space, Qt::NoModifier}};
  for (const Case& c : cases) {
    combo->setEditable(c.editable);
    combo->setText(QStringLiteral("Drei"));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    combo->setFocus();
    QWidget* target = c.editable ? static_cast<QWidget*>(combo->txt()) : combo;
    ASSERT_TRUE(target->hasFocus()) << c.key;
    QTest::keyClick(target, c.key, c.mods);
    frmComboList* list = openList();
    ASSERT_NE(list, nullptr) << "key " << c.key << " editable " << c.editable;
    EXPECT_TRUE(testsupport::dropDownRows(list)->hasFocus());
    EXPECT_EQ(testsupport::dropDownRows(list)->HighlightedItem(), 3);
    shell::ClosePopupForm(list);
  }
  combo->setEditable(true);
  window.activateWindow();
  other->setFocus();
  combo->setFocus();
  QTest::keyClick(combo->txt(), Qt::Key_Down);
  EXPECT_TRUE(!combo->comboList() || !combo->comboList()->isVisible()) << "Down alone does not open it";
}

// In the open list the keys move the selection; Enter takes it as a click does, Escape
// closes the list and the field keeps its value. Either way the field's window has the
// keyboard again.
TEST_F(ComboKeysTest, OpenListMovesTakesAndCancels) {
  struct Case {
    QList<Qt::Key> keys;
    const char* text;
    int clicks;
  } cases[] = {
      {{Qt::Key_Down, Qt::Key_Return}, "Zwei", 1},
      {{Qt::Key_End, Qt::Key_Enter}, "Vier", 1},
      {{Qt::Key_Up, Qt::Key_Return}, "Eins", 1},
      {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Escape}, "Eins", 0},
      {{Qt::Key_Escape}, "Eins", 0},
  };
  for (const Case& c : cases) {
    combo->setText(QStringLiteral("Eins"));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    combo->setFocus();
    QSignalSpy clicks(combo, &ctlOBCombo::Click);
    QTest::keyClick(combo->txt(), Qt::Key_F4);
    frmComboList* list = openList();
    ASSERT_NE(list, nullptr);
    for (Qt::Key k : c.keys) QTest::keyClick(testsupport::dropDownRows(list), k);
    EXPECT_FALSE(list->isVisible()) << c.text;
    EXPECT_EQ(combo->Text(), QString::fromUtf8(c.text));
    EXPECT_EQ(clicks.count(), c.clicks) << c.text;
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << "the field's window has the keyboard again";
  }
}

// F1 reaches the help of the field's window, from the field and from its open list or
// date picker.
TEST_F(ComboKeysTest, HelpKeyReachesTheWindow) {
  other->setFocus();
  combo->setFocus();
  QTest::keyClick(combo->txt(), Qt::Key_F1);
  EXPECT_EQ(window.helpKeys, 1);
  QTest::keyClick(combo->txt(), Qt::Key_F4);
  frmComboList* list = openList();
  ASSERT_NE(list, nullptr);
  QTest::keyClick(testsupport::dropDownRows(list), Qt::Key_F1);
  EXPECT_EQ(window.helpKeys, 2);
  shell::ClosePopupForm(list);

  combo->setIsDate(true);
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  other->setFocus();
  combo->setFocus();
  QTest::keyClick(combo->txt(), Qt::Key_F4);
  frmDTPicker& picker = frmDTPicker::Shared();
  ASSERT_TRUE(picker.isVisible());
  QTest::keyClick(&picker, Qt::Key_F1);
  EXPECT_EQ(window.helpKeys, 3);
  QTest::keyClick(&picker, Qt::Key_Escape);
  EXPECT_FALSE(picker.isVisible());
}

// The wheel scrolls an open list; over a closed field, whatever kind, it changes nothing
// and goes on to the window.
TEST_F(ComboKeysTest, WheelScrollsTheOpenListAndPassesAClosedField) {
  for (int i = 5; i <= 40; ++i) combo->Add(QStringLiteral("Wahl %1").arg(i));
  struct Case {
    bool editable;
    bool focused;
    bool date;
  } cases[] = {{true, false, false}, {true, true, false}, {false, false, false}, {false, true, false},
               {true, true, true}};
  for (const Case& c : cases) {
    combo->setEditable(c.editable);
    combo->setIsDate(c.date);
    combo->setText(QStringLiteral("Zwei"));
    if (c.focused)
      combo->setFocus();
    else
      other->setFocus();
    combo->DrawMe(false);
    QSignalSpy changes(combo, &ctlOBCombo::Change);
    for (QWidget* w : {static_cast<QWidget*>(combo), static_cast<QWidget*>(combo->txt())}) {
      if (!w->isVisible()) continue;
      EXPECT_FALSE(wheel(w, -120)) << "the window behind gets the wheel";
      EXPECT_FALSE(wheel(w, 120));
    }
    EXPECT_EQ(combo->Text(), QStringLiteral("Zwei"));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(!combo->comboList() || !combo->comboList()->isVisible());
    EXPECT_FALSE(frmDTPicker::Shared().isVisible());
  }

  combo->setIsDate(false);
  combo->setEditable(true);
  other->setFocus();
  combo->setFocus();
  QTest::keyClick(combo->txt(), Qt::Key_F4);
  frmComboList* list = openList();
  ASSERT_NE(list, nullptr);
  const int before = testsupport::dropDownRows(list)->ListPos();
  wheel(testsupport::dropDownRows(list), -120);
  EXPECT_GT(testsupport::dropDownRows(list)->ListPos(), before);
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(combo->Text(), QStringLiteral("Zwei"));
}

// Tab and Shift+Tab pass the field in one step each way: the field and its text box are
// one stop, whichever way the user goes.
TEST(ComboTabOrder, TabAndShiftTabPassTheFieldInOneStep) {
  QWidget window;
  auto* before = new QLineEdit(&window);
  auto* combo = new ctlOBCombo(&window);
  auto* after = new QLineEdit(&window);
  before->setGeometry(10, 10, 100, 20);
  combo->setGeometry(10, 40, 150, 21);
  after->setGeometry(10, 80, 100, 20);
  window.resize(300, 200);
  testsupport::showActive(&window);
  const auto press = [](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, mods);
    QApplication::processEvents();
  };
  const auto inCombo = [combo] { return combo->isAncestorOf(QApplication::focusWidget()); };
  before->setFocus();
  press(Qt::Key_Tab);
  EXPECT_TRUE(inCombo());
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), after);
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(inCombo());
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), before) << "Shift+Tab stopped on the field itself";
}
