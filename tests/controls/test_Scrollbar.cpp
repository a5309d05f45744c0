// The skinned scroll bar: layout of arrows, track and thumb; clamping and the Change
// report; arrow auto-repeat; page steps towards the held point; thumb dragging.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWheelEvent>
#include <QPainter>
#include <QTest>

#include "controls/NewScrollbar.h"
#include "shell/ui/frmEmpty.h"

namespace {

struct Changes {
  QList<bool> firstSteps;
  QList<int> values;
  int scrolls = 0;
  void watch(NewScrollbar* bar) {
    QObject::connect(bar, &NewScrollbar::Change, bar, [this, bar](bool first) {
      firstSteps << first;
      values << bar->Value();
    });
    QObject::connect(bar, &NewScrollbar::Scroll, bar, [this] { ++scrolls; });
  }
};

class ScrollbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(400, 300);
    bar = new NewScrollbar(&window);
    window.show();  // sizes reach a shown control at once
  }
  NewScrollbar* horizontal(int length, int thickness) {
    bar->setOrientation(1);
    bar->setGeometry(10, 10, length, thickness);
    return bar;
  }
  QWidget window;
  NewScrollbar* bar;
};

TEST_F(ScrollbarTest, ArrowsTrackAndThumbAreLaidOutAlongTheBar) {
  struct Row {
    int orientation, length, thickness;
    int arrow0, arrow1, track;
  } rows[] = {
      {1, 100, 17, 18, 18, 64},  // arrows are one pixel longer than the bar is thick
      {1, 30, 17, 15, 15, 0},    // too short for two whole arrows: no track
      {1, 31, 17, 16, 15, 0},    // the first arrow gets the larger half
      {0, 100, 17, 18, 18, 64},  // vertical the same way down
      {1, 50, 17, 18, 18, 0},    // a 14-pixel track is blanked
      {1, 51, 17, 18, 18, 15},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "orientation " << r.orientation << " length " << r.length);
    bar->setOrientation(r.orientation);
    if (r.orientation == 1)
      bar->setGeometry(0, 0, r.length, r.thickness);
    else
      bar->setGeometry(0, 0, r.thickness, r.length);
    const bool h = r.orientation == 1;
    EXPECT_EQ(h ? bar->Pfeil(0).width() : bar->Pfeil(0).height(), r.arrow0);
    EXPECT_EQ(h ? bar->Pfeil(1).width() : bar->Pfeil(1).height(), r.arrow1);
    EXPECT_EQ(bar->TrackLen(), r.track);
    EXPECT_EQ(bar->ThumbVisible(), r.track > 0);
  }
}

TEST_F(ScrollbarTest, ThumbLengthFollowsTheVisibleShareAndNeverDropsBelow14) {
  horizontal(136, 17);  // 100-pixel track
  struct Row {
    int min, max, large, value;
    int size, pos;
  } rows[] = {
      {0, 100, 100, 0, 50, 0},   // half of all is visible
      {0, 100, 100, 100, 50, 50},
      {0, 100, 100, 50, 50, 25},
      {0, 1000, 1, 500, 14, 43},  // a tiny share still gives a 14-pixel thumb
      {5, 5, 1, 5, 100, 0},       // Max = Min: the thumb fills the track
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.min << ".." << r.max << " page " << r.large << " value " << r.value);
    bar->setLargeChange(r.large);
    bar->setMin(r.min);
    bar->setMax(r.max);
    bar->setValue(r.value);
    EXPECT_EQ(bar->ThumbSize(), r.size);
    EXPECT_EQ(bar->ThumbPos(), r.pos);
    EXPECT_EQ(bar->MoveBar().left(), 18 + r.pos);
  }
}

TEST_F(ScrollbarTest, SettingValuesClampsAndReportsOnlyRealChanges) {
  horizontal(136, 17);
  Changes c;
  c.watch(bar);
  bar->setValue(150);  // above Max
  EXPECT_EQ(bar->Value(), 100);
  bar->setValue(100);  // same value again: no report
  bar->setValue(-5);
  EXPECT_EQ(bar->Value(), 0);
  EXPECT_EQ(c.values, (QList<int>{100, 0}));
  EXPECT_EQ(c.firstSteps, (QList<bool>{false, false}));

  bar->setMax(-10);  // below Min: repaired to Min, the value stays inside
  EXPECT_EQ(bar->Max(), 0);
  EXPECT_EQ(bar->Value(), 0);

  // LargeChange 0 switches the recalculation off: nothing clamped, nothing reported.
  bar->setLargeChange(0);
  bar->setValue(500);
  EXPECT_EQ(bar->Value(), 500);
  EXPECT_EQ(c.values.size(), 2);

  // Enabled is only stored.
  bar->setLargeChange(10);
  bar->setMax(100);
  bar->setValue(50);
  bar->setEnabledValue(false);
  const int before = bar->Value();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->Pfeil(0).center());
  EXPECT_EQ(bar->Value(), before - 1);
}

TEST_F(ScrollbarTest, ArrowPressStepsAtOnceThenRepeatsUntilTheEnd) {
  horizontal(136, 17);
  bar->setMax(20);
  bar->setValue(10);
  Changes c;
  c.watch(bar);
  window.show();
  QElapsedTimer pressed;
  pressed.start();
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, bar->Pfeil(1).center());
  EXPECT_EQ(c.firstSteps, QList<bool>{true});
  EXPECT_EQ(bar->Value(), 11);
  QTest::qWait(100);
  if (pressed.elapsed() < 190) {
    EXPECT_EQ(c.values.size(), 1);  // within the 200 ms delay nothing repeats
  }
  (void)QTest::qWaitFor([&] { return bar->Value() == 20; }, 2000);
  EXPECT_EQ(bar->Value(), 20);
  QTest::qWait(100);  // at Max no further reports
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, bar->Pfeil(1).center());
  EXPECT_EQ(c.values.size(), 10);
  EXPECT_EQ(c.values.last(), 20);
  for (int i = 1; i < c.firstSteps.size(); ++i) EXPECT_FALSE(c.firstSteps[i]);
}

TEST_F(ScrollbarTest, HoldingTheTrackPagesTowardsThePointAndNeverReverses) {
  horizontal(136, 17);  // track 18..117
  bar->setMax(90);
  bar->setLargeChange(10);  // thumb 10/100 of the track: 14 pixels
  Changes c;
  c.watch(bar);
  window.show();
  const QPoint held(100, 8);
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, held);
  EXPECT_EQ(bar->Value(), 10);
  EXPECT_EQ(c.firstSteps, QList<bool>{true});
  // Pages on until the thumb reaches the held point, then stops.
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar->MoveBar().right() + 1 > held.x(); }, 2000));
  QTest::qWait(100);
  const int stopped = bar->Value();
  EXPECT_LT(stopped, 90);
  EXPECT_GE(bar->MoveBar().left() + bar->MoveBar().width(), held.x());
  // Moving the pointer to the other side of the thumb does not page back.
  QMouseEvent move(QEvent::MouseMove, QPointF(25, 8), bar->mapToGlobal(QPointF(25, 8)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &move);
  QTest::qWait(150);
  EXPECT_EQ(bar->Value(), stopped);
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(25, 8));
}

TEST_F(ScrollbarTest, DraggingTheThumbScrollsAndReportsOneChangeAtTheRelease) {
  horizontal(136, 17);  // track 100 pixels
  bar->setMax(100);
  bar->setLargeChange(100);  // thumb 50 pixels, 50 pixels of play
  Changes c;
  c.watch(bar);
  window.show();
  const QPoint grab(18 + 10, 8);
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, grab);
  for (int dx : {5, 10, 25}) {
    QMouseEvent move(QEvent::MouseMove, QPointF(grab.x() + dx, 8), bar->mapToGlobal(QPointF(grab.x() + dx, 8)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &move);
  }
  EXPECT_EQ(c.scrolls, 3);
  EXPECT_EQ(bar->Value(), 50);  // 25 of 50 pixels
  EXPECT_TRUE(c.values.isEmpty());
  // Beyond the end of the track the thumb stops at Max.
  QMouseEvent far(QEvent::MouseMove, QPointF(300, 8), bar->mapToGlobal(QPointF(300, 8)), Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &far);
  EXPECT_EQ(bar->Value(), 100);
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(300, 8));
  EXPECT_EQ(c.values, QList<int>{100});
  EXPECT_EQ(c.firstSteps, QList<bool>{false});
  EXPECT_EQ(bar->MoveBar().left(), 18 + 50);
}

// The wheel: the desktop's lines (three) times SmallChange a notch, fractions saved up,
// clamped at the ends and reported as changes; a bar that cannot move leaves the wheel on.
TEST_F(ScrollbarTest, WheelStepsByLinesOfSmallChange) {
  auto turn = [this](QPoint angle) {
    QWheelEvent e(QPointF(5, 5), bar->mapToGlobal(QPointF(5, 5)), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &e);
    return e.isAccepted();
  };
  const int lines = QApplication::wheelScrollLines();
  Changes c;
  c.watch(bar);
  for (int orientation : {0, 1}) {
    bar->setOrientation(orientation);
    bar->setGeometry(10, 10, orientation ? 200 : 17, orientation ? 17 : 200);
    bar->setMax(100);
    bar->setSmallChange(2);
    bar->setLargeChange(10);
    bar->setValue(50);
    c.values.clear();
    c.firstSteps.clear();
    EXPECT_TRUE(turn(QPoint(0, -120)));
    EXPECT_EQ(bar->Value(), 50 + 2 * lines) << "a turn towards the user scrolls on";
    turn(QPoint(0, 60));
    turn(QPoint(0, 60));
    EXPECT_EQ(bar->Value(), 50) << "two half notches back";
    turn(QPoint(-120, 0));
    EXPECT_EQ(bar->Value(), 50 + 2 * lines) << "a sideways turn";
    for (int i = 0; i < 30; ++i) turn(QPoint(0, 120));
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(c.values.mid(0, 4), QList<int>({50 + 2 * lines, 50 + lines, 50, 50 + 2 * lines})) << "each reported";
    EXPECT_EQ(c.values.last(), 0);
  }
  bar->setMax(0);
  EXPECT_FALSE(turn(QPoint(0, -120)));
}

TEST_F(ScrollbarTest, ThumbAndArrowsArePaintedFromTheSkinStrip) {
  QImage strip(76, 150, QImage::Format_RGB32);
  const QRgb cells[5] = {qRgb(150, 200, 255), qRgb(0, 0, 120), qRgb(210, 210, 210), qRgb(240, 100, 100),
                         qRgb(120, 170, 255)};
  for (int i = 0; i < 5; ++i) QPainter(&strip).fillRect(0, i * 30, 76, 30, QColor(cells[i]));
  const QImage saved = shell::frmEmpty::instance().picButtons();
  shell::frmEmpty::instance().setPicButtons(strip);
  horizontal(136, 17);
  bar->setLargeChange(100);
  bar->setMax(100);
  window.show();
  const QRect thumb = bar->MoveBar();
  EXPECT_EQ(bar->Surface().pixel(thumb.center()), cells[3]);  // normal look
  EXPECT_EQ(bar->Surface().pixel(3, 3), cells[3]);            // first arrow
  EXPECT_EQ(bar->Surface().pixel(thumb.right() + 20, 8), qRgb(255, 255, 255));  // free track
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, thumb.center());
  EXPECT_EQ(bar->Surface().pixel(thumb.center().x(), 3), cells[1]);  // being dragged
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, thumb.center());
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, bar->Pfeil(1).center());
  EXPECT_EQ(bar->Surface().pixel(bar->Pfeil(1).left() + 3, 3), cells[1]);  // pressed arrow
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, bar->Pfeil(1).center());
  shell::frmEmpty::instance().setPicButtons(saved);
}

}  // namespace
