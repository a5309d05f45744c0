// Intro, the rest pose with its breathing and blinking, the small pose and the two
// frames that only give the overlays their window shape.
#include "Frames.h"
#include "Marks.h"
#include "Props.h"

#include <cmath>

namespace art {

namespace {
constexpr double kPi = 3.14159265358979;
}

Pose restPose() { return Pose{}; }

Pose breathingPose(double phase) {
  Pose pose = restPose();
  const double s = std::sin(phase * 2 * kPi);
  pose.sy = 1.0 + 0.025 * s;
  pose.sx = 1.0 - 0.015 * s;
  pose.centre.ry() -= 0.6 * s;
  pose.handL.ry() -= 0.03 * s;
  pose.handR.ry() -= 0.03 * s;
  pose.antenna = 4 * std::sin(phase * 2 * kPi + 0.8);
  return pose;
}

void drawBasicFrames(FrameSet &frames) {
  // Intro: a spark drops in, becomes a small orb, bounces and grows into the figure.
  frames.put(1, paintFrame([](QPainter &p) { drawSparkle(p, QPointF(62, 20), 7, ink::bead); }), 4);
  frames.put(2, paintFrame([](QPainter &p) {
               drawSparkle(p, QPointF(62, 44), 9, ink::bead);
               drawSparkle(p, QPointF(50, 30), 3, ink::bodyLight);
             }), 3);
  {
    Pose a = restPose();
    a.r = 9;
    a.centre = {62, 76};
    a.arms = false;
    a.feet = false;
    a.eyes = Eyes::Closed;
    a.mouth = Mouth::None;
    a.blush = false;
    frames.put(3, paintFrame([&](QPainter &p) { drawFigure(p, a); }), 3);
  }
  {
    Pose a = restPose();
    a.r = 15;
    a.centre = {62, 72};
    a.sx = 1.25;
    a.sy = 0.78;
    a.arms = false;
    a.eyes = Eyes::Closed;
    a.mouth = Mouth::Flat;
    frames.put(4, paintFrame([&](QPainter &p) { drawFigure(p, a); }), 3);
  }
  {
    Pose a = restPose();
    a.r = 23;
    a.centre = {62, 50};
    a.sx = 0.88;
    a.sy = 1.14;
    a.footLift = 6;
    a.eyes = Eyes::Wide;
    a.mouth = Mouth::Open;
    a.handL = {-1.05, -0.2};
    a.handR = {1.05, -0.2};
    a.antenna = -6;
    frames.put(5, paintFrame([&](QPainter &p) { drawFigure(p, a); }), 3);
  }
  {
    Pose a = restPose();
    a.centre = {62, 62};
    a.sx = 1.12;
    a.sy = 0.86;
    a.eyes = Eyes::Closed;
    a.mouth = Mouth::Grin;
    a.handL = {-1.2, 0.3};
    a.handR = {1.2, 0.3};
    a.antenna = 8;
    frames.put(6, paintFrame([&](QPainter &p) { drawFigure(p, a); }), 3);
  }
  {
    Pose a = restPose();
    a.sx = 0.97;
    a.sy = 1.04;
    a.centre = {62, 57};
    a.eyes = Eyes::Happy;
    a.mouth = Mouth::Grin;
    a.antenna = -5;
    frames.put(7, paintFrame([&](QPainter &p) { drawFigure(p, a); }), 4);
  }
  {
    Pose a = restPose();
    a.eyes = Eyes::Happy;
    a.antenna = 2;
    frames.put(8, paintFrame([&](QPainter &p) { drawFigure(p, a); }), 6);
  }
  // The rest pose.
  frames.put(9, paintFrame([](QPainter &p) { drawFigure(p, restPose()); }), 10);
  // A breath with a blink in the middle (10..20).
  for (int i = 0; i < 11; ++i) {
    Pose a = breathingPose((i + 1) / 12.0);
    if (i == 5) a.eyes = Eyes::Half;
    if (i == 6) a.eyes = Eyes::Closed;
    if (i == 7) a.eyes = Eyes::Half;
    frames.put(10 + i, paintFrame([&](QPainter &p) { drawFigure(p, a); }), i >= 5 && i <= 7 ? 3 : 6);
  }

  // Frames no animation plays: the figure at rest.
  for (int n : {36, 37, 39, 40}) putPose(frames, n, restPose(), 10);

  // 38 and 41 give overlays their window shape: the four layer bubbles and the mark
  // of a waiting hidden window, each where the figure draws it.
  frames.put(38, paintFrame([](QPainter &p) {
               for (int n = 0; n < 4; ++n)
                 p.drawImage(kLayerBubbleX[n], kLayerBubbleY[n], layerBubblePicture(n + 1, n == 0));
             }), 4);
  frames.put(41, paintFrame([](QPainter &p) { p.drawImage(kMarkX, kMarkY, hiddenMarkPicture()); }), 4);

  // The small pose: a stretch and a yawn (42..44), back to rest (45), then the figure
  // curls up small and dozes (46..48).
  Pose yawn = restPose();
  yawn.handL = {-1.05, -0.9};
  yawn.handR = {1.05, -0.9};
  yawn.eyes = Eyes::Closed;
  yawn.mouth = Mouth::Open;
  yawn.sy = 1.06;
  yawn.sx = 0.96;
  yawn.centre.ry() -= 1.5;
  putPose(frames, 42, blend(restPose(), yawn, 0.5), 4);
  putPose(frames, 43, yawn, 8);
  Pose after = blend(yawn, restPose(), 0.6);
  after.eyes = Eyes::Half;
  after.mouth = Mouth::Smile;
  putPose(frames, 44, after, 4);
  Pose sleepy = restPose();
  sleepy.eyes = Eyes::Half;
  putPose(frames, 45, sleepy, 4);
  auto dozing = [](double r) {
    Pose a = restPose();
    a.r = r;
    a.centre = {62, 88.5 - 1.13 * r};
    a.eyes = Eyes::Closed;
    a.handL = {-0.75, 0.55};
    a.handR = {0.75, 0.55};
    return a;
  };
  Pose shrink = dozing(22);
  shrink.eyes = Eyes::Half;
  putPose(frames, 46, shrink, 3);
  putPose(frames, 47, dozing(18), 3);
  const Pose small = dozing(15);
  frames.put(48, paintFrame([&](QPainter &p) {
               drawFigure(p, small);
               drawSleepZ(p, QPointF(74, 52), 5);
             }), 25);
  putPose(frames, 49, small, 25);
  putPose(frames, 50, dozing(18), 3);
}

}  // namespace art
