// The world: the figure lifts a globe on its hand and lets it spin.
#include "Frames.h"
#include "Props.h"

#include <cmath>

namespace art {

namespace {
constexpr double kPi = 3.14159265358979;
constexpr double kGlobeRadius = 18;

Pose globePose() {
  Pose a = restPose();
  a.handR = {(94.0 - 62) / 27, (52.0 - 58) / 27};
  a.lookX = 0.8;
  a.lookY = -0.6;
  a.mouth = Mouth::Grin;
  a.antenna = -6;
  return a;
}

void putGlobe(FrameSet &frames, int number, const Pose &pose, double size, double phase, int delay) {
  frames.put(number, paintFrame([&](QPainter &p) {
               drawFigureBody(p, pose);
               if (size > 0.05) {
                 const double r = kGlobeRadius * size;
                 const QPointF hand = handPoint(pose, true);
                 drawGlobe(p, QPointF(hand.x(), hand.y() - r - 2), r, phase);
               }
               drawFigureHands(p, pose);
             }), delay);
}
}  // namespace

void drawWorldFrames(FrameSet &frames) {
  const Pose rest = restPose();
  const Pose hold = globePose();
  putPose(frames, 230, rest, 10);
  // 231..235: the globe comes up.
  const double grow[5] = {0.2, 0.45, 0.75, 1.06, 1.0};
  for (int k = 0; k < 5; ++k) putGlobe(frames, 231 + k, blend(rest, hold, ease((k + 1) / 5.0)), grow[k], 0, 3);
  // 236..255: one full turn of the globe, a loop; the figure blinks once.
  for (int i = 0; i < 20; ++i) {
    Pose a = hold;
    a.antenna = -6 + 4 * std::sin(i / 20.0 * 2 * kPi);
    if (i == 11) a.eyes = Eyes::Half;
    if (i == 12) a.eyes = Eyes::Closed;
    if (i == 13) a.eyes = Eyes::Half;
    putGlobe(frames, 236 + i, a, 1.0, i / 20.0, 4);
  }
  // 256..260: the globe goes.
  const double shrink[5] = {0.8, 0.5, 0.2, 0, 0};
  for (int k = 0; k < 5; ++k) {
    Pose a = blend(hold, rest, ease((k + 1) / 5.0));
    if (k == 4) a = rest;
    putGlobe(frames, 256 + k, a, shrink[k], 0, 3);
  }
}

}  // namespace art
