/*
 * Maps characters of the symbol font to glyph values and paints those as vector shapes, without
 * using the font itself. The result of marlettGlyph goes to drawMarlett, which scales each shape
 * by the shorter side of the rectangle and centres it. Characters outside the table become None,
 * which draws nothing.
 */
#include "platform/ui/Marlett.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

namespace platform {

// Letter case counts: 'a' gives Check, 'A' gives None.
MarlettGlyph marlettGlyph(QChar c) {
  switch (c.unicode()) {
    case '3': return MarlettGlyph::ArrowLeft;
    case '4': return MarlettGlyph::ArrowRight;
    case '5': return MarlettGlyph::ArrowUp;
    case '6': return MarlettGlyph::ArrowDown;
    case 'a': return MarlettGlyph::Check;
    case 'h': return MarlettGlyph::Bullet;
    case 'r': return MarlettGlyph::Close;
    case 'g': return MarlettGlyph::BoxFrame;
    case 'n': return MarlettGlyph::RadioFrame;
    default: return MarlettGlyph::None;
  }
}

void drawMarlett(QPainter& painter, const QRectF& rect, MarlettGlyph glyph, const QColor& color) {
  if (glyph == MarlettGlyph::None || rect.isEmpty()) return;
  // Pen, brush and render hint change below; restore() at the end gives the caller its painter
  // state back, so a case must break and not return.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  const qreal s = qMin(rect.width(), rect.height());
  const QPointF c = rect.center();
  // The symbol font leaves about a quarter of its cell free around each arrow.
  const qreal a = s * 0.25;
  switch (glyph) {
    case MarlettGlyph::ArrowLeft:
    case MarlettGlyph::ArrowRight:
    case MarlettGlyph::ArrowUp:
    case MarlettGlyph::ArrowDown: {
      // For a 16 by 16 rectangle at the origin, s is 16, a is 4 and the centre is (8, 8): ArrowUp
      // gets its base from (4, 10) to (12, 10) and its tip at (8, 6).
      QPolygonF tri;
      if (glyph == MarlettGlyph::ArrowUp)
        tri << QPointF(c.x() - a, c.y() + a / 2) << QPointF(c.x() + a, c.y() + a / 2) << QPointF(c.x(), c.y() - a / 2);
      else if (glyph == MarlettGlyph::ArrowDown)
        tri << QPointF(c.x() - a, c.y() - a / 2) << QPointF(c.x() + a, c.y() - a / 2) << QPointF(c.x(), c.y() + a / 2);
      else if (glyph == MarlettGlyph::ArrowLeft)
        tri << QPointF(c.x() + a / 2, c.y() - a) << QPointF(c.x() + a / 2, c.y() + a) << QPointF(c.x() - a / 2, c.y());
      else
        tri << QPointF(c.x() - a / 2, c.y() - a) << QPointF(c.x() - a / 2, c.y() + a) << QPointF(c.x() + a / 2, c.y());
      painter.setPen(Qt::NoPen);
      painter.setBrush(color);
      painter.drawPolygon(tri);
      break;
    }
    case MarlettGlyph::Check: {
      QPainterPath p;
      p.moveTo(c.x() - s * 0.28, c.y());
      p.lineTo(c.x() - s * 0.08, c.y() + s * 0.2);
      p.lineTo(c.x() + s * 0.3, c.y() - s * 0.22);
      // The floor of 1.5 applies while s is below about 10.7, so that the stroke does not get too
      // thin in small cells.
      painter.setPen(QPen(color, qMax<qreal>(1.5, s * 0.14), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
      // drawPath also fills open paths, so a brush left set would colour the inside of the angle.
      painter.setBrush(Qt::NoBrush);
      painter.drawPath(p);
      break;
    }
    case MarlettGlyph::Bullet: {
      painter.setPen(Qt::NoPen);
      painter.setBrush(color);
      painter.drawEllipse(c, s * 0.14, s * 0.14);
      break;
    }
    case MarlettGlyph::Close: {
      const qreal d = s * 0.24;
      painter.setPen(QPen(color, qMax<qreal>(1.5, s * 0.13), Qt::SolidLine, Qt::FlatCap));
      painter.drawLine(QPointF(c.x() - d, c.y() - d), QPointF(c.x() + d, c.y() + d));
      painter.drawLine(QPointF(c.x() + d, c.y() - d), QPointF(c.x() - d, c.y() + d));
      break;
    }
    case MarlettGlyph::BoxFrame: {
      const qreal d = s * 0.33;
      // Without antialiasing the one-pixel outline stays crisp instead of being smeared over two
      // pixel rows.
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setPen(QPen(color, 1));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(QRectF(c.x() - d, c.y() - d, 2 * d, 2 * d));
      break;
    }
    case MarlettGlyph::RadioFrame: {
      painter.setPen(QPen(color, 1));
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(c, s * 0.33, s * 0.33);
      break;
    }
    case MarlettGlyph::None: break;
  }
  painter.restore();
}

}  // namespace platform
