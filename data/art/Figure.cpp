/*
 * Paints the figure from a Pose, back to front, so that later parts cover the joins of earlier
 * ones: feet and antenna, then the body, then the face and the arms. Nearly every size is a
 * fraction of the pose's radius r, with lower limits that keep thin parts visible on small
 * figures. Angles are in degrees, and y grows downwards. The hands are a separate pass, so a
 * caller can paint something between the body and the hands. For in-between frames, blend mixes
 * two poses into one that is drawn the same way.
 */
#include "Figure.h"

#include "ArtCommon.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979;

// The limit is compared with r in the painter's own units, so a scaled painter scales the line but
// does not change which width is chosen.
double outlineWidth(const Pose &pose) { return pose.r >= 16 ? 1.6 : 1.2; }

// Turning pulls the shoulders inwards, from 0.80 of the radius facing front to 0.44 side on. The
// absolute cosine keeps the right shoulder on the right of the picture even when the figure shows
// its back.
QPointF shoulder(const Pose &pose, bool right) {
  const double c = std::cos(pose.turn * kPi / 180.0);
  const double side = right ? 1.0 : -1.0;
  const double x = side * 0.80 * (0.55 + 0.45 * std::fabs(c));
  return pose.centre + QPointF(x * pose.r * pose.sx, 0.22 * pose.r * pose.sy);
}

void drawFeet(QPainter &p, const Pose &pose) {
  if (!pose.feet) return;
  // The feet start 0.86 of the way down the body, which is painted later and hides their upper
  // part. footLift is not scaled by r, unlike the other measures here.
  const double fy = pose.centre.y() + pose.r * pose.sy * 0.86 - pose.footLift;
  const double c = std::cos(pose.turn * kPi / 180.0);
  const double s = std::sin(pose.turn * kPi / 180.0);
  for (int side = -1; side <= 1; side += 2) {
    // Side on, the feet close up to 0.35 of their spread, and the sine term moves both of them
    // together towards the side the figure turns to.
    const double fx = pose.centre.x() + side * pose.feetSpread * pose.r * (0.35 + 0.65 * std::fabs(c)) +
                      s * pose.r * 0.18;
    const QRectF foot(fx - pose.r * 0.25, fy, pose.r * 0.5, pose.r * 0.27);
    QLinearGradient g(foot.topLeft(), foot.bottomLeft());
    g.setColorAt(0, ink::foot);
    g.setColorAt(1, ink::footDark);
    p.setPen(QPen(ink::outline, outlineWidth(pose)));
    p.setBrush(g);
    p.drawEllipse(foot);
  }
}

void drawAntenna(QPainter &p, const Pose &pose) {
  // The root lies just inside the body's upper edge, so the body painted afterwards covers the end
  // of the stalk.
  const QPointF top = pose.centre - QPointF(0, pose.r * pose.sy * 0.96);
  const double len = pose.r * 0.42 * pose.antennaLength;
  const double a = pose.antenna * kPi / 180.0;
  const QPointF tip = top + QPointF(std::sin(a) * len, -std::cos(a) * len);
  // The bend point follows only 0.4 of the lean, so the stalk leaves the head almost upright and
  // curves towards the tip. A lean of 0 points straight up, a positive one to the right.
  const QPointF mid = top + QPointF(std::sin(a * 0.4) * len * 0.5, -len * 0.55);
  QPainterPath stalk(top);
  stalk.quadTo(mid, tip);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ink::outline, std::max(1.6, pose.r * 0.08), Qt::SolidLine, Qt::RoundCap));
  p.drawPath(stalk);
  const double br = std::max(2.2, pose.r * 0.14);
  if (pose.glow) {
    p.setPen(QPen(ink::bead, 1.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
      // The extra eighth of pi turns the eight rays by 22.5 degrees, so none of them lies exactly
      // level or upright.
      const double ang = i * kPi / 4 + kPi / 8;
      p.drawLine(tip + QPointF(std::cos(ang), std::sin(ang)) * (br + 2.0),
                 tip + QPointF(std::cos(ang), std::sin(ang)) * (br + 4.5));
    }
  }
  QRadialGradient g(tip - QPointF(br * 0.35, br * 0.35), br * 1.3);
  g.setColorAt(0, pose.glow ? QColor(255, 255, 220) : ink::beadLight);
  g.setColorAt(1, ink::bead);
  p.setPen(QPen(ink::outline, outlineWidth(pose)));
  p.setBrush(g);
  p.drawEllipse(tip, br, br);
}

void drawArm(QPainter &p, const Pose &pose, bool right) {
  const QPointF s = shoulder(pose, right);
  const QPointF h = handPoint(pose, right);
  // The bend point sits slightly outwards and below the middle, which keeps an arm from looking
  // like a straight stick.
  const QPointF ctrl = (s + h) / 2 + QPointF(right ? 2.0 : -2.0, 1.5);
  QPainterPath arm(s);
  arm.quadTo(ctrl, h);
  const double w = std::max(2.4, pose.r * 0.18);
  p.setBrush(Qt::NoBrush);
  // The same path is stroked twice: the wider dark line shows 1.3 units on each side of the
  // coloured one and becomes the arm's outline.
  p.setPen(QPen(ink::outline, w + 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(arm);
  p.setPen(QPen(ink::body, w, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(arm);
}

void drawHand(QPainter &p, const Pose &pose, bool right) {
  const double hr = std::max(2.6, pose.r * 0.16);
  const QPointF h = handPoint(pose, right);
  QRadialGradient g(h - QPointF(hr * 0.4, hr * 0.4), hr * 1.6);
  g.setColorAt(0, ink::bodyLight);
  g.setColorAt(1, ink::body);
  p.setPen(QPen(ink::outline, outlineWidth(pose)));
  p.setBrush(g);
  p.drawEllipse(h, hr, hr);
}

void drawBody(QPainter &p, const Pose &pose) {
  const double rx = pose.r * pose.sx;
  const double ry = pose.r * pose.sy;
  // The light comes from the upper left, as on the bead and the hands. The gradient's radius uses
  // the unstretched r, so squashing the body does not change how far the shading reaches.
  QRadialGradient g(pose.centre - QPointF(rx * 0.35, ry * 0.45), pose.r * 1.45);
  g.setColorAt(0, ink::bodyLight);
  g.setColorAt(0.45, ink::body);
  g.setColorAt(1, ink::bodyDark);
  p.setPen(QPen(ink::outline, outlineWidth(pose)));
  p.setBrush(g);
  p.drawEllipse(pose.centre, rx, ry);
  // The shine that makes it an orb.
  p.save();
  p.translate(pose.centre + QPointF(-rx * 0.5, -ry * 0.55));
  p.rotate(-35);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawEllipse(QPointF(0, 0), rx * 0.22, ry * 0.11);
  p.restore();
}

// Here w and h are half the eye's width and height. Closed and Happy eyes are single curves that
// return early and ignore the look direction; Half returns before the sparkles. A quadratic curve
// goes only part of the way to its control point: the Happy arc has ends at 0.25 h and control at
// -0.9 h, so its top is at 0.125 - 0.45 = -0.325 h.
void drawEye(QPainter &p, const Pose &pose, QPointF at, double w, double h) {
  const double lw = std::max(1.3, pose.r * 0.075);
  switch (pose.eyes) {
    case Eyes::Closed: {
      QPainterPath lid(at + QPointF(-w, 0));
      lid.quadTo(at + QPointF(0, h * 0.55), at + QPointF(w, 0));
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(ink::eye, lw, Qt::SolidLine, Qt::RoundCap));
      p.drawPath(lid);
      return;
    }
    case Eyes::Happy: {
      QPainterPath arc(at + QPointF(-w, h * 0.25));
      arc.quadTo(at + QPointF(0, -h * 0.9), at + QPointF(w, h * 0.25));
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(ink::eye, lw, Qt::SolidLine, Qt::RoundCap));
      p.drawPath(arc);
      return;
    }
    default:
      break;
  }
  double eh = h;
  double ew = w;
  if (pose.eyes == Eyes::Wide) {
    eh *= 1.15;
    ew *= 1.15;
  }
  // A look value of 1 moves the eye by about a third of its half size, so the glance stays small
  // at every radius.
  const QPointF look(pose.lookX * w * 0.35, pose.lookY * h * 0.3);
  p.setPen(Qt::NoPen);
  if (pose.eyes == Eyes::Wide) {
    p.setBrush(Qt::white);
    p.setPen(QPen(ink::eye, std::max(1.1, pose.r * 0.05)));
    p.drawEllipse(at, ew, eh);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::eye);
    p.drawEllipse(at + look * 1.3, ew * 0.66, eh * 0.66);
  } else if (pose.eyes == Eyes::Half) {
    p.setBrush(ink::eye);
    p.drawEllipse(at + look + QPointF(0, eh * 0.35), ew * 1.05, eh * 0.45);
    return;
  } else {
    p.setBrush(ink::eye);
    p.drawEllipse(at + look, ew, eh);
  }
  // Sparkles.
  p.setBrush(Qt::white);
  const QPointF c = at + look;
  p.drawEllipse(c + QPointF(-ew * 0.3, -eh * 0.38), ew * 0.36, eh * 0.28);
  if (pose.r >= 14) p.drawEllipse(c + QPointF(ew * 0.35, eh * 0.4), ew * 0.16, eh * 0.12);
}

void drawMouth(QPainter &p, const Pose &pose, QPointF at, double w) {
  const double lw = std::max(1.2, pose.r * 0.07);
  p.setPen(QPen(ink::mouth, lw, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  switch (pose.mouth) {
    case Mouth::None:
      return;
    case Mouth::Smile: {
      QPainterPath m(at + QPointF(-w, -w * 0.15));
      m.quadTo(at + QPointF(0, w * 0.75), at + QPointF(w, -w * 0.15));
      p.drawPath(m);
      return;
    }
    case Mouth::Flat:
      p.drawLine(at + QPointF(-w * 0.6, 0), at + QPointF(w * 0.6, 0));
      return;
    case Mouth::Worried: {
      QPainterPath m(at + QPointF(-w * 0.8, w * 0.3));
      m.quadTo(at + QPointF(0, -w * 0.45), at + QPointF(w * 0.8, w * 0.3));
      p.drawPath(m);
      return;
    }
    case Mouth::Grin: {
      QPainterPath m(at + QPointF(-w * 1.1, -w * 0.25));
      // The first curve is the nearly flat upper lip and the second returns along the deep lower
      // lip, closing the shape so that it can be filled.
      m.quadTo(at + QPointF(0, -w * 0.1), at + QPointF(w * 1.1, -w * 0.25));
      m.quadTo(at + QPointF(0, w * 1.35), at + QPointF(-w * 1.1, -w * 0.25));
      p.setBrush(ink::mouth);
      p.drawPath(m);
      p.setPen(Qt::NoPen);
      p.setBrush(ink::tongue);
      p.drawEllipse(at + QPointF(0, w * 0.48), w * 0.45, w * 0.2);
      return;
    }
    case Mouth::Open:
    case Mouth::Talk: {
      // Open and Talk differ only in height, so switching between them moves the mouth up and down
      // without changing its width.
      const double oh = pose.mouth == Mouth::Open ? w * 0.6 : w * 0.4;
      p.setBrush(ink::mouth);
      p.drawEllipse(at + QPointF(0, w * 0.1), w * 0.5, oh);
      return;
    }
  }
}

void drawFace(QPainter &p, const Pose &pose) {
  const double t = pose.turn * kPi / 180.0;
  const double c = std::cos(t);
  // The face disappears once the turn passes about 83 degrees either way, which also covers the
  // back view. The squeeze below therefore only sees positive cosines.
  if (c <= 0.12) return;
  // The face slides sideways and narrows as the figure turns: at 45 degrees it moves 0.35 rx and
  // is squeezed to 0.35 + 0.65 * 0.71 = 0.81 of its width.
  const double shift = std::sin(t) * pose.r * pose.sx * 0.5;
  const double squeeze = 0.35 + 0.65 * c;
  const double rx = pose.r * pose.sx;
  const double ry = pose.r * pose.sy;
  const QPointF fc = pose.centre + QPointF(shift, ry * 0.12);
  // Cream face patch, clipped to the body.
  QPainterPath bodyPath;
  // The clip is slightly smaller than the body, so the patch cannot paint over the inner half of
  // the outline. It is lifted before the cheeks, eyes and mouth are drawn.
  bodyPath.addEllipse(pose.centre, rx - 0.8, ry - 0.8);
  p.save();
  p.setClipPath(bodyPath);
  p.setPen(Qt::NoPen);
  p.setBrush(ink::face);
  p.drawEllipse(fc, rx * 0.7 * squeeze, ry * 0.6);
  p.restore();
  const double ew = rx * 0.12 * squeeze;
  const double eh = ry * 0.18;
  const double ex = rx * 0.28 * squeeze;
  const QPointF eyeY(0, -ry * 0.06);
  if (pose.blush) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(ink::cheek.red(), ink::cheek.green(), ink::cheek.blue(), 170));
    p.drawEllipse(fc + QPointF(-ex * 1.62, ry * 0.18), ew * 1.1, eh * 0.45);
    p.drawEllipse(fc + QPointF(ex * 1.62, ry * 0.18), ew * 1.1, eh * 0.45);
  }
  drawEye(p, pose, fc + eyeY + QPointF(-ex, 0), ew, eh);
  drawEye(p, pose, fc + eyeY + QPointF(ex, 0), ew, eh);
  drawMouth(p, pose, fc + QPointF(0, ry * 0.27), rx * 0.15 * squeeze);
}

}  // namespace

// Hand positions are in units of r from the centre: (1, 0.5) with r = 20 lies 20 to the right and
// 10 below. sx and sy are left out, so squashing the body moves the shoulders but not the hands.
// Arms and hands both use this point, which keeps them joined.
QPointF handPoint(const Pose &pose, bool right) {
  const QPointF rel = right ? pose.handR : pose.handL;
  return pose.centre + QPointF(rel.x() * pose.r, rel.y() * pose.r);
}

Pose blend(const Pose &a, const Pose &b, double t) {
  // Whatever is not mixed below is copied whole from the nearer pose and jumps at the halfway
  // point, where b already counts. A new field that should move smoothly needs its own line.
  Pose out = t < 0.5 ? a : b;
  out.centre = mix(a.centre, b.centre, t);
  out.r = mix(a.r, b.r, t);
  out.sx = mix(a.sx, b.sx, t);
  out.sy = mix(a.sy, b.sy, t);
  // The turn is mixed as a plain number, not the shortest way round: halfway from 350 to 10 is
  // 180, the back view.
  out.turn = mix(a.turn, b.turn, t);
  out.lookX = mix(a.lookX, b.lookX, t);
  out.lookY = mix(a.lookY, b.lookY, t);
  out.antenna = mix(a.antenna, b.antenna, t);
  out.antennaLength = mix(a.antennaLength, b.antennaLength, t);
  out.handL = mix(a.handL, b.handL, t);
  out.handR = mix(a.handR, b.handR, t);
  out.footLift = mix(a.footLift, b.footLift, t);
  out.feetSpread = mix(a.feetSpread, b.feetSpread, t);
  return out;
}

void drawFigureBody(QPainter &p, const Pose &pose) {
  p.save();
  smooth(p);
  drawFeet(p, pose);
  drawAntenna(p, pose);
  // Arms behind the back bring their hands along here, before the body covers them; arms in front
  // come after the face and leave the hands to drawFigureHands.
  if (pose.arms && pose.armsBehind) {
    drawArm(p, pose, false);
    drawArm(p, pose, true);
    drawHand(p, pose, false);
    drawHand(p, pose, true);
  }
  drawBody(p, pose);
  drawFace(p, pose);
  if (pose.arms && !pose.armsBehind) {
    drawArm(p, pose, false);
    drawArm(p, pose, true);
  }
  p.restore();
}

void drawFigureHands(QPainter &p, const Pose &pose) {
  // Hands behind the back were already painted by drawFigureBody, and painting them again here
  // would put them in front.
  if (!pose.arms || pose.armsBehind) return;
  p.save();
  smooth(p);
  drawHand(p, pose, false);
  drawHand(p, pose, true);
  p.restore();
}

void drawFigure(QPainter &p, const Pose &pose) {
  drawFigureBody(p, pose);
  drawFigureHands(p, pose);
}

}  // namespace art
