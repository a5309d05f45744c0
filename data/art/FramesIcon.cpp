// Showing an icon: after the hop the figure lands, lifts a golden plate at its upper
// right and presents the started program's icon on it (the icon spot is 32 x 32 at
// (82, 7)), then puts the plate away.
#include "Frames.h"
#include "Props.h"

namespace art {

namespace {
const QRectF kPlate(76.5, 1.5, 44, 44);

Pose presentingPose() {
  Pose a = restPose();
  a.handR = {(98.0 - 62) / 27, (47.0 - 58) / 27};
  a.lookX = 0.8;
  a.lookY = -0.7;
  a.eyes = Eyes::Open;
  a.mouth = Mouth::Grin;
  a.antenna = -8;
  return a;
}

QRectF scaled(const QRectF &r, double s) {
  const QPointF c = r.center();
  return QRectF(c.x() - r.width() * s / 2, c.y() - r.height() * s / 2, r.width() * s, r.height() * s);
}

void putPresent(FrameSet &frames, int number, const Pose &pose, double plate, bool spark, int delay) {
  frames.put(number, paintFrame([&](QPainter &p) {
               drawFigureBody(p, pose);
               if (plate > 0.05) drawIconPlate(p, scaled(kPlate, plate));
               drawFigureHands(p, pose);
               if (spark) drawSparkle(p, QPointF(76, 8), 5, ink::bead);
             }), delay);
}
}  // namespace

void drawIconFrames(FrameSet &frames) {
  const Pose rest = restPose();
  // 92..96: landing from the hop.
  const Pose air = hopTopPose();
  Pose land = rest;
  land.centre = {62, 61};
  land.sx = 1.1;
  land.sy = 0.88;
  land.eyes = Eyes::Closed;
  putPose(frames, 92, blend(air, rest, 0.35), 3);
  putPose(frames, 93, blend(air, rest, 0.75), 3);
  putPose(frames, 94, land, 3);
  Pose bounce = rest;
  bounce.sx = 0.97;
  bounce.sy = 1.04;
  bounce.centre.ry() -= 1;
  putPose(frames, 95, bounce, 3);
  putPose(frames, 96, rest, 3);
  // 97..100: the right arm rises.
  const Pose present = presentingPose();
  for (int k = 0; k < 4; ++k) putPose(frames, 97 + k, blend(rest, present, (k + 1) / 4.0), 3);
  // 101..108: the plate pops up in the hand and settles.
  const double plate[8] = {0.2, 0.5, 0.85, 1.08, 1.0, 1.0, 1.0, 1.0};
  for (int k = 0; k < 8; ++k) {
    Pose a = present;
    if (k >= 5) a.eyes = Eyes::Happy;
    putPresent(frames, 101 + k, a, plate[k], k >= 2 && k <= 4, 3);
  }
  // 109: holding the plate while the icon is shown on it.
  Pose hold = present;
  hold.eyes = Eyes::Happy;
  putPresent(frames, 109, hold, 1.0, false, 75);
  // 110..113: the plate shrinks away; 114..120: back to rest.
  const double away[4] = {0.8, 0.5, 0.25, 0.0};
  for (int k = 0; k < 4; ++k) putPresent(frames, 110 + k, present, away[k], k == 2, 3);
  for (int k = 0; k < 7; ++k) {
    Pose a = blend(present, rest, ease((k + 1) / 7.0));
    if (k == 6) a = rest;
    putPose(frames, 114 + k, a, 3);
  }
}

}  // namespace art
