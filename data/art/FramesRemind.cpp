// The reminder: the figure lifts a golden hand bell and rings it.
#include "Frames.h"
#include "Props.h"

namespace art {

namespace {
constexpr double kBellSize = 26;

Pose bellPose() {
  Pose a = restPose();
  a.handR = {1.15, -0.78};
  a.lookX = 0.6;
  a.lookY = -0.5;
  a.mouth = Mouth::Open;
  a.eyes = Eyes::Wide;
  return a;
}

// The pose alone places the bell: the hand point is taken from it at paint time, so a raised or
// shifted pose carries the bell and the burst lines along.
void putBell(FrameSet &frames, int number, const Pose &pose, double size, double angle, bool ring,
             int delay) {
  frames.put(number, paintFrame([&](QPainter &p) {
               drawFigureBody(p, pose);
               const QPointF hand = handPoint(pose, true);
               // The bell goes between body and hands, so the hand covers the part it grips. A
               // size of 0.05 or less draws no bell.
               if (size > 0.05) drawBell(p, hand + QPointF(0, 2), kBellSize * size, angle);
               drawFigureHands(p, pose);
               if (ring) {
                 drawBurstLines(p, hand + QPointF(0, 14), 15, 21, 30, 120, 3, ink::goldDark);
                 drawBurstLines(p, hand + QPointF(0, 14), 15, 21, -120, -30, 3, ink::goldDark);
               }
             }), delay);
}
}  // namespace

void drawRemindFrames(FrameSet &frames) {
  const Pose rest = restPose();
  const Pose bell = bellPose();
  // 156..162: the arm comes up with the bell.
  for (int k = 0; k < 7; ++k) {
    Pose a = blend(rest, bell, ease((k + 1) / 7.0));
    if (k < 4) {
      a.eyes = Eyes::Open;
      a.mouth = Mouth::Smile;
    }
    // The hand starts up empty: sizes run 0, 0, 0.25, 0.5, 0.75, 1, and the last 1.25 is capped at
    // 1.
    const double size = k < 2 ? 0 : std::min(1.0, (k - 1) / 4.0);
    putBell(frames, 156 + k, a, size, 0, false, 3);
  }
  // 163..167: first swings.
  const double first[5] = {-10, 10, -18, 18, -22};
  for (int k = 0; k < 5; ++k) putBell(frames, 163 + k, bell, 1.0, first[k], k >= 2, 3);
  // 168..171: ringing, a loop.
  const double swing[4] = {-25, 0, 25, 0};
  for (int k = 0; k < 4; ++k) {
    Pose a = bell;
    a.antenna = swing[k] * 0.4;
    // Steps 0 and 2 are the ends of the swing, -25 and 25 degrees; glow, the one-pixel hop and the
    // burst lines share this test so that they fall together.
    a.glow = k % 2 == 0;
    a.centre.ry() -= k % 2 == 0 ? 1 : 0;
    putBell(frames, 168 + k, a, 1.0, swing[k], k % 2 == 0, 4);
  }
}

}  // namespace art
