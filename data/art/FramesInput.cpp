// Getting ready (a hop up with the arms out) and the sign that carries the input
// line. While the sign is held its white area stays free for the text box.
#include "Frames.h"
#include "Props.h"

#include <cmath>

namespace art {

namespace {
constexpr double kPi = 3.14159265358979;

// Where the input line's text box sits on the figure: (13, 46), 96 x 28.
const QRectF kBoard(6.5, 39.5, 111, 41);

Pose signPose() {
  Pose a;
  a.centre = {61, 31};
  a.r = 21;
  a.antennaLength = 0.6;
  a.handL = {(8.0 - 61) / 21, (60.0 - 31) / 21};
  a.handR = {(116.0 - 61) / 21, (60.0 - 31) / 21};
  a.footLift = -28;
  a.feetSpread = 0.55;
  a.lookY = 0.6;
  a.eyes = Eyes::Open;
  return a;
}

void putSign(FrameSet &frames, int number, const Pose &pose, double scale, int delay) {
  frames.put(number, paintFrame([&](QPainter &p) {
               drawFigureBody(p, pose);
               if (scale > 0) {
                 const QPointF c = kBoard.center();
                 drawSign(p, QRectF(c.x() - kBoard.width() * scale / 2, c.y() - kBoard.height() * scale / 2,
                                    kBoard.width() * scale, kBoard.height() * scale));
               }
               drawFigureHands(p, pose);
             }), delay);
}
}  // namespace

Pose hopTopPose() {
  Pose a = signPose();
  a.handL = {-1.7, 0.6};
  a.handR = {1.7, 0.6};
  a.footLift = 0;
  a.eyes = Eyes::Wide;
  a.mouth = Mouth::Open;
  a.lookY = 0;
  return a;
}

void drawInputFrames(FrameSet &frames) {
  const Pose rest = restPose();
  // 21..26: crouch, spring, rise, arms out.
  Pose crouch = rest;
  crouch.centre = {62, 61};
  crouch.sx = 1.08;
  crouch.sy = 0.9;
  crouch.handL = {-1.2, 0.45};
  crouch.handR = {1.2, 0.45};
  crouch.eyes = Eyes::Closed;
  Pose deep = crouch;
  deep.centre = {62, 64};
  deep.sx = 1.14;
  deep.sy = 0.84;
  Pose spring = rest;
  spring.centre = {61, 48};
  spring.sx = 0.9;
  spring.sy = 1.12;
  spring.footLift = 2;
  spring.handL = {-1.3, -0.3};
  spring.handR = {1.3, -0.3};
  spring.eyes = Eyes::Wide;
  spring.mouth = Mouth::Open;
  spring.antenna = -10;
  const Pose ready = hopTopPose();
  putPose(frames, 21, crouch, 3);
  putPose(frames, 22, deep, 3);
  putPose(frames, 23, spring, 3);
  putPose(frames, 24, blend(spring, ready, 0.6), 3);
  Pose over = ready;
  over.centre.ry() -= 2;
  over.antenna = 8;
  putPose(frames, 25, over, 3);
  putPose(frames, 26, ready, 3);
  // 27: the sign on its way into the hands.
  Pose half = blend(ready, signPose(), 0.6);
  putSign(frames, 27, half, 0.6, 3);
  // 28..35: holding the sign; the eyes glance at the text, blink and look up again.
  for (int i = 0; i < 8; ++i) {
    Pose a = signPose();
    const double ph = i / 8.0;
    a.antenna = 6 * std::sin(ph * 2 * kPi);
    a.lookX = 0.5 * std::sin(ph * 2 * kPi);
    if (i == 5) a.eyes = Eyes::Half;
    if (i == 6) a.eyes = Eyes::Closed;
    putSign(frames, 28 + i, a, 1.0, i == 5 || i == 6 ? 4 : 8);
  }
}

}  // namespace art
