/*
 * Paints the large icons as vector drawings with fixed coordinates in one small box at the
 * painter's origin. A number selects the drawing in drawLargeIcon, which saves the painter before
 * and restores it after, so the single drawings may leave pen and brush as they like. Each relies
 * on that and sets what it needs itself. Nothing clips them, so their coordinates have to stay
 * inside the box. For another size the caller scales the painter first.
 */
#include "LargeIcons.h"

#include "ArtCommon.h"
#include "Figure.h"
#include "Props.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <cmath>

namespace art {

namespace {
constexpr double kPi = 3.14159265358979;

void calendarPad(QPainter &p) {
  drawRoundedBox(p, QRectF(4.5, 7.5, 30, 32), 3, Qt::white, ink::outline, 1.3);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(222, 70, 64));
  p.drawRoundedRect(QRectF(5.2, 8.2, 28.6, 8), 2.5, 2.5);
  // The square strip covers the rounded lower corners of the red head, so only its top stays
  // round.
  p.drawRect(QRectF(5.2, 12, 28.6, 4.2));
  p.setPen(QPen(ink::outline, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(13, 4.5), QPointF(13, 10.5));
  p.drawLine(QPointF(26, 4.5), QPointF(26, 10.5));
  p.setPen(Qt::NoPen);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      // The third square of the middle row is red, as the marked day. The grid ends at x 30.5 and
      // y 36, inside the sheet.
      p.setBrush(row == 1 && col == 2 ? QColor(222, 70, 64) : QColor(176, 196, 224));
      p.drawRect(QRectF(8.5 + col * 6, 20 + row * 6, 4, 4));
    }
}

void yellowNote(QPainter &p) {
  drawNotePaper(p, QRectF(5.5, 7.5, 28, 31));
  p.setPen(QPen(QColor(190, 160, 70), 1.0));
  // The last line stops at 22 instead of 29, like the end of a paragraph.
  for (int i = 0; i < 4; ++i) p.drawLine(QPointF(10, 17.5 + i * 5), QPointF(i == 3 ? 22 : 29, 17.5 + i * 5));
}

void calculator(QPainter &p) {
  QLinearGradient g(0, 3, 0, 41);
  g.setColorAt(0, QColor(120, 132, 156));
  g.setColorAt(1, QColor(72, 82, 106));
  // With a transparent fill this leaves just the frame; the shaded body is painted next, 0.7
  // inside it.
  drawRoundedBox(p, QRectF(7.5, 3.5, 24, 37), 3.5, Qt::transparent, ink::outline, 1.3);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(QRectF(8.2, 4.2, 22.6, 35.6), 3, 3);
  p.setBrush(QColor(200, 228, 190));
  p.drawRect(QRectF(11, 7, 17, 7));
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col) {
      p.setBrush(col == 2 && row == 3 ? QColor(255, 150, 60) : QColor(236, 240, 248));
      p.drawRoundedRect(QRectF(11 + col * 6, 17 + row * 5.5, 4.5, 4), 1, 1);
    }
}

void gadget(QPainter &p) {
  QLinearGradient g(0, 8, 0, 38);
  g.setColorAt(0, QColor(255, 184, 90));
  g.setColorAt(1, QColor(232, 118, 30));
  p.setPen(QPen(ink::outline, 1.3));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(4.5, 9.5, 30, 27), 6, 6);
  p.setBrush(QColor(200, 228, 190));
  p.setPen(QPen(QColor(90, 70, 40), 1.0));
  p.drawRoundedRect(QRectF(9.5, 14.5, 20, 9), 1.5, 1.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(80, 100, 80));
  for (int i = 0; i < 4; ++i) p.drawRect(QRectF(12 + i * 4, 17, 2.4, 4));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(14, 30), 2.5, 2.5);
  p.drawEllipse(QPointF(25, 30), 2.5, 2.5);
  p.setPen(QPen(ink::outline, 1.3));
  p.setBrush(QColor(200, 206, 220));
  // The knob is drawn last and ends at y 9.5, exactly where the body begins.
  p.drawRoundedRect(QRectF(16.5, 5.5, 6, 4), 1, 1);
}

void webNote(QPainter &p) {
  QLinearGradient g(5, 7, 34, 39);
  g.setColorAt(0, QColor(196, 224, 255));
  g.setColorAt(1, QColor(130, 180, 240));
  p.setPen(QPen(QColor(40, 80, 150), 1.3));
  p.setBrush(g);
  p.drawRect(QRectF(5.5, 7.5, 28, 31));
  p.setPen(QPen(QColor(80, 120, 190), 1.0));
  for (int i = 0; i < 3; ++i) p.drawLine(QPointF(9, 13.5 + i * 5), QPointF(28, 13.5 + i * 5));
  drawGlobe(p, QPointF(25, 31), 7.5, 0.15);
}

void gears(QPainter &p) {
  // The outline takes two steps per tooth: even ones at the full radius for the tip, odd ones at
  // 0.74 of it for the gap. Each is a flat piece of 0.16 radians to either side. With 9 teeth a
  // step is 0.349 radians, which leaves 0.029 for the flank; from 10 teeth on the pieces would
  // overlap and the outline would run backwards.
  auto gear = [&](QPointF c, double r, int teeth, double turn, const QColor &color) {
    QPainterPath path;
    for (int i = 0; i < teeth * 2; ++i) {
      const double a = i * kPi / teeth + turn;
      const double rr = i % 2 == 0 ? r : r * 0.74;
      const QPointF q1 = c + QPointF(std::cos(a - 0.16), std::sin(a - 0.16)) * rr;
      const QPointF q2 = c + QPointF(std::cos(a + 0.16), std::sin(a + 0.16)) * rr;
      if (i == 0) path.moveTo(q1); else path.lineTo(q1);
      path.lineTo(q2);
    }
    path.closeSubpath();
    path.addEllipse(c, r * 0.3, r * 0.3);
    // The odd-even rule leaves the small circle unfilled, as a hole for the axle.
    path.setFillRule(Qt::OddEvenFill);
    p.setPen(QPen(ink::outline, 1.2));
    p.setBrush(color);
    p.drawPath(path);
  };
  gear(QPointF(15, 17), 12, 9, 0, QColor(150, 170, 200));
  // The wheels overlap, their centres being about 18.4 apart with radii of 12 and 9, so the later
  // one lies in front.
  gear(QPointF(27, 31), 9, 7, 0.3, QColor(240, 176, 48));
}

void figureWithSign(QPainter &p) {
  Pose a;
  a.centre = {15, 31};
  a.r = 10;
  a.handR = {1.3, -0.9};
  a.antennaLength = 0.8;
  drawFigureBody(p, a);
  // The sign goes between body and hands, so that a hand can lie over it.
  drawRoundedBox(p, QRectF(20.5, 2.5, 16, 16), 3, Qt::white, ink::outline, 1.2);
  drawQuestionMark(p, QPointF(28.5, 10.5), 10, QColor(60, 130, 220), 2.0);
  drawFigureHands(p, a);
}

void helpBook(QPainter &p) {
  QLinearGradient g(5, 5, 34, 40);
  g.setColorAt(0, QColor(100, 150, 235));
  g.setColorAt(1, QColor(36, 80, 170));
  p.setPen(QPen(ink::outline, 1.3));
  p.setBrush(QColor(250, 250, 245));
  // The pages are drawn first, 3 to the right of the cover and lower, so they show only along the
  // right and bottom edges.
  p.drawRoundedRect(QRectF(8.5, 8.5, 26, 33), 2, 2);
  p.setBrush(g);
  p.drawRoundedRect(QRectF(5.5, 4.5, 26, 34), 2.5, 2.5);
  p.setPen(QPen(QColor(20, 50, 120), 1.4));
  p.drawLine(QPointF(9, 5), QPointF(9, 38));
  drawQuestionMark(p, QPointF(20, 22), 17, Qt::white, 2.6);
}

void figureOnly(QPainter &p) {
  Pose a;
  a.centre = {19.5, 24};
  a.r = 13;
  drawFigure(p, a);
}

void checkList(QPainter &p) {
  drawRoundedBox(p, QRectF(5.5, 4.5, 28, 36), 2.5, Qt::white, ink::outline, 1.3);
  for (int i = 0; i < 4; ++i) {
    p.setPen(QPen(QColor(120, 140, 170), 1.0));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9.5, 9.5 + i * 7.5, 5, 5));
    p.setPen(QPen(QColor(176, 196, 224), 1.5));
    p.drawLine(QPointF(17.5, 12 + i * 7.5), QPointF(29, 12 + i * 7.5));
  }
  p.setPen(QPen(QColor(40, 160, 70), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  QPainterPath tick(QPointF(9.5, 11));
  tick.lineTo(QPointF(12, 14));
  tick.lineTo(QPointF(17, 6.5));
  p.drawPath(tick);
  // This is the first tick moved down by 7.5, the distance between rows; both are drawn after the
  // rows so that they lie over the boxes and lines.
  QPainterPath tick2(QPointF(9.5, 18.5));
  tick2.lineTo(QPointF(12, 21.5));
  tick2.lineTo(QPointF(17, 14));
  p.drawPath(tick2);
}
}  // namespace

void drawLargeIcon(QPainter &p, int n) {
  p.save();
  smooth(p);
  switch (n) {
    case 1: calendarPad(p); break;
    case 2: yellowNote(p); break;
    case 3: calculator(p); break;
    case 4: gadget(p); break;
    case 5: webNote(p); break;
    case 6: gears(p); break;
    case 7: figureWithSign(p); break;
    case 8: helpBook(p); break;
    case 9: figureOnly(p); break;
    // Besides 10, numbers outside the range, such as 0 or 11, also end here and give the check
    // list.
    default: checkList(p); break;
  }
  p.restore();
}

}  // namespace art
