// A cheerful hop with both arms up (197..200). From there the second good-bye flies
// up and away (201..205), and the stop watch comes down into the raised hands
// (206..211); its display is the plain area where the running time is printed
// (ending at x 90, top at y 24).
#include "Frames.h"
#include "Props.h"

namespace art {

namespace {
const QRectF kWatch(11.5, 10.5, 100, 50);
const QRectF kDisplay(22, 20, 72, 20);

Pose holdingPose() {
  Pose a = restPose();
  a.centre = {61, 72};
  a.r = 20;
  a.handL = {(21.0 - 61) / 20, (57.0 - 72) / 20};
  a.handR = {(101.0 - 61) / 20, (57.0 - 72) / 20};
  a.lookY = -0.9;
  a.antennaLength = 0.6;
  return a;
}

QRectF scaledAbout(const QRectF &r, QPointF anchor, double s) {
  return QRectF(anchor.x() + (r.left() - anchor.x()) * s, anchor.y() + (r.top() - anchor.y()) * s,
                r.width() * s, r.height() * s);
}

void putWatch(FrameSet &frames, int number, const Pose &pose, double scale, int delay) {
  frames.put(number, paintFrame([&](QPainter &p) {
               drawFigureBody(p, pose);
               if (scale > 0.05) {
                 const QPointF anchor(61, 4);
                 drawStopWatch(p, scaledAbout(kWatch, anchor, scale), scaledAbout(kDisplay, anchor, scale));
               }
               drawFigureHands(p, pose);
             }), delay);
}
}  // namespace

void drawStopWatchFrames(FrameSet &frames) {
  const Pose rest = restPose();
  // 197..200: crouch, hop, arms up.
  Pose crouch = rest;
  crouch.centre = {62, 61};
  crouch.sx = 1.1;
  crouch.sy = 0.88;
  crouch.eyes = Eyes::Closed;
  crouch.handL = {-1.2, 0.4};
  crouch.handR = {1.2, 0.4};
  putPose(frames, 197, crouch, 3);
  Pose hop = rest;
  hop.centre = {62, 50};
  hop.sx = 0.92;
  hop.sy = 1.08;
  hop.footLift = 4;
  hop.handL = {-1.0, -0.95};
  hop.handR = {1.0, -0.95};
  hop.eyes = Eyes::Happy;
  hop.mouth = Mouth::Grin;
  putPose(frames, 198, hop, 3);
  Pose top = hop;
  top.centre = {62, 46};
  top.sx = 1.0;
  top.sy = 1.0;
  top.handL = {-1.1, -1.05};
  top.handR = {1.1, -1.05};
  putPose(frames, 199, top, 3);
  Pose ta = top;
  ta.centre = {62, 49};
  ta.eyes = Eyes::Open;
  putPose(frames, 200, ta, 4);

  // 201..205: the second good-bye: up and away, leaving sparks.
  Pose fly = top;
  fly.centre = {62, 32};
  fly.sx = 0.88;
  fly.sy = 1.15;
  fly.eyes = Eyes::Happy;
  putPose(frames, 201, fly, 3);
  Pose fly2 = fly;
  fly2.centre = {62, 12};
  fly2.r = 22;
  frames.put(202, paintFrame([&](QPainter &p) {
               drawFigure(p, fly2);
               drawSparkle(p, QPointF(50, 60), 4, ink::bead);
               drawSparkle(p, QPointF(74, 70), 3, ink::bodyLight);
             }), 3);
  Pose fly3 = fly;
  fly3.centre = {62, -12};
  fly3.r = 18;
  frames.put(203, paintFrame([&](QPainter &p) {
               drawFigure(p, fly3);
               drawSparkle(p, QPointF(48, 40), 5, ink::bead);
               drawSparkle(p, QPointF(76, 52), 4, ink::bodyLight);
               drawSparkle(p, QPointF(60, 70), 3, ink::bead);
             }), 3);
  frames.put(204, paintFrame([&](QPainter &p) {
               drawSparkle(p, QPointF(62, 10), 6, ink::bead);
               drawSparkle(p, QPointF(46, 28), 4, ink::bodyLight);
               drawSparkle(p, QPointF(78, 38), 3, ink::bead);
             }), 3);
  frames.put(205, paintFrame([&](QPainter &p) { drawSparkle(p, QPointF(62, 6), 3, ink::bead); }), 4);

  // 206..210: the stop watch comes down into the hands; 211: holding it.
  const Pose hold = holdingPose();
  const double scale[5] = {0.25, 0.5, 0.8, 1.06, 1.0};
  for (int k = 0; k < 5; ++k) {
    Pose a = blend(ta, hold, ease((k + 1) / 5.0));
    if (k == 3) {
      a.eyes = Eyes::Closed;
      a.sx = 1.06;
      a.sy = 0.94;
    }
    putWatch(frames, 206 + k, a, scale[k], 3);
  }
  putWatch(frames, 211, hold, 1.0, 10);
}

}  // namespace art
