// Turning round on the spot, and the welcome wave.
#include "Frames.h"
#include "Props.h"

#include <cmath>

namespace art {

namespace {
constexpr double kPi = 3.14159265358979;
}

void drawTurnFrames(FrameSet &frames) {
  // 121..130: one full turn, a loop.
  for (int i = 0; i < 10; ++i) {
    Pose a = restPose();
    // Steps of 36 degrees end at 324; a frame at 360 would repeat the first and make the loop
    // stumble.
    a.turn = i * 36.0;
    const double c = std::cos(a.turn * kPi / 180.0);
    const double s = std::sin(a.turn * kPi / 180.0);
    // The cosine is negative from 108 to 252 degrees, frames 3 to 7, when the back is turned.
    a.armsBehind = c < 0;
    // Seen from the side the hands draw in: the spread shrinks from 1.08 towards 0.486, while the
    // sine term shifts both the same way.
    a.handL = {-1.08 * (0.45 + 0.55 * std::fabs(c)) + 0.2 * s, 0.62};
    a.handR = {1.08 * (0.45 + 0.55 * std::fabs(c)) + 0.2 * s, 0.62};
    a.eyes = Eyes::Happy;
    a.mouth = Mouth::Grin;
    a.antenna = -10 * s;
    a.centre.ry() -= (i % 2 == 0) ? 0 : 1.5;
    putPose(frames, 121 + i, a, 3);
  }
  // 131..133: the right arm goes up; 134..140: waving, a loop.
  const Pose rest = restPose();
  Pose up = rest;
  up.handR = {1.3, -0.85};
  up.eyes = Eyes::Happy;
  up.mouth = Mouth::Grin;
  for (int k = 0; k < 3; ++k) {
    Pose a = blend(rest, up, (k + 1) / 3.0);
    a.eyes = k == 0 ? Eyes::Open : Eyes::Happy;
    putPose(frames, 131 + k, a, 3);
  }
  for (int i = 0; i < 7; ++i) {
    const double ph = i / 7.0 * 2 * kPi;
    Pose a = up;
    a.handR = {1.3 + 0.22 * std::sin(ph), -0.85 - 0.1 * std::fabs(std::cos(ph))};
    a.antenna = 8 * std::sin(ph);
    // The body rises by 0 to 2 pixels, and the feet lift only in the upper half of that bob.
    a.centre.ry() -= 1.0 + std::cos(ph);
    a.footLift = std::max(0.0, std::cos(ph));
    putPose(frames, 134 + i, a, 4);
  }
}

}  // namespace art
