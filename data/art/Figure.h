#pragma once
// The figure: a small round sky-blue orb with a cream face, big dark eyes, rosy
// cheeks, a short antenna with an amber bead, stubby arms with mitten hands and two
// orange feet. Every frame is drawn from a Pose.
#include <QPainter>
#include <QPointF>

namespace art {

enum class Eyes { Open, Half, Closed, Happy, Wide, Look };
enum class Mouth { Smile, Grin, Open, Flat, Worried, Talk, None };

struct Pose {
  QPointF centre{62, 58};  // centre of the round body
  double r = 27;           // body radius
  double sx = 1.0;         // horizontal stretch of the body
  double sy = 1.0;         // vertical stretch of the body
  double turn = 0;         // degrees: 0 faces the viewer, 90 looks right, 180 shows the back
  double lookX = 0;        // where the pupils look, -1..1
  double lookY = 0;
  Eyes eyes = Eyes::Open;
  Mouth mouth = Mouth::Smile;
  bool blush = true;
  double antenna = 0;      // lean of the antenna in degrees (positive: to the right)
  double antennaLength = 1.0;
  bool glow = false;       // the antenna bead shines
  // Hands, relative to the body centre in units of the radius.
  QPointF handL{-1.08, 0.62};
  QPointF handR{1.08, 0.62};
  bool arms = true;
  bool armsBehind = false; // arms behind the body (seen from the back)
  bool feet = true;
  double footLift = 0;     // feet above their resting place, pixels
  double feetSpread = 0.42;
};

// A pose blended between two poses (numbers interpolated; the eyes and mouth and the
// switches are taken from the nearer pose).
Pose blend(const Pose &a, const Pose &b, double t);

// The body (feet, antenna, body, face and arms) without the mitten hands.
void drawFigureBody(QPainter &p, const Pose &pose);
// The mitten hands (drawn last, so they can grip things held in front of the body).
void drawFigureHands(QPainter &p, const Pose &pose);
// Both.
void drawFigure(QPainter &p, const Pose &pose);

// Absolute position of a hand.
QPointF handPoint(const Pose &pose, bool right);

}  // namespace art
