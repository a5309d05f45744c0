// The demo window's controls on a real X display with the keyboard and the wheel only:
// xdotool opens a drop-down with F4 and Space, picks with Down and Enter, cancels with
// Escape, scrolls a list with the wheel and turns the wheel over a closed combo box.
#include <gtest/gtest.h>

#include <QApplication>

#include "DemoOnScreen.h"
#include "DriveControls.h"
#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"
#include "controls/frmComboList.h"

namespace {

// Presses keys one after the other ("Down Down Escape").
bool key(const QString& keys) {
  return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} +
                 keys.split(QLatin1Char(' ')));
}

// Turns the wheel over a point of the screen: towards the user for positive notches.
bool wheelAt(QPoint global, int notches) {
  return clickAt(global, notches > 0 ? QStringLiteral("5") : QStringLiteral("4"), qAbs(notches));
}

class ControlsKeysScreen : public DemoOnScreen {
 protected:
  ControlsKeysScreen() : DemoOnScreen(true) {}
  ctlOBCombo* combo(const char* name) { return demo.findChild<ctlOBCombo*>(QString::fromLatin1(name)); }
};

TEST_F(ControlsKeysScreen, DropDownFromTheKeyboard) {
  ctlOBCombo* pick = combo("cmbPick");
  ASSERT_NE(pick, nullptr);
  ASSERT_EQ(pick->Text(), QStringLiteral("Wöchentlich"));
  pick->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return pick->hasFocus(); }, 2000));

  // (F4: the window manager here keeps Alt+Up and Alt+Down for switching desktops)
  ASSERT_TRUE(key(QStringLiteral("F4")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return pick->comboList() && pick->comboList()->isVisible(); }, 3000));
  frmComboList* list = pick->comboList();
  ASSERT_TRUE(QTest::qWaitFor([&] { return testsupport::dropDownRows(list)->hasFocus(); }, 3000));
  EXPECT_EQ(testsupport::dropDownRows(list)->HighlightedItem(), 2) << "the highlight starts on the field's value";
  ASSERT_TRUE(key(QStringLiteral("Down")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return testsupport::dropDownRows(list)->SelectedItem() == 3; }, 2000)) << testsupport::dropDownRows(list)->SelectedItem();
  ASSERT_TRUE(key(QStringLiteral("Return")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return pick->Text() == QStringLiteral("Monatlich"); }, 3000)) << pick->Text().toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 2000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &demo; }, 3000));

  // Escape closes the list and the field keeps its value; the field has the keyboard again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return pick->hasFocus(); }, 2000));
  ASSERT_TRUE(key(QStringLiteral("space")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible() && testsupport::dropDownRows(list)->hasFocus(); }, 3000));
  ASSERT_TRUE(key(QStringLiteral("Down Down Escape")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 3000));
  EXPECT_EQ(pick->Text(), QStringLiteral("Monatlich"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return pick->hasFocus(); }, 3000));
}

TEST_F(ControlsKeysScreen, WheelScrollsAListAndLeavesAClosedComboAlone) {
  ctlOBList* list = demo.lists().at(3);  // the long text-only list
  ASSERT_GT(list->ListHeight(), list->height());
  const int before = list->ListPos();
  ASSERT_TRUE(wheelAt(list->mapToGlobal(list->rect().center()), 2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->ListPos() > before; }, 3000));
  const int down = list->ListPos();
  ASSERT_TRUE(wheelAt(list->mapToGlobal(list->rect().center()), -1));
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->ListPos() < down; }, 3000));

  for (const char* name : {"cmbPick", "cmbList", "cmbColour"}) {
    ctlOBCombo* c = combo(name);
    const QString text = c->Text();
    ASSERT_TRUE(wheelAt(c->mapToGlobal(QPoint(20, c->height() / 2)), 3));
    ASSERT_TRUE(wheelAt(c->mapToGlobal(QPoint(20, c->height() / 2)), -3));
    QTest::qWait(200);
    EXPECT_EQ(c->Text(), text) << name;
    EXPECT_TRUE(!c->comboList() || !c->comboList()->isVisible()) << name;
  }
}

}  // namespace
