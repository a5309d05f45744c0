/*
 * Draws small props onto the caller's painter as vector shapes worked out from a position and a
 * size, keeping nothing between calls. Each function saves the painter, calls smooth, paints its
 * layers from back to front and restores the painter, so pens, brushes, clips and rotations do not
 * leak and the functions can be called in any order. Later shapes cover earlier ones, so the order
 * inside a function matters. Many pen widths and insets are fixed pixels and do not grow with the
 * prop.
 */
#include "Props.h"

#include "ArtCommon.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace art {

namespace {
constexpr double kPi = 3.14159265358979;

// Angles run like a clock's: 0 is straight up and they grow clockwise, because the screen's y axis
// points down. With r = 10, 90 degrees gives c + (10, 0) and 180 degrees gives c + (0, 10).
QPointF polar(QPointF c, double r, double deg) {
  const double a = deg * kPi / 180.0;
  return c + QPointF(std::sin(a) * r, -std::cos(a) * r);
}
}  // namespace

void drawSparkle(QPainter &p, QPointF c, double size, const QColor &color) {
  p.save();
  smooth(p);
  QPainterPath star;
  const double in = size * 0.28;
  // The four tips lie size away from c, and each side bends towards a control point close to the
  // centre, which makes the arms thin. For size 9 that point is about 1 pixel off in x and y;
  // moving it outwards fattens the star.
  star.moveTo(c + QPointF(0, -size));
  star.quadTo(c + QPointF(in * 0.4, -in * 0.4), c + QPointF(size, 0));
  star.quadTo(c + QPointF(in * 0.4, in * 0.4), c + QPointF(0, size));
  star.quadTo(c + QPointF(-in * 0.4, in * 0.4), c + QPointF(-size, 0));
  star.quadTo(c + QPointF(-in * 0.4, -in * 0.4), c + QPointF(0, -size));
  p.setPen(QPen(color.darker(150), 1.0));
  p.setBrush(color);
  p.drawPath(star);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 240));
  p.drawEllipse(c, size * 0.18, size * 0.18);
  p.restore();
}

void drawBurstLines(QPainter &p, QPointF c, double inner, double outer, double fromDeg, double toDeg,
                    int count, const QColor &color) {
  p.save();
  smooth(p);
  p.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < count; ++i) {
    // Both end angles get a stroke, hence count - 1 gaps: -30 to 30 with count 3 gives -30, 0 and
    // 30. A single stroke takes fromDeg, which avoids a division by zero, and a count of 0 draws
    // nothing.
    const double deg = count == 1 ? fromDeg : fromDeg + (toDeg - fromDeg) * i / (count - 1);
    p.drawLine(polar(c, inner, deg), polar(c, outer, deg));
  }
  p.restore();
}

void drawSleepZ(QPainter &p, QPointF at, double s) {
  p.save();
  smooth(p);
  // The floor of 1.4 keeps a tiny letter readable; the width starts to grow with s at about 7.8.
  p.setPen(QPen(ink::sky, std::max(1.4, s * 0.18), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  QPainterPath z(at);
  z.lineTo(at + QPointF(s, 0));
  z.lineTo(at + QPointF(0, s));
  z.lineTo(at + QPointF(s, s));
  p.drawPath(z);
  p.restore();
}

// Here at is the middle of the bar's top edge, not the centre of the sign. The bar takes 68 % of
// h, and the dot, centred at 0.88 h with radius 0.1 h, ends at 0.98 h, so the sign fills the
// height asked for.
void drawExclamation(QPainter &p, QPointF at, double h) {
  p.save();
  smooth(p);
  QPainterPath bar;
  bar.moveTo(at + QPointF(-h * 0.14, 0));
  bar.lineTo(at + QPointF(h * 0.14, 0));
  bar.lineTo(at + QPointF(h * 0.06, h * 0.68));
  bar.lineTo(at + QPointF(-h * 0.06, h * 0.68));
  bar.closeSubpath();
  p.setPen(QPen(QColor(150, 30, 20), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(240, 70, 50));
  p.drawPath(bar);
  p.drawEllipse(at + QPointF(0, h * 0.88), h * 0.1, h * 0.1);
  p.restore();
}

void drawClockDial(QPainter &p, QPointF c, double radius) {
  p.save();
  smooth(p);
  // Rim.
  QLinearGradient rim(c - QPointF(radius, radius), c + QPointF(radius, radius));
  rim.setColorAt(0, QColor(255, 214, 110));
  rim.setColorAt(1, ink::goldDark);
  p.setPen(QPen(ink::outline, 1.6));
  p.setBrush(rim);
  p.drawEllipse(c, radius, radius);
  // Face.
  QRadialGradient face(c - QPointF(radius * 0.3, radius * 0.3), radius * 1.2);
  face.setColorAt(0, Qt::white);
  face.setColorAt(1, QColor(236, 242, 250));
  p.setPen(QPen(ink::goldDark, 1.0));
  p.setBrush(face);
  p.drawEllipse(c, radius - 4, radius - 4);
  // Hour marks.
  for (int h = 0; h < 12; ++h) {
    // True for h = 0, 3, 6 and 9, the quarter hours, which get the darker, thicker and longer
    // marks.
    const bool major = h % 3 == 0;
    p.setPen(QPen(major ? ink::outline : QColor(120, 130, 160), major ? 2.6 : 1.5, Qt::SolidLine,
                  Qt::RoundCap));
    // Marks start 7 pixels inside the rim, 3 pixels within the face, and run inwards. With radius
    // 40 a quarter mark spans 33 to 28 and another one 33 to 30. These distances are fixed, so a
    // dial needs a radius well above 12.
    p.drawLine(polar(c, radius - 7, h * 30.0), polar(c, radius - (major ? 12 : 10), h * 30.0));
  }
  p.restore();
}

void drawRoundedBox(QPainter &p, const QRectF &box, double radius, const QColor &fill,
                    const QColor &line, double width) {
  p.save();
  smooth(p);
  p.setPen(QPen(line, width));
  p.setBrush(fill);
  // The pen is centred on the box's edge, so half of its width lies outside: with width 1.6 the
  // picture needs 0.8 pixels of room around the box.
  p.drawRoundedRect(box, radius, radius);
  p.restore();
}

void drawSign(QPainter &p, const QRectF &board) {
  p.save();
  smooth(p);
  // Soft blue frame around a white board.
  p.setPen(QPen(ink::outline, 1.6));
  QLinearGradient g(board.topLeft(), board.bottomLeft());
  g.setColorAt(0, QColor(150, 210, 245));
  g.setColorAt(1, QColor(90, 160, 220));
  p.setBrush(g);
  p.drawRoundedRect(board, 7, 7);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  // The white area is inset by 3.5 pixels on each side, so a board of 100 x 30 leaves 93 x 23 for
  // the text.
  p.drawRoundedRect(board.adjusted(3.5, 3.5, -3.5, -3.5), 4, 4);
  p.restore();
}

void drawIconPlate(QPainter &p, const QRectF &plate) {
  p.save();
  smooth(p);
  QLinearGradient g(plate.topLeft(), plate.bottomRight());
  g.setColorAt(0, QColor(255, 226, 140));
  g.setColorAt(1, ink::gold);
  p.setPen(QPen(ink::outline, 1.6));
  p.setBrush(g);
  p.drawRoundedRect(plate, 7, 7);
  p.setPen(QPen(QColor(220, 170, 60), 1.0));
  p.setBrush(QColor(255, 253, 246));
  // Whatever is placed on the plate has to stay within this inset to leave the gold frame visible.
  p.drawRoundedRect(plate.adjusted(3.5, 3.5, -3.5, -3.5), 4, 4);
  p.restore();
}

void drawNotePaper(QPainter &p, const QRectF &paper, bool pin, double foldSize) {
  p.save();
  smooth(p);
  // An explicit size is used as given, and 0 leaves a square corner. A negative one means 16 % of
  // the width, at most 10: a width of 40 folds 6.4 pixels and a width of 100 folds 10.
  const double fold = foldSize >= 0 ? foldSize : std::min(10.0, paper.width() * 0.16);
  QPainterPath sheet(paper.topLeft());
  sheet.lineTo(paper.topRight());
  // These two points cut the bottom right corner off diagonally, so the background shows where the
  // paper is folded away.
  sheet.lineTo(paper.bottomRight() - QPointF(0, fold));
  sheet.lineTo(paper.bottomRight() - QPointF(fold, 0));
  sheet.lineTo(paper.bottomLeft());
  sheet.closeSubpath();
  QLinearGradient g(paper.topLeft(), paper.bottomRight());
  g.setColorAt(0, QColor(255, 247, 172));
  g.setColorAt(1, QColor(253, 238, 148));
  p.setPen(QPen(QColor(150, 120, 40), 1.3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(g);
  p.drawPath(sheet);
  // The flap shares the diagonal with the cut and has its third point inside the sheet, as if the
  // corner were turned over onto the paper. It must follow the sheet, which would otherwise cover
  // it.
  QPainterPath corner(paper.bottomRight() - QPointF(0, fold));
  corner.lineTo(paper.bottomRight() - QPointF(fold, fold));
  corner.lineTo(paper.bottomRight() - QPointF(fold, 0));
  corner.closeSubpath();
  p.setBrush(QColor(230, 200, 90));
  p.drawPath(corner);
  // Paper 16 pixels wide or less gets no pin even when one is asked for, since the pin is over 7
  // pixels across.
  if (pin && paper.width() > 16) {
    // The pin sits 2 pixels below the top edge with a radius of 3.6, so it sticks out above the
    // paper and needs free room there.
    const QPointF pc(paper.center().x(), paper.top() + 2);
    QRadialGradient pg(pc - QPointF(1.2, 1.2), 4.5);
    pg.setColorAt(0, QColor(255, 170, 160));
    pg.setColorAt(1, QColor(210, 40, 40));
    p.setPen(QPen(QColor(120, 20, 20), 1.0));
    p.setBrush(pg);
    p.drawEllipse(pc, 3.6, 3.6);
  }
  p.restore();
}

void drawStopWatch(QPainter &p, const QRectF &body, const QRectF &display) {
  p.save();
  smooth(p);
  // Buttons on top.
  const double bw = 10;
  for (double x : {body.left() + body.width() * 0.3, body.left() + body.width() * 0.7}) {
    p.setPen(QPen(ink::outline, 1.4));
    p.setBrush(QColor(200, 206, 220));
    // Each button reaches from 5 pixels above the body to 3 below its top. The body is painted
    // afterwards and hides the lower part, so the buttons seem to come out of it.
    p.drawRoundedRect(QRectF(x - bw / 2, body.top() - 5, bw, 8), 2, 2);
  }
  QLinearGradient g(body.topLeft(), body.bottomLeft());
  g.setColorAt(0, QColor(236, 240, 248));
  g.setColorAt(0.5, QColor(196, 206, 224));
  g.setColorAt(1, QColor(150, 162, 190));
  p.setPen(QPen(ink::outline, 1.6));
  p.setBrush(g);
  p.drawRoundedRect(body, 12, 12);
  // The display.
  p.setPen(QPen(QColor(70, 84, 70), 1.4));
  p.setBrush(QColor(206, 226, 196));
  // The frame is drawn around the given rectangle, not in it, which keeps the whole display area
  // plain for the time.
  p.drawRoundedRect(display.adjusted(-3, -2, 3, 2), 3, 3);
  // Start and stop buttons under the display.
  const double by = display.bottom() + (body.bottom() - display.bottom()) / 2 + 1;
  // The radius follows the gap between display and lower edge, held between 2.5 and 6. A gap of 14
  // gives 7 - 3 = 4, one of 20 gives 7 and is cut to 6, and one of 8 gives 1 and is raised to 2.5.
  const double rr = std::max(2.5, std::min(6.0, (body.bottom() - display.bottom()) / 2 - 3));
  p.setPen(QPen(ink::outline, 1.2));
  p.setBrush(QColor(90, 200, 110));
  p.drawEllipse(QPointF(body.left() + body.width() * 0.35, by), rr, rr);
  p.setBrush(QColor(240, 90, 80));
  p.drawEllipse(QPointF(body.left() + body.width() * 0.65, by), rr, rr);
  p.restore();
}

void drawBell(QPainter &p, QPointF handle, double size, double angle) {
  p.save();
  smooth(p);
  // From here on the coordinates are relative to the handle point, which is also the pivot: the
  // bell swings around it. The translation must precede the rotation, or the bell would circle the
  // painter's origin. Positive angles turn clockwise.
  p.translate(handle);
  p.rotate(angle);
  // Handle.
  p.setPen(QPen(ink::outline, 1.4));
  p.setBrush(QColor(170, 100, 50));
  p.drawRoundedRect(QRectF(-size * 0.09, -size * 0.32, size * 0.18, size * 0.4), 2, 2);
  // Bell body, opening downwards.
  QPainterPath bell;
  // The body starts above the handle's lower end at 0.08 of the size, so it overlaps the handle
  // and no gap can show between them.
  const double top = size * 0.05;
  // This is half the width at the rim, which therefore spans the full size from -w to w.
  const double w = size * 0.5;
  const double h = size * 0.62;
  bell.moveTo(-w * 0.35, top + h * 0.1);
  bell.cubicTo(-w * 0.35, top - h * 0.08, w * 0.35, top - h * 0.08, w * 0.35, top + h * 0.1);
  bell.cubicTo(w * 0.5, top + h * 0.55, w * 0.62, top + h * 0.8, w, top + h);
  bell.lineTo(-w, top + h);
  bell.cubicTo(-w * 0.62, top + h * 0.8, -w * 0.5, top + h * 0.55, -w * 0.35, top + h * 0.1);
  QLinearGradient g(QPointF(-w, 0), QPointF(w, 0));
  g.setColorAt(0, QColor(255, 222, 120));
  g.setColorAt(0.6, ink::gold);
  g.setColorAt(1, ink::goldDark);
  p.setBrush(g);
  p.setPen(QPen(ink::outline, 1.5));
  p.drawPath(bell);
  p.setBrush(ink::goldDark);
  // Painted after the body, the clapper hangs in front of the rim with its centre 1.5 pixels below
  // it.
  p.drawEllipse(QPointF(0, top + h + 1.5), size * 0.1, size * 0.08);
  p.restore();
}

void drawClapper(QPainter &p, QPointF c, double size, double open) {
  p.save();
  smooth(p);
  const double w = size;
  const double h = size * 0.72;
  // The board is moved down by 0.12 of the size to leave room for the clapper. Closed, the whole
  // prop reaches from 0.44 of the size above c to 0.48 below; an open clapper rises higher.
  const QRectF board(c.x() - w / 2, c.y() - h / 2 + size * 0.12, w, h);
  p.setPen(QPen(ink::outline, 1.5));
  p.setBrush(QColor(52, 56, 72));
  p.drawRoundedRect(board, 2.5, 2.5);
  // Two chalk lines on the board.
  p.setPen(QPen(QColor(235, 235, 235), 1.2));
  p.drawLine(board.topLeft() + QPointF(w * 0.15, h * 0.45), board.topRight() + QPointF(-w * 0.15, h * 0.45));
  p.drawLine(board.topLeft() + QPointF(w * 0.15, h * 0.7), board.topRight() + QPointF(-w * 0.45, h * 0.7));
  // The clapper, hinged at the board's top left.
  const double ch = size * 0.2;
  p.translate(board.topLeft());
  // The origin is now the hinge, and the minus sign turns the stick anticlockwise, so a growing
  // open value lifts its right end.
  p.rotate(-open);
  const QRectF stick(0, -ch, w, ch);
  p.setPen(QPen(ink::outline, 1.5));
  p.setBrush(QColor(245, 245, 245));
  p.drawRect(stick);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(52, 56, 72));
  for (int i = 0; i < 4; ++i) {
    QPainterPath stripe;
    // Stripe centres lie at 0.08, 0.32, 0.56 and 0.80 of the width. With their slant they cover
    // 0.02 to 0.92, so none runs over the ends of the stick.
    const double x = w * (0.08 + i * 0.24);
    stripe.moveTo(x, -ch + 1);
    stripe.lineTo(x + w * 0.12, -ch + 1);
    stripe.lineTo(x + w * 0.06, -1);
    stripe.lineTo(x - w * 0.06, -1);
    stripe.closeSubpath();
    p.drawPath(stripe);
  }
  p.restore();
}

void drawGlobe(QPainter &p, QPointF c, double radius, double phase) {
  p.save();
  smooth(p);
  QRadialGradient sea(c - QPointF(radius * 0.35, radius * 0.4), radius * 1.4);
  sea.setColorAt(0, QColor(140, 200, 255));
  sea.setColorAt(1, QColor(30, 90, 190));
  p.setPen(QPen(ink::outline, 1.6));
  p.setBrush(sea);
  p.drawEllipse(c, radius, radius);
  QPainterPath ball;
  ball.addEllipse(c, radius - 0.8, radius - 0.8);
  // Land near the edge would otherwise spill over the globe's outline; the clip circle is slightly
  // smaller than the sea to protect that line.
  p.setClipPath(ball);
  // Land: blobs on the sphere at fixed longitudes and latitudes.
  struct Land { double lon, lat, w, h; };
  const Land lands[] = {{0.0, -0.4, 0.45, 0.3}, {0.08, 0.3, 0.3, 0.4}, {0.42, -0.25, 0.5, 0.3},
                        {0.55, 0.35, 0.3, 0.25}, {0.8, 0.0, 0.35, 0.5}};
  p.setPen(Qt::NoPen);
  for (const Land &l : lands) {
    // Longitude and phase are fractions of a full turn, so phase 1 looks the same as phase 0 and
    // an animation can loop without a jump.
    const double a = (l.lon + phase) * 2 * kPi;
    // Depth is 1 for land facing the viewer, 0 at the edge and negative on the far side. Land with
    // lon 0 is in the middle at phase 0 and gone at phase 0.25.
    const double depth = std::cos(a);
    if (depth <= 0.05) continue;
    const double x = c.x() + std::sin(a) * radius * std::cos(l.lat * 1.2);
    // Latitude is a share of the radius here, negative to the north: -0.4 on a radius of 20 lies 8
    // pixels above the centre.
    const double y = c.y() + l.lat * radius;
    p.setBrush(QColor(90, 190, 90));
    // Only the width shrinks with depth, which makes land narrow as it turns towards the edge.
    p.drawEllipse(QPointF(x, y), l.w * radius * 0.85 * depth, l.h * radius * 0.8);
  }
  p.setClipping(false);
  // Meridian and equator.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 150), 1.0));
  // This ellipse and the equator ignore the phase, so only the land shows the turning.
  p.drawEllipse(c, radius * 0.35, radius - 0.5);
  p.drawLine(c - QPointF(radius - 1, 0), c + QPointF(radius - 1, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 170));
  p.drawEllipse(c + QPointF(-radius * 0.42, -radius * 0.48), radius * 0.2, radius * 0.12);
  p.restore();
}

void drawMenuBubble(QPainter &p, QPointF c, double r, int kind, bool lit) {
  p.save();
  smooth(p);
  QColor base;
  switch (kind) {
    case 1: base = QColor(255, 176, 40); break;   // quick access: amber
    case 2: base = QColor(96, 140, 210); break;   // settings: blue
    case 3: base = QColor(80, 184, 110); break;   // help: green
    // Any kind other than 1 to 3 ends up here, and the second switch below falls back in the same
    // way, so colour and sign stay matched.
    default: base = QColor(232, 86, 76); break;   // quit: red
  }
  if (lit) base = base.lighter(118);
  QRadialGradient g(c - QPointF(r * 0.35, r * 0.4), r * 1.5);
  g.setColorAt(0, base.lighter(160));
  g.setColorAt(0.5, base);
  g.setColorAt(1, base.darker(130));
  p.setPen(QPen(lit ? QColor(255, 255, 255) : ink::outline, lit ? 2.0 : 1.5));
  p.setBrush(g);
  p.drawEllipse(c, r, r);
  // The white rim of a lit bubble would vanish on a light background, hence the dark ring around
  // it. It makes a lit bubble reach about 1.7 pixels beyond r.
  if (lit) {
    p.setPen(QPen(ink::outline, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r + 1.2, r + 1.2);
  }
  const double s = r * 0.55;
  const QColor sign(255, 255, 255);
  p.setPen(QPen(QColor(40, 40, 60, 160), 1.0));
  switch (kind) {
    case 1: {  // lightning bolt
      QPainterPath bolt;
      bolt.moveTo(c + QPointF(s * 0.25, -s * 1.05));
      bolt.lineTo(c + QPointF(-s * 0.55, s * 0.12));
      bolt.lineTo(c + QPointF(-s * 0.02, s * 0.12));
      bolt.lineTo(c + QPointF(-s * 0.3, s * 1.05));
      bolt.lineTo(c + QPointF(s * 0.6, -s * 0.2));
      bolt.lineTo(c + QPointF(s * 0.05, -s * 0.2));
      bolt.closeSubpath();
      p.setBrush(sign);
      p.drawPath(bolt);
      break;
    }
    case 2: {  // gear wheel
      QPainterPath gear;
      const int teeth = 8;
      for (int i = 0; i < teeth * 2; ++i) {
        const double a = i * kPi / teeth;
        // Even steps are teeth and odd ones the gaps between them, 22.5 degrees apart. Each step
        // adds two points 0.18 radians to either side of its angle, which gives teeth and gaps
        // flat ends.
        const double rr = (i % 2 == 0) ? s * 1.05 : s * 0.72;
        const QPointF q1 = c + QPointF(std::cos(a - 0.18), std::sin(a - 0.18)) * rr;
        const QPointF q2 = c + QPointF(std::cos(a + 0.18), std::sin(a + 0.18)) * rr;
        if (i == 0) gear.moveTo(q1); else gear.lineTo(q1);
        gear.lineTo(q2);
      }
      gear.closeSubpath();
      // Under the odd-even rule this inner circle becomes a hole through which the bubble's colour
      // shows.
      gear.addEllipse(c, s * 0.32, s * 0.32);
      gear.setFillRule(Qt::OddEvenFill);
      p.setBrush(sign);
      p.drawPath(gear);
      break;
    }
    case 3:
      // The factor 2.1 cancels the division in drawQuestionMark, so the mark is built on the same
      // s as the other signs.
      drawQuestionMark(p, c, s * 2.1, sign, std::max(1.8, r * 0.22));
      break;
    default: {  // power sign
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(sign, std::max(1.8, r * 0.2), Qt::SolidLine, Qt::RoundCap));
      p.drawArc(QRectF(c.x() - s * 0.85, c.y() - s * 0.75, s * 1.7, s * 1.7), 120 * 16, -240 * 16);
      p.drawLine(c + QPointF(0, -s * 1.05), c + QPointF(0, -s * 0.1));
      break;
    }
  }
  // Shine.
  p.setPen(Qt::NoPen);
  // The highlight comes last and half transparent, so it lies over the sign as well, like a
  // reflection on glass.
  p.setBrush(QColor(255, 255, 255, 150));
  p.drawEllipse(c + QPointF(-r * 0.45, -r * 0.5), r * 0.25, r * 0.14);
  p.restore();
}

void drawQuestionMark(QPainter &p, QPointF c, double size, const QColor &color, double width) {
  p.save();
  smooth(p);
  // All offsets below count in this unit. A size of 21 gives s = 10: the hook peaks almost 10
  // above c, its stem ends 3.5 below, and the dot is centred 9 below.
  const double s = size / 2.1;
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath q(c + QPointF(-s * 0.5, -s * 0.45));
  q.cubicTo(c + QPointF(-s * 0.5, -s * 1.15), c + QPointF(s * 0.6, -s * 1.15), c + QPointF(s * 0.5, -s * 0.45));
  q.cubicTo(c + QPointF(s * 0.42, -s * 0.05), c + QPointF(0, -s * 0.05), c + QPointF(0, s * 0.35));
  p.drawPath(q);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  // The dot scales with the stroke, not with the size, and is about a quarter wider than the line
  // so that it does not look thinner.
  p.drawEllipse(c + QPointF(0, s * 0.9), width * 0.62, width * 0.62);
  p.restore();
}

void drawDigit(QPainter &p, int digit, const QRectF &b, const QColor &color, double width) {
  p.save();
  smooth(p);
  p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  // The box bounds the line of the digit rather than its ink, so callers should allow half the
  // stroke width around it.
  const double l = b.left(), r = b.right(), t = b.top(), bt = b.bottom();
  const double cx = b.center().x(), cy = b.center().y();
  QPainterPath d;
  switch (digit) {
    case 1:
      d.moveTo(cx - b.width() * 0.25, t + b.height() * 0.22);
      d.lineTo(cx + b.width() * 0.05, t);
      d.lineTo(cx + b.width() * 0.05, bt);
      break;
    case 2:
      d.moveTo(l, t + b.height() * 0.25);
      // The control points lie above the box, but the curve does not reach them: its peak stays
      // about 3 % of the height below the top.
      d.cubicTo(l, t - b.height() * 0.05, r, t - b.height() * 0.05, r, t + b.height() * 0.28);
      d.cubicTo(r, t + b.height() * 0.5, l, bt - b.height() * 0.2, l, bt);
      d.lineTo(r, bt);
      break;
    case 3:
      d.moveTo(l, t + b.height() * 0.1);
      d.cubicTo(cx, t - b.height() * 0.1, r + b.width() * 0.1, t + b.height() * 0.1, r, t + b.height() * 0.27);
      // The upper bowl ends slightly left of the centre, where the lower one begins, forming the
      // notch of the 3.
      d.cubicTo(r, cy - b.height() * 0.05, cx, cy, cx - b.width() * 0.1, cy);
      d.cubicTo(cx, cy, r + b.width() * 0.1, cy + b.height() * 0.05, r, bt - b.height() * 0.22);
      d.cubicTo(r, bt + b.height() * 0.05, l, bt + b.height() * 0.05, l, bt - b.height() * 0.12);
      break;
    // A 4 in one stroke: up the stem, down the slope to the left, then right across the stem.
    // Digits outside 1 to 3 are also drawn as a 4.
    default:
      d.moveTo(r - b.width() * 0.15, bt);
      d.lineTo(r - b.width() * 0.15, t);
      d.lineTo(l, bt - b.height() * 0.3);
      d.lineTo(r, bt - b.height() * 0.3);
      break;
  }
  p.drawPath(d);
  p.restore();
}

}  // namespace art
