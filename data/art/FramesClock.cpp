// The clock pose: the figure hops aside and a large clock appears; the figure leans
// on its rim. The dial is centred at (61, 42); the hands are drawn over it live.
#include "Frames.h"
#include "Props.h"

namespace art {

namespace {
const QPointF kDialCentre(61, 42);
constexpr double kDialRadius = 39;

Pose leaningPose() {
  Pose a;
  a.centre = {102, 78};
  a.r = 15;
  a.handL = {(88.0 - 102) / 15, (70.0 - 78) / 15};
  a.handR = {1.1, 0.5};
  a.lookX = -0.7;
  a.lookY = -0.6;
  a.antenna = -10;
  return a;
}
}  // namespace

void drawClockFrames(FrameSet &frames) {
  const Pose rest = restPose();
  const Pose lean = leaningPose();
  const double radius[9] = {0, 0, 0, 10, 20, 30, 37, 41, 39};
  for (int k = 0; k < 9; ++k) {
    const double t = ease(k / 5.0);
    Pose a = blend(rest, lean, t);
    if (k == 0) {
      a.lookY = -0.8;
      a.eyes = Eyes::Wide;
    }
    if (k == 1 || k == 2) {
      a.footLift = 6;
      a.mouth = Mouth::Open;
    }
    frames.put(76 + k, paintFrame([&](QPainter &p) {
                 if (radius[k] > 0) drawClockDial(p, kDialCentre, radius[k]);
                 drawFigure(p, a);
               }), 3);
  }
  frames.put(85, paintFrame([&](QPainter &p) {
               drawClockDial(p, kDialCentre, kDialRadius);
               drawFigure(p, lean);
             }), 25);
}

}  // namespace art
