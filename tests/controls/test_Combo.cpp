// The combo box: picking items by text, pick-only fields, colour marks, the input mask,
// typed characters through KeyPress, the "..." button, the date field with its picker,
// and the focused and unfocused looks.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "ComboWindow.h"
#include "DriveControls.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCombo.h"
#include "controls/frmComboList.h"
#include "controls/frmDTPicker.h"
#include "platform/Clock.h"
#include "shell/ui/modPopup.h"

namespace {

// Drives one ctlOBCombo in a window, through its setters and through simulated mouse and key
// events, and checks its text, its signals and single pixels of its drawn surface. The fixture
// adds a fixed clock and a tinted window to ComboWindowTest, whose second widget, other, serves to
// take the focus away. Several tests call DrawMe(false) after changing settings and before they
// look at or click the field, while a new text shows on the surface without that call. The date
// test works on the shared frmDTPicker, whose state carries over from one opening to the next.
class ComboTest : public ComboWindowTest {
 protected:
  void SetUp() override {
    platform::Clock::setNow(QDateTime(QDate(2025, 6, 18), QTime(10, 0)));
    // An unfocused field lets the window show through, so the window gets a colour that can't be
    // mistaken for the white of a focused field or the grey of a locked one.
    window.setPalette(QPalette(QColor(255, 250, 200)));
    window.setAutoFillBackground(true);
    ComboWindowTest::SetUp();
  }
  void TearDown() override {
    // Undone in reverse order: the base fixture is torn down while the clock still stands still.
    ComboWindowTest::TearDown();
    platform::Clock::reset();
  }
  void focusCombo() {
    combo->setFocus();
    // Focus handling and the redraw that follows may sit in the event queue, so it is emptied
    // before a test looks at the text box or the surface.
    QCoreApplication::processEvents();
  }
};

TEST_F(ComboTest, SelectedItemFollowsTheTextIgnoringCase) {
  combo->Add(QStringLiteral("Rot"), 1);
  combo->Add(QStringLiteral("rot"), 2);
  combo->Add(QStringLiteral("Blau"), 3, QStringLiteral("b"));
  EXPECT_EQ(combo->ListCount(), 3);
  EXPECT_EQ(combo->ItemStrData(3), QStringLiteral("b"));
  struct Row {
    const char* text;
    // Positions count from 1 and 0 means no match. "ROT" fits both "Rot" and "rot", and the first
    // entry wins, hence 1.
    int selected;
  } rows[] = {{"ROT", 1}, {"blau", 3}, {"Grün", 0}, {"", 0}};
  for (const Row& r : rows) {
    combo->setText(QString::fromUtf8(r.text));
    EXPECT_EQ(combo->SelectedItem(), r.selected) << r.text;
  }
  combo->setText(QStringLiteral("frei"));
  // Position 0 leaves free text alone, whereas 4, one past the three entries, empties the field.
  combo->setSelectedItem(0);
  EXPECT_EQ(combo->Text(), QStringLiteral("frei"));
  combo->setSelectedItem(3);
  EXPECT_EQ(combo->Text(), QStringLiteral("Blau"));
  combo->setSelectedItem(4);
  EXPECT_EQ(combo->Text(), QString());
  combo->Clear();
  EXPECT_EQ(combo->ListCount(), 0);
}

TEST_F(ComboTest, PickOnlyFieldOpensItsListAndTakesThePick) {
  combo->setEditable(false);
  combo->Add(QStringLiteral("Eins"));
  combo->Add(QStringLiteral("Zwei"));
  combo->DrawMe(false);
  QSignalSpy clicks(combo, &ctlOBCombo::Click);
  QSignalSpy changes(combo, &ctlOBCombo::Change);
  // The click lands on the field itself, not on its button: a pick-only field opens from anywhere
  // on it, and its text box stays hidden before and after the pick.
  QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
  ASSERT_NE(combo->comboList(), nullptr);
  EXPECT_TRUE(combo->comboList()->isVisible());
  EXPECT_FALSE(combo->txt()->isVisible());
  testsupport::clickListRow(testsupport::dropDownRows(combo->comboList()), 2);
  EXPECT_EQ(combo->Text(), QStringLiteral("Zwei"));
  EXPECT_EQ(clicks.count(), 1);
  // One pick raises Click and Change once each; a second Change would mean the text was set twice
  // on the way.
  EXPECT_EQ(changes.count(), 1);
  EXPECT_FALSE(combo->comboList()->isVisible());
  EXPECT_FALSE(combo->txt()->isVisible());
  // the space key opens it as well
  window.activateWindow();
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Space);
  EXPECT_TRUE(combo->comboList()->isVisible());
}

TEST_F(ComboTest, ColourItemShowsItsMarkAndShiftsTheText) {
  combo->setUseColors(true);
  // Red sits in the low byte of the colour value: 0xFF draws as (255, 0, 0) and 0xFF0000 as (0, 0,
  // 255).
  combo->Add(QStringLiteral("Rot"), 0xFF);
  combo->Add(QStringLiteral("Blau"), 0xFF0000);
  combo->DrawMe(false);
  // Taken while no entry is selected, to prove later that a text outside the list, "Grau", removes
  // the mark again.
  const QRgb before = combo->Surface().pixel(3, 10);
  combo->setText(QStringLiteral("Rot"));
  EXPECT_EQ(combo->SelectedColor(), 0xFF);
  EXPECT_EQ(combo->Surface().pixelColor(3, 10), QColor(255, 0, 0));
  combo->setText(QStringLiteral("Blau"));
  EXPECT_EQ(combo->Surface().pixelColor(3, 10), QColor(0, 0, 255));
  combo->setText(QStringLiteral("Grau"));
  EXPECT_EQ(combo->SelectedColor(), -1);
  EXPECT_EQ(combo->Surface().pixel(3, 10), before);
  // focused, the text box stands 5 pixels further right
  const int plain = (21 - QFontMetrics(combo->font()).height()) / 2;
  combo->setText(QStringLiteral("Rot"));
  focusCombo();
  EXPECT_EQ(combo->txt()->x(), plain + 5);
}

TEST_F(ComboTest, MaskSelectsPlaceholderRunsAndStepsOverSeparators) {
  combo->setHasList(false);
  combo->setFormularStyle(true);
  combo->setText(QStringLiteral("__.__.____"));
  focusCombo();
  QLineEdit* txt = combo->txt();
  ASSERT_TRUE(txt->isVisible());
  QTest::mouseClick(txt, Qt::LeftButton, Qt::NoModifier, QPoint(1, txt->height() / 2));
  QCoreApplication::processEvents();
  EXPECT_EQ(txt->selectionStart(), 0);
  EXPECT_EQ(txt->selectedText(), QStringLiteral("__"));
  QTest::keyClick(txt, Qt::Key_Right);
  // The first run covers positions 0 and 1 and the dot is at 2, so the next run starts at 3.
  EXPECT_EQ(txt->selectionStart(), 3);
  EXPECT_EQ(txt->selectedText(), QStringLiteral("__"));
  QTest::keyClick(txt, Qt::Key_Left);
  EXPECT_EQ(txt->selectionStart(), 0);
  EXPECT_EQ(txt->selectedText(), QStringLiteral("__"));

  // typing replaces the run; a typed separator steps over the mask's one
  QTest::keyClicks(txt, QStringLiteral("12."));
  EXPECT_EQ(combo->Text(), QStringLiteral("12.__.____"));
  EXPECT_EQ(txt->selectionStart(), 3);
  EXPECT_EQ(txt->selectedText(), QStringLiteral("__"));
  // "06" fills positions 3 and 4, the typed dot moves on to the year at 6, and "2025" fills it; no
  // dot is doubled.
  QTest::keyClicks(txt, QStringLiteral("06.2025"));
  EXPECT_EQ(combo->Text(), QStringLiteral("12.06.2025"));
}

TEST_F(ComboTest, KeyPressLetsTheOwnerChangeOrCancelCharacters) {
  combo->setHasList(false);
  // The character comes by reference, and the slot runs before the signal returns, so the field
  // sees the changed value. 0 drops the character: of "a1b2" the digits vanish, the a becomes A
  // and the b passes unchanged.
  QObject::connect(combo, &ctlOBCombo::KeyPress, combo, [](int& key) {
    if (key >= '0' && key <= '9') key = 0;
    if (key == 'a') key = 'A';
  });
  focusCombo();
  QTest::keyClicks(combo->txt(), QStringLiteral("a1b2"));
  EXPECT_EQ(combo->Text(), QStringLiteral("Ab"));
}

TEST_F(ComboTest, ThreeDotsButtonHandsTheClickToTheOwner) {
  combo->setHasList(false);
  combo->setHas3Dots(true);
  combo->DrawMe(false);
  QSignalSpy dots(combo, &ctlOBCombo::Click3Dots);
  ASSERT_TRUE(combo->btnList()->isVisible());
  EXPECT_EQ(combo->btnList()->Caption(), QStringLiteral("..."));
  // The button is a square as high as the field at its right end: 150 - 21 puts it at x = 129.
  EXPECT_EQ(combo->btnList()->geometry(), QRect(150 - 21, 0, 21, 21));
  QTest::mouseClick(combo->btnList(), Qt::LeftButton);
  EXPECT_EQ(dots.count(), 1);
  // Still null after the click: the button only raises Click3Dots and no drop-down is created.
  EXPECT_EQ(combo->comboList(), nullptr);
}

TEST_F(ComboTest, DateFieldOpensThePickerAndReportsThePickedDay) {
  combo->setIsDate(true);
  combo->DrawMe(false);
  QList<QDate> picked;
  bool preset = true;
  // The owner may fill in a date before the picker shows. The three values arrive as 0, and
  // leaving them so means no preset.
  QObject::connect(combo, &ctlOBCombo::BeforeDTPickerShow, combo, [&preset](int& d, int& m, int& y) {
    EXPECT_EQ(d + m + y, 0);
    if (preset) d = 24, m = 12, y = 2025;
  });
  QObject::connect(combo, &ctlOBCombo::AfterDTPickerShow, combo,
                   [&picked](int d, int m, int y) { picked << QDate(y, m, d); });
  frmDTPicker& picker = frmDTPicker::Shared();
  QTest::mouseClick(combo->btnList(), Qt::LeftButton);
  ASSERT_TRUE(picker.Loaded());
  EXPECT_EQ(picker.CurMonth(), 12);
  EXPECT_EQ(picker.SelDay(), 24);
  // 1 December 2025 is a Monday: row 2, column 1
  const QPoint cell = picker.cellOrigin(2, 1) + QPoint(5, 5);
  QTest::mouseClick(picker.picList(), Qt::LeftButton, Qt::NoModifier, cell);
  EXPECT_EQ(picked, QList<QDate>{QDate(2025, 12, 1)});
  EXPECT_FALSE(picker.Loaded());

  // without a preset the picker keeps what it showed
  preset = false;
  QTest::mouseClick(combo->btnList(), Qt::LeftButton);
  EXPECT_TRUE(picker.Loaded());
  // Day 1 and month 12 are left from the pick above, because the slot now leaves its values at 0.
  EXPECT_EQ(picker.SelDay(), 1);
  EXPECT_EQ(picker.CurMonth(), 12);
  // The picker is shared, so it is closed here and not left loaded for whoever opens it next.
  shell::ClosePopupForm(&picker);
}

TEST_F(ComboTest, FocusShowsTheTextBoxAndLosingItDrawsTheText) {
  combo->setHasList(false);
  combo->setText(QStringLiteral("Hallo"));
  other->setFocus();
  QCoreApplication::processEvents();
  combo->DrawMe(false);
  EXPECT_FALSE(combo->txt()->isVisible());
  // Four pixels from the right edge lies well past the short text, so this pixel shows the plain
  // background of the field.
  EXPECT_EQ(combo->Surface().pixelColor(combo->width() - 4, 10), QColor(255, 250, 200));  // window shows through
  EXPECT_EQ(combo->Surface().pixelColor(0, 10), ctlOBCombo::FrameBlue());
  focusCombo();
  EXPECT_TRUE(combo->Focused());
  EXPECT_TRUE(combo->txt()->isVisible());
  EXPECT_TRUE(combo->txt()->hasFocus());
  EXPECT_EQ(combo->Surface().pixelColor(combo->width() - 4, 10), QColor(Qt::white));
  other->setFocus();
  QCoreApplication::processEvents();
  EXPECT_FALSE(combo->Focused());
  EXPECT_FALSE(combo->txt()->isVisible());
  // locked: grey while focused
  combo->setLocked(true);
  focusCombo();
  EXPECT_TRUE(combo->txt()->isReadOnly());
  EXPECT_EQ(combo->Surface().pixelColor(combo->width() - 4, 10), ctlOBCombo::FieldGrey());
  // disabled: grey frame, not focused
  combo->setEnabled(false);
  EXPECT_FALSE(combo->Focused());
  EXPECT_EQ(combo->Surface().pixelColor(0, 10), QColor(0x80, 0x80, 0x80));
}

}  // namespace
