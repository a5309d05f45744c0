// Where a state window goes beside the figure, and the bubble frame drawn into it.
#include <gtest/gtest.h>

#include <QPainter>

#include "figure/BubbleFrame.h"
#include "figure/BubblePlacement.h"

using namespace figure;

namespace {

// A figure at (500, 400) whose outline spans x 20..100, y 10.. inside its window:
// outline left 520, top 410, right 600 on a 1024 × 768 screen; tail anchor (559, 440).
BubblePlacementInput figureAt(QPoint at, int pos, QSize window, QRect screen = QRect(0, 0, 1024, 768)) {
  BubblePlacementInput in;
  in.figure = at;
  in.contourLeft = 20;
  in.contourTop = 10;
  in.contourRight = 100;
  in.anchor = QPoint(59, 40);
  in.defaultBubblePos = pos;
  in.window = window;
  in.screen = screen;
  return in;
}

TEST(BubblePlacement, SidesByPreferenceAndScreenEdges) {
  struct Row {
    const char* what;
    QPoint figure;
    int pos;
    QSize window;
    QPoint topLeft;
    int dir, arrow;
  } rows[] = {
      {"above, centred on the anchor", {500, 400}, 0, {320, 100}, {399, 310}, 0, 160},
      {"too tall for above: right", {500, 400}, 0, {320, 500}, {600, 190}, 1, 250},
      {"too tall and too wide for right: left", {500, 400}, 0, {500, 500}, {20, 190}, 2, 250},
      {"fits nowhere: left all the same", {500, 400}, 0, {600, 500}, {-80, 190}, 2, 250},
      {"-1 places like 0", {500, 400}, -1, {320, 500}, {600, 190}, 1, 250},
      {"1 prefers the right", {500, 400}, 1, {320, 100}, {600, 390}, 1, 50},
      {"2 prefers the left", {500, 400}, 2, {320, 100}, {200, 390}, 2, 50},
      {"2 without room on the left: above", {100, 400}, 2, {320, 100}, {0, 310}, 0, 159},
      {"3 prefers above, then left", {500, 400}, 3, {320, 500}, {200, 190}, 2, 250},
      {"3 without room above or left: right", {100, 400}, 3, {320, 500}, {200, 190}, 1, 250},
      {"other values: above even when too tall", {500, 400}, 7, {320, 500}, {399, -90}, 0, 160},
      {"above at the left edge: the tail moves", {0, 400}, 0, {320, 100}, {0, 310}, 0, 59},
      {"above at the right edge", {900, 400}, 0, {320, 100}, {704, 310}, 0, 255},
      {"wider than the screen: ends at its right edge", {500, 400}, 0, {1200, 100}, {-176, 310}, 0, 735},
      {"beside near the top: clamped", {500, 0}, 1, {320, 200}, {600, 0}, 1, 40},
      {"taller than the screen: bottom on the bottom edge", {500, 400}, 1, {320, 900}, {600, -132}, 1, 572},
  };
  // Above, the window is centred on the anchor: 559 - 320 / 2 = 399, and its bottom meets the
  // outline: 410 - 100 = 310. Beside, it is centred on the anchor's height: 440 - 500 / 2 = 190.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const BubblePlacement p = PlaceBubble(figureAt(r.figure, r.pos, r.window));
    EXPECT_EQ(p.topLeft, r.topLeft);
    EXPECT_EQ(p.arrowDir, r.dir);
    // The tail is measured from the window's own corner, so it makes up for clamping. At the right
    // edge the anchor is 959 and the window is pushed back to 1024 - 320 = 704, which leaves 255.
    // A window too large for the screen is aligned to the right or bottom edge, even if it then
    // starts at a negative position.
    EXPECT_EQ(p.arrowPos, r.arrow);
    // A negative preference places the window like 0 but asks for a frame without a tail.
    EXPECT_EQ(p.noArrow, r.pos < 0);
  }
}

TEST(BubblePlacement, SecondScreenKeepsItsOffset) {
  const QRect right(1024, 0, 1280, 1024);
  const BubblePlacement p = PlaceBubble(figureAt({1024 + 500, 400}, 0, {320, 100}, right));
  EXPECT_EQ(p.topLeft, QPoint(1024 + 399, 310));
  // The anchor is at 1083, so centring would give 923, on the neighbouring screen; the limit is
  // this screen's left edge, not 0.
  const BubblePlacement edge = PlaceBubble(figureAt({1024, 400}, 0, {320, 100}, right));
  EXPECT_EQ(edge.topLeft.x(), 1024) << "clamped to that screen's left edge";
}

// A window shown again within its state keeps its place and tail while that still keeps
// clear of the figure; anything else places it anew.
TEST(BubblePlacement, AWindowShownAgainComesBackWhereItWas) {
  const QSize window(320, 100);
  // Placed earlier for an outline 16 pixels below the figure window's top.
  const PlacedBubble last{{500, 400}, window, {{399, 316}, 0, 0, 160, false}};
  struct Row {
    const char* what;
    QPoint figure;
    QSize window;
    int contourTop;
    QPoint topLeft;
  } rows[] = {
      {"unchanged: the old place", {500, 400}, window, 16, {399, 316}},
      {"the figure stands lower now: still the old place", {500, 400}, window, 30, {399, 316}},
      {"the figure stands taller now than the old place allows", {500, 400}, window, 10, {399, 310}},
      {"the figure moved", {520, 400}, window, 16, {419, 316}},
      {"the window grew", {500, 400}, {320, 120}, 16, {399, 296}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    BubblePlacementInput in = figureAt(r.figure, 0, r.window);
    // Replaces the 10 set by figureAt. At 30 the old window's bottom, 316 + 100 = 416, is still
    // above the outline at 430 and the place is kept; at 10 the outline reaches 410, so the window
    // is placed anew at 310.
    in.contourTop = r.contourTop;
    const BubblePlacement p = PlaceBubbleAgain(in, last);
    EXPECT_EQ(p.topLeft, r.topLeft);
    // A kept place keeps its old tail as well; a new place must have the tail a first placement
    // would compute.
    EXPECT_EQ(p.arrowPos, p.topLeft == last.place.topLeft ? last.place.arrowPos : PlaceBubble(in).arrowPos);
  }
  EXPECT_EQ(PlaceBubbleAgain(figureAt({500, 400}, 0, window), std::nullopt).topLeft, QPoint(399, 310))
      << "shown for the first time";
}

// A bubble picture made in the test: frame outline grey, interior white; the soft mask
// white inside a 3-pixel black margin; every tail fully inside (white mask, white image).
QImage softPicture() {
  // The frame takes columns 0 to 107, its mask the next 108, and the remaining 22 columns hold the
  // tails.
  QImage pic(238, 97, QImage::Format_RGB32);
  pic.fill(Qt::white);
  QPainter p(&pic);
  p.fillRect(0, 0, 108, 97, QColor(100, 100, 100));
  p.fillRect(3, 3, 102, 91, Qt::white);
  p.fillRect(108, 0, 108, 97, Qt::black);
  p.fillRect(111, 3, 102, 91, Qt::white);
  return pic;
}

// Red occurs nowhere in the bubble pictures, so a pixel of this colour shows that the screen came
// through.
const QRgb kScreen = qRgb(200, 0, 0);

QImage screenBehind(int w, int h) {
  QImage s(w, h, QImage::Format_RGB32);
  s.fill(kScreen);
  return s;
}

QImage bubble(int w, int h, int arrowPos, int dir, bool noArrow, const QImage& bg = {}) {
  // The last argument of ComposeBubble picks the way of combining: false blends by the soft mask,
  // true uses AND and XOR.
  return ComposeBubble(DrawBubbleParts(softPicture(), w, h, arrowPos, dir, noArrow, bg), screenBehind(w, h), false);
}

TEST(BubbleFrame, InteriorIsWhiteAndTheCornersShowTheScreen) {
  const QImage b = bubble(200, 120, 100, 0, false);
  EXPECT_EQ(b.pixel(100, 60), qRgb(255, 255, 255));
  // Column 1 lies in the 3-pixel margin where the mask is black.
  EXPECT_EQ(b.pixel(1, 60), kScreen) << "outside the bubble's margin";
  EXPECT_EQ(b.pixel(100, 1), kScreen);
}

TEST(BubbleFrame, TailPointIsLimitedToTheEdge) {
  // The down tail (12 wide) is drawn at p - 8; its mask makes the bottom row bubble there.
  struct Row {
    int width, arrowPos, tailLeft;
  } rows[] = {{200, 100, 92}, {200, 5, 22}, {200, 500, 168}, {40, 20, 22}};
  // Position 5 is raised to 30, which puts the tail at 30 - 8 = 22, and 500 is lowered to 176,
  // which gives 168. In the window 40 wide the lower limit still holds, so 20 also ends at 22.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.arrowPos);
    const QImage b = bubble(r.width, 120, r.arrowPos, 0, false);
    EXPECT_EQ(b.pixel(r.tailLeft + 1, 119), qRgb(255, 255, 255));
    if (r.tailLeft > 2) {
      // The pixel just before the tail belongs to the bottom margin, so the screen there proves
      // where the tail begins.
      EXPECT_EQ(b.pixel(r.tailLeft - 1, 119), kScreen);
    }
  }
  // Beside: limited to 15 .. sh - 34; the left tail's mask starts at p - 3.
  struct Side {
    int height, arrowPos, tailTop;
  } sides[] = {{120, 60, 57}, {120, 2, 12}, {120, 200, 83}, {40, 30, 12}};
  // At height 120 the upper limit is 120 - 34 = 86, so 200 gives 86 - 3 = 83. At height 40 that
  // limit would be 6, below the lower one; 15 wins and the tail starts at 12.
  for (const Side& s : sides) {
    SCOPED_TRACE(s.arrowPos);
    // Direction 1 puts the window to the right of the figure, so its tail is on the left edge;
    // direction 2 is the mirror case.
    const QImage left = bubble(200, s.height, s.arrowPos, 1, false);
    EXPECT_EQ(left.pixel(1, s.tailTop + 1), qRgb(255, 255, 255));
    const QImage right = bubble(200, s.height, s.arrowPos, 2, false);
    EXPECT_EQ(right.pixel(198, s.tailTop), qRgb(255, 255, 255)) << "the right tail sits a pixel higher";
  }
}

TEST(BubbleFrame, WithoutTailTheFrameOverhangsLeftRightAndBottom) {
  const QImage b = bubble(200, 120, 0, 0, true);
  EXPECT_EQ(b.pixel(0, 60), qRgb(255, 255, 255)) << "left margin lies outside the window";
  EXPECT_EQ(b.pixel(199, 60), qRgb(255, 255, 255));
  EXPECT_EQ(b.pixel(100, 119), qRgb(255, 255, 255));
  EXPECT_EQ(b.pixel(100, 0), kScreen) << "only the top edge is drawn in full";
}

TEST(BubbleFrame, BackgroundPictureSitsThirtyPixelsInside) {
  QImage bg(20, 10, QImage::Format_RGB32);
  bg.fill(qRgb(0, 0, 255));
  const QImage b = bubble(200, 120, 100, 0, false, bg);
  // The 20 × 10 picture covers x 150 to 169 and y 80 to 89. Its first and last pixels are blue,
  // and (170, 90), one step further diagonally, is interior again.
  EXPECT_EQ(b.pixel(200 - 30 - 20, 120 - 30 - 10), qRgb(0, 0, 255));
  EXPECT_EQ(b.pixel(200 - 30 - 1, 120 - 30 - 1), qRgb(0, 0, 255));
  EXPECT_EQ(b.pixel(200 - 30, 120 - 30), qRgb(255, 255, 255));
}

TEST(BubbleFrame, SimpleLookCombinesByAndAndXor) {
  // The simple picture: mask black inside, white outside; image black outside.
  QImage pic(238, 97, QImage::Format_RGB32);
  pic.fill(Qt::black);
  QPainter p(&pic);
  p.fillRect(3, 3, 102, 91, QColor(0, 200, 0));
  p.fillRect(108, 0, 108, 97, Qt::white);
  p.fillRect(111, 3, 102, 91, Qt::black);
  // The painter stays in scope to the end of the test, so it has to be ended before the picture is
  // read.
  p.end();
  const QImage b = ComposeBubble(DrawBubbleParts(pic, 200, 120, 100, 0, true, {}), screenBehind(200, 120), true);
  // Row 5 lies below the 3-pixel top margin and still in the frame, so the mask blackens the
  // screen and XOR brings in the green.
  EXPECT_EQ(b.pixel(100, 5), qRgb(0, 200, 0)) << "the frame: the image";
  // The middle of the picture is green too, so this white comes from filling the interior, not
  // from stretching the picture's centre.
  EXPECT_EQ(b.pixel(100, 60), qRgb(255, 255, 255)) << "the interior is white";
  // In the margin, AND with white and XOR with black both leave the screen's colour as it was.
  EXPECT_EQ(b.pixel(100, 0), kScreen) << "outside: the screen unchanged";
}

}  // namespace
