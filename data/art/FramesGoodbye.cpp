// The first good-bye: a wave, a jump, and the figure turns into a spark that rises
// out of sight.
#include "Frames.h"
#include "Props.h"

#include <cmath>

namespace art {

// Fills frames 51 to 66. Each jump pose is copied from the one before, so the stretch, happy eyes
// and raised hands of "up" carry on into "higher" and "small" unless changed there.
void drawGoodbyeFrames(FrameSet &frames) {
  const Pose rest = restPose();
  // 51..56: waving.
  for (int i = 0; i < 6; ++i) {
    Pose a = rest;
    a.eyes = Eyes::Happy;
    a.mouth = i < 2 ? Mouth::Smile : Mouth::Grin;
    const double swing = (i % 2 == 0) ? 0.0 : 1.0;
    // Frame 51 only begins to raise the hand. After that it alternates between (1.4, -0.77) for
    // odd i and (1.1, -0.85) for even i, in body radii from the centre.
    a.handR = i == 0 ? QPointF(1.25, -0.2) : QPointF(1.1 + 0.3 * swing, -0.85 + 0.08 * swing);
    a.antenna = i == 0 ? 0 : (i % 2 == 0 ? -6 : 6);
    putPose(frames, 51 + i, a, 4);
  }
  // 57: crouch, 58..60: jump and shrink.
  Pose crouch = rest;
  crouch.centre = {62, 62};
  crouch.sx = 1.12;
  crouch.sy = 0.86;
  crouch.eyes = Eyes::Closed;
  crouch.mouth = Mouth::Grin;
  crouch.handL = {-1.2, 0.3};
  crouch.handR = {1.2, 0.3};
  putPose(frames, 57, crouch, 3);
  Pose up = rest;
  up.centre = {62, 44};
  up.sx = 0.86;
  up.sy = 1.16;
  up.footLift = 3;
  up.eyes = Eyes::Happy;
  up.mouth = Mouth::Grin;
  up.handL = {-1.1, -0.9};
  up.handR = {1.1, -0.9};
  putPose(frames, 58, up, 3);
  Pose higher = up;
  higher.centre = {62, 30};
  higher.r = 20;
  putPose(frames, 59, higher, 2);
  Pose small = higher;
  small.centre = {62, 18};
  small.r = 12;
  small.arms = false;
  small.blush = false;
  putPose(frames, 60, small, 2);
  // 61..66: a spark that flies up and fades.
  const double sizes[6] = {11, 9, 8, 6, 4, 2.5};
  // y grows downwards, so falling values lift the spark towards the top edge while its size
  // shrinks.
  const double ys[6] = {16, 12, 10, 8, 6, 5};
  for (int i = 0; i < 6; ++i) {
    frames.put(61 + i, paintFrame([&](QPainter &p) {
                 drawSparkle(p, QPointF(62, ys[i]), sizes[i], ink::bead);
                 // Two smaller sparks trail below during the first four frames and drift apart: x
                 // goes from 48 and 77 at i = 0 to 42 and 83 at i = 3.
                 if (i < 4) {
                   drawSparkle(p, QPointF(48 - i * 2, ys[i] + 14 + i * 3), sizes[i] * 0.4, ink::bodyLight);
                   drawSparkle(p, QPointF(77 + i * 2, ys[i] + 20 + i * 2), sizes[i] * 0.35, ink::bodyLight);
                 }
               }), i == 5 ? 4 : 3);
  }
}

}  // namespace art
