// The owner-drawn check and option box: Click on every assignment, mouse and Space, and
// its looks over the container's background.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "controls/ctlButton.h"
#include "controls/ctlOBCheckBox.h"

namespace {

// An unusual colour, so that a pixel of it can only come from the window's background.
const QRgb kContainer = qRgb(255, 250, 200);

// One box in an active window, with a neighbour that holds the focus, so each test starts with the
// box unfocused.
class CheckBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.setPalette(QPalette(QColor(kContainer)));
    window.setAutoFillBackground(true);
    window.resize(300, 100);
    box = new ctlOBCheckBox(&window);
    box->setGeometry(20, 20, 200, 17);
    box->setCaption(QStringLiteral("Hinweis nicht erneut anzeigen"));
    elsewhere = new QWidget(&window);
    elsewhere->setFocusPolicy(Qt::StrongFocus);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Comes after the activation, which may itself give the focus to a child.
    elsewhere->setFocus();
  }
  // Reads the middle of the box from the surface as last drawn; with a mark set, this pixel may
  // belong to the mark.
  QRgb face() { return box->Surface().pixel(box->BoxRect().center()); }
  // Half way down the left edge, clear of the corners.
  QRgb frame() { return box->Surface().pixel(box->BoxRect().left(), box->BoxRect().center().y()); }

  QWidget window;
  ctlOBCheckBox* box;
  QWidget* elsewhere;
};

TEST_F(CheckBoxTest, EveryAssignmentRaisesClick) {
  QSignalSpy clicks(box, &ctlOBCheckBox::Click);
  box->setChecked(false);
  box->setChecked(false);
  box->setChecked(true);
  // Only the third call changes the value, yet all three count, so a handler must not take Click
  // as proof of a change.
  EXPECT_EQ(clicks.count(), 3);
}

TEST_F(CheckBoxTest, MouseAndSpaceOnCheckAndOptionBoxes) {
  QSignalSpy clicks(box, &ctlOBCheckBox::Click);
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 8));
  EXPECT_TRUE(box->Checked());
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 8));
  EXPECT_FALSE(box->Checked());
  QTest::mouseClick(box, Qt::RightButton, {}, QPoint(5, 8));
  EXPECT_FALSE(box->Checked()) << "only the left button";
  // One for each of the two left clicks; the right click adds none.
  EXPECT_EQ(clicks.count(), 2);

  box->setOptionBox(true);
  box->setChecked(true);
  // Drops the Click raised by the assignment above, so that the counts below come from mouse and
  // keys alone.
  clicks.clear();
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 8));
  EXPECT_TRUE(box->Checked()) << "a checked option box stays checked";
  // The value stays the same, but the click is still reported.
  EXPECT_EQ(clicks.count(), 1);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Space);
  EXPECT_TRUE(box->Checked()) << "Space on a chosen option box keeps it chosen, as a click does";
  EXPECT_EQ(clicks.count(), 2);
  box->setChecked(false);
  QTest::keyClick(box, Qt::Key_Space);
  EXPECT_TRUE(box->Checked()) << "Space chooses an option box";

  box->setOptionBox(false);
  QTest::keyClick(box, Qt::Key_Space);
  EXPECT_FALSE(box->Checked()) << "Space flips a check box";
  QTest::keyClick(box, Qt::Key_Space);
  EXPECT_TRUE(box->Checked());
}

TEST_F(CheckBoxTest, PressingOutsideChangesNothing) {
  QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 8));
  EXPECT_TRUE(box->Pressed());
  EXPECT_EQ(face(), ctlOBCheckBox::PressedFace().rgb());
  // A move with the left button held, to x = 250, outside the 200 pixel wide box.
  QMouseEvent out(QEvent::MouseMove, QPointF(250, 8), box->mapToGlobal(QPointF(250, 8)), Qt::NoButton,
                  Qt::LeftButton, {});
  QCoreApplication::sendEvent(box, &out);
  EXPECT_FALSE(box->Pressed());
  QMouseEvent in(QEvent::MouseMove, QPointF(5, 8), box->mapToGlobal(QPointF(5, 8)), Qt::NoButton, Qt::LeftButton, {});
  QCoreApplication::sendEvent(box, &in);
  EXPECT_TRUE(box->Pressed()) << "back inside: pressed again";
  // Leaves once more, so that the release comes while the box is not pressed and the value stays
  // as it was.
  QCoreApplication::sendEvent(box, &out);
  QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(250, 8));
  EXPECT_FALSE(box->Checked());
  EXPECT_FALSE(box->Pressed());
}

TEST_F(CheckBoxTest, LooksOverTheContainer) {
  box->Draw();
  EXPECT_EQ(face(), kContainer) << "unfocused: the background shows through the box";
  EXPECT_EQ(frame(), ctlOBCheckBox::Frame().rgb());
  box->setFocus();
  EXPECT_EQ(face(), ctlOBCheckBox::FocusFace().rgb());
  // Checked before it is disabled, so that there is a mark as well as a caption to turn grey.
  box->setChecked(true);
  box->setEnabled(false);
  EXPECT_EQ(frame(), ctlOBCheckBox::Grey().rgb());
  bool black = false;
  for (int y = 0; y < box->height(); ++y)
    for (int x = 0; x < box->width(); ++x) black |= box->Surface().pixel(x, y) == qRgb(0, 0, 0);
  EXPECT_FALSE(black) << "mark and caption are grey too";
}

// On the white bubble the white face of a focused box does not show: the dotted frame
// round the caption (or round the box without one) does.
TEST_F(CheckBoxTest, FocusShowsOnAWhiteBubble) {
  // Background and focused face now look alike, so the colour of the face can no longer tell the
  // two states apart.
  window.setPalette(QPalette(QColor(Qt::white)));
  for (const char* caption : {"Hinweis nicht erneut anzeigen", ""}) {
    box->setCaption(QString::fromUtf8(caption));
    elsewhere->setFocus();
    box->Draw();
    // Keeps the unfocused picture as a value of its own; later drawing does not alter it.
    const QImage without = box->Surface();
    box->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(box->HasFocus());
    const QImage with = box->Surface();
    EXPECT_NE(with, without) << "caption \"" << caption << "\"";
    const QRect r = box->FocusRect();
    int dots = 0;
    for (int x = r.left(); x <= r.right(); ++x) dots += with.pixel(x, r.top()) == ctlButton::FocusFrame().rgb();
    // Dots leave gaps, so a quarter of the width is enough: a frame 100 pixels wide needs 25
    // matches.
    EXPECT_GE(dots, r.width() / 4) << "a dotted line along the frame's top";
    if (*caption) {
      // Only with a caption must the frame reach beyond the box; without one it goes round the box
      // itself.
      EXPECT_GT(r.width(), box->BoxRect().width()) << "round the caption";
    }
  }
  box->setEnabled(false);
  // Qt gives no focus to a disabled widget, so this call must not bring the frame back.
  box->setFocus();
  const QRect r = box->FocusRect();
  // The caption is still empty from the last pass, so this is the frame round the box, and its top
  // row must hold no dot at all.
  for (int x = r.left(); x <= r.right(); ++x) EXPECT_NE(box->Surface().pixel(x, r.top()), ctlButton::FocusFrame().rgb());
}

}  // namespace
