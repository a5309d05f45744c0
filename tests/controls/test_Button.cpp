// The skinned push button: its looks from the host window's strip, mouse and keys, icon
// and caption placement, the green flash, default and cancel roles.
#include <gtest/gtest.h>

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "controls/ListIcons.h"
#include "controls/ctlButton.h"
#include "shell/ui/frmEmpty.h"

namespace {

// One colour per skin cell: hover, pressed, focused/default, normal, hover while focused.
const QRgb kCell[5] = {qRgb(150, 200, 255), qRgb(0, 0, 120), qRgb(210, 210, 210), qRgb(240, 240, 240),
                       qRgb(120, 170, 255)};
// Differs from all five cell colours, so a pixel of it proves that no cell was drawn there.
const QRgb kContainer = qRgb(255, 250, 200);

// Two buttons in an active window, drawn from a strip of plain colours, so that one pixel tells
// which cell was used. The second button mainly takes the focus away from the first.
class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Five cells of 30 pixels stand one below the other: cell 3, the normal look, fills rows 90 to
    // 119.
    QImage strip(76, 150, QImage::Format_RGB32);
    for (int c = 0; c < 5; ++c) {
      QPainter p(&strip);
      p.fillRect(0, c * 30, 76, 30, QColor(kCell[c]));
    }
    // The strip belongs to an instance shared beyond this test, so the old one is kept here and
    // put back in TearDown.
    savedStrip = shell::frmEmpty::instance().picButtons();
    shell::frmEmpty::instance().setPicButtons(strip);
    window.setPalette(QPalette(QColor(kContainer)));
    window.setAutoFillBackground(true);
    window.resize(300, 100);
    button = new ctlButton(&window);
    button->setGeometry(20, 20, 81, 24);
    other = new ctlButton(&window);
    other->setGeometry(120, 20, 81, 24);
    window.show();
    window.activateWindow();
    // Keyboard focus takes effect only in an active window, and many of the looks depend on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void TearDown() override { shell::frmEmpty::instance().setPicButtons(savedStrip); }

  // Redraws first, so the pixel reflects the states just set. Row 12 is the middle of the 24 pixel
  // high button.
  QRgb centre() {
    button->Draw();
    return button->Surface().pixel(3, 12);  // left of any caption
  }

  QImage savedStrip;
  QWidget window;
  ctlButton* button;
  ctlButton* other;
};

// Each row sets a mix of states and names the one colour that must win. Pressed beats hover and
// default (third row), hover with default has a cell of its own (sixth row), and a plain button
// shows the container until the pointer is over it (seventh and eighth rows).
TEST_F(ButtonTest, LookFollowsTheFirstStateThatApplies) {
  struct Row {
    const char* caption;
    bool down, dad, hover, focus, plain;
    QRgb look;
  } rows[] = {
      {"OK", false, false, false, false, false, kCell[3]},
      {"OK", false, false, true, false, false, kCell[0]},
      {"OK", true, true, true, false, false, kCell[1]},
      {"OK", false, true, false, false, false, kCell[2]},
      {"OK", false, false, false, true, false, kCell[2]},
      {"OK", false, true, true, false, false, kCell[4]},
      {"OK", false, false, false, false, true, kContainer},
      {"OK", false, false, true, false, true, kCell[0]},
      {"\\L", false, true, false, true, false, kCell[3]},  // glyphs never show focus or default
      {"\\L", false, true, true, false, false, kCell[0]},
      {"\\l", false, true, false, false, false, kCell[2]},  // not a glyph code: plain text
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.caption << " down " << r.down << " dad " << r.dad << " hover " << r.hover
                                      << " focus " << r.focus << " plain " << r.plain);
    button->setCaption(QString::fromUtf8(r.caption));
    button->setDown(r.down);
    button->setDaD(r.dad);
    button->setPlain(r.plain);
    // The same button serves all rows, so a row without focus must hand it to the other button, or
    // the focus of an earlier row would remain.
    if (r.focus)
      button->setFocus();
    else
      other->setFocus();
    if (r.hover)
      QTest::mouseMove(button, QPoint(40, 12));
    else
      QTest::mouseMove(&window, QPoint(290, 90));
    QCoreApplication::sendEvent(button, new QEvent(r.hover ? QEvent::Enter : QEvent::Leave));
    EXPECT_EQ(centre(), r.look);
  }
}

// The button with the keyboard shows a dotted frame, so that it stands out from the
// default button; glyph buttons too.
TEST_F(ButtonTest, FocusShowsADottedFrame) {
  // Counts the pixels of row 3 that have the frame's colour; each match adds 1. It reads the
  // surface as last drawn, so the focus change itself must have caused the redraw.
  auto dots = [this] {
    int n = 0;
    for (int x = 0; x < button->width(); ++x) n += button->Surface().pixel(x, 3) == ctlButton::FocusFrame().rgb();
    return n;
  };
  for (const char* caption : {"OK", "\\C"}) {
    button->setCaption(QString::fromUtf8(caption));
    other->setFocus();
    // Makes the other button the default one, so the last check can tell the default look from the
    // focus look.
    other->setDaD(true);
    EXPECT_EQ(dots(), 0) << caption;
    button->setFocus(Qt::TabFocusReason);
    // The line is dotted, so only part of the row matches: at a width of 81 at least 20 pixels
    // must.
    EXPECT_GE(dots(), button->width() / 4) << caption;
    // Brings the other button's surface up to date before its dots are counted.
    other->Draw();
    int otherDots = 0;
    for (int x = 0; x < other->width(); ++x) otherDots += other->Surface().pixel(x, 3) == ctlButton::FocusFrame().rgb();
    EXPECT_EQ(otherDots, 0) << "the default button without the keyboard has no frame";
  }
}

TEST_F(ButtonTest, PressLeaveAndComeBack) {
  QSignalSpy clicks(button, &ctlButton::Click), downs(button, &ctlButton::ClickDown);
  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(button->Down());
  EXPECT_EQ(downs.count(), 1);
  // A move with the left button still held: no button changed, but Left is in the pressed set. x =
  // 200 lies well outside the 81 pixel wide button.
  QMouseEvent out(QEvent::MouseMove, QPointF(200, 10), button->mapToGlobal(QPointF(200, 10)), Qt::NoButton,
                  Qt::LeftButton, {});
  QCoreApplication::sendEvent(button, &out);
  EXPECT_FALSE(button->Down()) << "left with the button held";
  // The release still goes to the button, as the mouse stays grabbed during a press, but at a
  // point outside it.
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(200, 10));
  EXPECT_EQ(clicks.count(), 0) << "released outside";

  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
  QCoreApplication::sendEvent(button, &out);
  QMouseEvent back(QEvent::MouseMove, QPointF(12, 10), button->mapToGlobal(QPointF(12, 10)), Qt::NoButton,
                   Qt::LeftButton, {});
  // Coming back restores the pressed look without a new ClickDown, which is why downs ends at 2
  // for the two presses.
  QCoreApplication::sendEvent(button, &back);
  EXPECT_TRUE(button->Down()) << "the pressed look comes back";
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(12, 10));
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(downs.count(), 2);

  // Both counts stay where the left button left them.
  QTest::mouseClick(button, Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_EQ(clicks.count(), 1) << "the right button raises nothing";
  EXPECT_EQ(downs.count(), 2);
  EXPECT_TRUE(button->MouseOver()) << "but shows the hover look";
}

TEST_F(ButtonTest, KeysOnTheFocusedButton) {
  QSignalSpy clicks(button, &ctlButton::Click), downs(button, &ctlButton::ClickDown);
  button->setFocus();
  QTest::keyPress(button, Qt::Key_Return);
  // A second press without a release in between stands for a held key.
  QTest::keyPress(button, Qt::Key_Return, {}, -1);
  EXPECT_EQ(clicks.count(), 2) << "Enter clicks at every repeat";

  // The last argument marks the event as an auto-repeat.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, {}, QString(" "), true);
  QTest::keyPress(button, Qt::Key_Space);
  QCoreApplication::sendEvent(button, &repeat);
  EXPECT_EQ(downs.count(), 2);
  EXPECT_TRUE(button->Down());
  QTest::keyRelease(button, Qt::Key_Space);
  // The spies keep running totals: 2 clicks from Enter, and one more for the whole press, repeat
  // and release of Space.
  EXPECT_EQ(clicks.count(), 3) << "one click at the release";
  EXPECT_FALSE(button->Down());

  // Focus lost while Space is held: the pressed look goes, no click follows.
  QTest::keyPress(button, Qt::Key_Space);
  // Moving the focus must drop the pressed state. Otherwise the release sent to the button below
  // would count as a click.
  other->setFocus();
  EXPECT_FALSE(button->Down());
  QTest::keyRelease(button, Qt::Key_Space);
  EXPECT_EQ(clicks.count(), 3);
}

TEST_F(ButtonTest, DefaultAndCancelTakeEnterAndEscapeOfTheWindow) {
  QSignalSpy defaults(button, &ctlButton::Click), cancels(other, &ctlButton::Click);
  button->setDefault(true);
  other->setCancel(true);
  // A bare widget does not handle Enter or Escape, so both keys travel up to the window, where the
  // default and cancel roles pick them up.
  QWidget* field = new QWidget(&window);
  field->setFocusPolicy(Qt::StrongFocus);
  // The window is already visible, so the new child must be shown before it can take the focus.
  field->show();
  field->setFocus();
  QTest::keyClick(field, Qt::Key_Return);
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_EQ(defaults.count(), 1);
  EXPECT_EQ(cancels.count(), 1);
  EXPECT_TRUE(button->DaD());
}

TEST_F(ButtonTest, IconAndCaptionAreCentredTogether) {
  QPixmap red(16, 16);
  red.fill(Qt::red);
  button->resize(100, 30);
  button->setIcon(controls::registerListIcon(red));
  button->setCaption(QString());
  // The 16 pixel icon starts at x = 50 - 8 = 42 and y = 15 - 8 = 7. The check one pixel further
  // left shows that it starts exactly there and is not just somewhere near.
  EXPECT_EQ(button->Surface().pixel(100 / 2 - 8, 30 / 2 - 8), qRgb(255, 0, 0)) << "alone: centred";
  EXPECT_NE(button->Surface().pixel(100 / 2 - 9, 30 / 2 - 8), qRgb(255, 0, 0));
  button->setDown(true);
  button->Draw();
  EXPECT_EQ(button->Surface().pixel(100 / 2 - 7, 30 / 2 - 7), qRgb(255, 0, 0)) << "pressed: one pixel right and down";
  EXPECT_NE(button->Surface().pixel(100 / 2 - 8, 30 / 2 - 8), qRgb(255, 0, 0));

  button->setDown(false);
  button->setCaption(QStringLiteral("Mehr..."));
  // Measured with the button's own font, so the expected position holds whatever font the system
  // supplies.
  const int w = QFontMetrics(button->font()).horizontalAdvance(QStringLiteral("Mehr..."));
  // Icon and caption are centred as one block of 20 + w pixels, and the text starts 20 pixels into
  // it. With w = 40 the block starts at 20 and the text at 40.
  const int textX = (100 - 20 - w) / 2 + 20;
  EXPECT_EQ(button->Surface().pixel(textX - 20, 7), qRgb(255, 0, 0)) << "the icon 20 pixels left of the text";
  EXPECT_NE(button->Surface().pixel(textX - 21, 7), qRgb(255, 0, 0));
}

TEST_F(ButtonTest, DisabledTextIsGreyAndTakesNoInput) {
  QSignalSpy clicks(button, &ctlButton::Click);
  button->resize(81, 24);
  button->setCaption(QStringLiteral("WWW"));
  button->setEnabled(false);
  // Where the letters fall depends on the font, so the whole surface is searched: pure grey must
  // occur somewhere and pure black nowhere.
  bool grey = false, black = false;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 81; ++x) {
      grey |= button->Surface().pixel(x, y) == qRgb(128, 128, 128);
      black |= button->Surface().pixel(x, y) == qRgb(0, 0, 0);
    }
  EXPECT_TRUE(grey);
  EXPECT_FALSE(black);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ButtonTest, FlashGreenLastsAMoment) {
  button->setCaption(QStringLiteral("OK"));
  const QRgb normal = centre();
  button->FlashGreen();
  const QRgb flashed = button->Surface().pixel(3, 12);
  // The flash lays green over the look with a weight of 55 in 255. A channel of 240 becomes (48000
  // + 14025) / 255 = 243 in green and 48000 / 255 = 188 in red, both rounded down.
  EXPECT_EQ(qGreen(flashed), (qGreen(normal) * 200 + 255 * 55) / 255);
  EXPECT_EQ(qRed(flashed), qRed(normal) * 200 / 255);
  (void)QTest::qWaitFor([&] { return button->Surface().pixel(3, 12) == normal; }, 1000);
  // Repeats the condition after the wait, so a flash that never ends fails here with both colours
  // shown.
  EXPECT_EQ(button->Surface().pixel(3, 12), normal);
}

TEST_F(ButtonTest, EllipsisKeepsTheSystemFontUntilReset) {
  button->setCaption(QStringLiteral("..."));
  EXPECT_EQ(button->FontName(), "System");
  button->setCaption(QStringLiteral("OK"));
  // The caption alone does not bring the old font back: the choice made for "..." lasts until
  // ResetFont.
  EXPECT_EQ(button->FontName(), "System");
  button->ResetFont();
  button->setCaption(QStringLiteral("\\C"));
  // A glyph caption chooses its own font, here after a reset, and the next ResetFont undoes that
  // choice too.
  EXPECT_EQ(button->FontName(), "Marlett");
  button->ResetFont();
  EXPECT_EQ(button->FontName(), "MS Sans Serif");
}

}  // namespace
