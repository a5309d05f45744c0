// Making itself small: a little wave, then the figure shrinks into a sleepy orb.
#include "Frames.h"
#include "Props.h"

namespace art {

namespace {
// The orb of the given size standing on the ground line.
Pose grounded(double r) {
  Pose a = restPose();
  a.r = r;
  a.centre = {62, 88.5 - 1.13 * r};
  return a;
}
}  // namespace

Pose minimizedPose(int step) {
  const double radius[6] = {27, 22, 17, 14, 11, 9};
  Pose a = grounded(radius[step]);
  switch (step) {
    case 0:
      a.eyes = Eyes::Happy;
      a.handR = {1.15, -0.8};
      a.mouth = Mouth::Grin;
      break;
    case 1:
      a.eyes = Eyes::Happy;
      a.sx = 1.06;
      a.sy = 0.94;
      break;
    case 2:
      a.eyes = Eyes::Half;
      break;
    default:
      a.eyes = Eyes::Closed;
      a.mouth = Mouth::Smile;
      break;
  }
  if (step >= 4) a.arms = false;
  return a;
}

void drawMinimizeFrames(FrameSet &frames) {
  for (int step = 0; step < 5; ++step) putPose(frames, 86 + step, minimizedPose(step), 3);
  const Pose tiny = minimizedPose(5);
  frames.put(91, paintFrame([&](QPainter &p) {
               drawFigure(p, tiny);
               drawSleepZ(p, QPointF(72, 64), 6);
             }), 25);
}

}  // namespace art
