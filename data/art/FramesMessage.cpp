// Message: the figure looks and points up at its speech bubble and talks.
// Critical message: it waves both arms in alarm.
#include "Frames.h"
#include "Props.h"

#include <cmath>

namespace art {

namespace {
constexpr double kPi = 3.14159265358979;

Pose talkPose() {
  Pose a = restPose();
  a.lookX = -0.7;
  a.lookY = -0.7;
  a.mouth = Mouth::Talk;
  a.handL = {-1.2, -0.95};
  a.antenna = -8;
  return a;
}
}  // namespace

void drawMessageFrames(FrameSet &frames) {
  const Pose rest = restPose();
  const Pose talk = talkPose();
  Pose look = rest;
  look.lookX = -0.7;
  look.lookY = -0.7;
  putPose(frames, 67, look, 3);
  putPose(frames, 68, blend(look, talk, 0.5), 3);
  putPose(frames, 69, talk, 3);
  putPose(frames, 70, talk, 10);
  // 71..75: alarm, a loop of five frames.
  for (int i = 0; i < 5; ++i) {
    const double ph = i / 5.0 * 2 * kPi;
    Pose a = rest;
    a.eyes = Eyes::Wide;
    a.mouth = Mouth::Worried;
    a.centre.rx() += 1.6 * std::sin(ph);
    a.handL = {-1.15 - 0.15 * std::sin(ph), -0.9 + 0.25 * std::cos(ph)};
    a.handR = {1.15 - 0.15 * std::sin(ph), -0.9 - 0.25 * std::cos(ph)};
    a.antenna = 12 * std::sin(ph);
    a.glow = i % 2 == 0;
    a.blush = false;
    frames.put(71 + i, paintFrame([&](QPainter &p) {
                 drawFigure(p, a);
                 drawExclamation(p, QPointF(i % 2 == 0 ? 22 : 100, 12 + (i % 3)), 18);
               }), 3);
  }
}

}  // namespace art
