// The speech-bubble frame pictures. Layout (pixels): frame image at (0, 0) and frame
// mask at (108, 0), 108 x 97 each, stretched in nine parts by the figure (borders
// 26/13/24/24 with a tail, 24/12/24/24 without); tails: left image/mask at (216, 0) /
// (216, 11), 22 x 11, tip in row 3; right at (216, 22) / (216, 33), tip in row 4;
// down at (216, 44) / (216, 62), 12 x 18, tip in column 8. Each tail also carries the
// strip of bubble body it overlaps, so pasting it over the frame joins the two.
// "bubble.obp": soft mask, white inside (the blend weight). "bubble2.obp": hard mask,
// black inside and white outside; the image is black outside the bubble.
#include "ArtCommon.h"
#include "Pictures.h"

#include <QPainterPath>

namespace art {

namespace {

const QColor kLine(66, 104, 166);
const QColor kRing(214, 232, 252);

// The body edge lies 14 px inside the frame cell on the left and right, 2 px below
// the top and 12 px above the bottom.
QPainterPath framePath() {
  QPainterPath path;
  path.addRoundedRect(QRectF(14.5, 2.5, 79, 82), 9.5, 9.5);
  return path;
}

QPainterPath leftTailPath() {
  QPainterPath tail(QPointF(0.5, 3.5));
  tail.quadTo(QPointF(8, 1.2), QPointF(15.5, 0.6));
  tail.lineTo(QPointF(15.5, 10.4));
  tail.quadTo(QPointF(8, 8.8), QPointF(0.5, 3.5));
  QPainterPath body;
  body.addRect(QRectF(14.5, -4, 20, 19));
  return tail.united(body);
}

QPainterPath rightTailPath() {
  QPainterPath tail(QPointF(21.5, 4.5));
  tail.quadTo(QPointF(14, 2.0), QPointF(6.5, 0.6));
  tail.lineTo(QPointF(6.5, 10.4));
  tail.quadTo(QPointF(14, 9.5), QPointF(21.5, 4.5));
  QPainterPath body;
  body.addRect(QRectF(-12.5, -4, 20, 19));
  return tail.united(body);
}

QPainterPath downTailPath() {
  QPainterPath tail(QPointF(8.5, 17.5));
  tail.quadTo(QPointF(5.0, 9), QPointF(0.6, 4.0));
  tail.lineTo(QPointF(11.4, 4.0));
  tail.quadTo(QPointF(9.5, 10), QPointF(8.5, 17.5));
  QPainterPath body;
  body.addRect(QRectF(-4, -12, 20, 17.5));
  return tail.united(body);
}

// Paints a shape's image (white inside, outline, light ring) and mask into one
// picture at the given cells.
void paintCell(QPainter &out, const QPainterPath &shape, QRect imageCell, QRect maskCell, bool simple,
               const QRect &visible) {
  QImage image = canvas(imageCell.width(), imageCell.height());
  {
    QPainter p(&image);
    smooth(p);
    p.setClipRect(visible.translated(-imageCell.topLeft()));
    p.fillRect(image.rect(), simple ? QColor(Qt::black) : kLine);
    p.setPen(Qt::NoPen);
    p.setBrush(kLine);
    p.drawPath(shape);
    QPainterPathStroker inner;
    inner.setWidth(2.4);
    const QPainterPath innerShape = shape.subtracted(inner.createStroke(shape));
    p.setBrush(kRing);
    p.drawPath(innerShape);
    QPainterPathStroker ring;
    ring.setWidth(5.2);
    p.setBrush(Qt::white);
    p.drawPath(shape.subtracted(ring.createStroke(shape)));
  }
  QImage mask(maskCell.size(), QImage::Format_ARGB32_Premultiplied);
  mask.fill(simple ? Qt::white : Qt::black);
  {
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing, !simple);
    p.setPen(Qt::NoPen);
    p.setBrush(simple ? Qt::black : Qt::white);
    p.drawPath(shape);
  }
  if (simple) {
    // Hard edge: black inside where at least half covered; the image follows it.
    QImage cover = canvas(imageCell.width(), imageCell.height());
    QPainter c(&cover);
    smooth(c);
    c.setPen(Qt::NoPen);
    c.setBrush(Qt::black);
    c.drawPath(shape);
    c.end();
    for (int y = 0; y < cover.height(); ++y)
      for (int x = 0; x < cover.width(); ++x) {
        const bool inside = qAlpha(cover.pixel(x, y)) >= 128;
        mask.setPixel(x, y, inside ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        if (!inside) image.setPixel(x, y, qRgb(0, 0, 0));
      }
  }
  out.drawImage(imageCell.topLeft(), flatten(image, simple ? QColor(Qt::black) : kLine));
  out.drawImage(maskCell.topLeft(), mask.convertToFormat(QImage::Format_RGB32));
}

QImage bubblePicture(bool simple) {
  QImage picture(238, 97, QImage::Format_RGB32);
  picture.fill(simple ? Qt::black : Qt::white);
  QPainter p(&picture);
  paintCell(p, framePath(), QRect(0, 0, 108, 97), QRect(108, 0, 108, 97), simple, QRect(0, 0, 108, 97));
  paintCell(p, leftTailPath(), QRect(216, 0, 22, 11), QRect(216, 11, 22, 11), simple, QRect(216, 0, 22, 11));
  paintCell(p, rightTailPath(), QRect(216, 22, 22, 11), QRect(216, 33, 22, 11), simple, QRect(216, 22, 22, 11));
  paintCell(p, downTailPath(), QRect(216, 44, 12, 18), QRect(216, 62, 12, 18), simple, QRect(216, 44, 12, 18));
  p.end();
  return picture;
}

}  // namespace

std::vector<NamedPicture> bubblePictures() {
  return {{QStringLiteral("bubble.obp"), bubblePicture(false)},
          {QStringLiteral("bubble2.obp"), bubblePicture(true)}};
}

}  // namespace art
