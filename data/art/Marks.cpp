/*
 * Draws small overlay marks and tells for a pixel whether it belongs to their shape. A picture is
 * painted over its full rectangle and then cut by the same test that callers can use, so picture
 * and shape agree pixel for pixel. The tests look at pixel centres, and the cut leaves alpha at 0
 * or 255 with nothing between.
 */
#include "Marks.h"

#include "ArtCommon.h"
#include "Props.h"

#include <QPainterPath>
#include <QRadialGradient>

namespace art {

namespace {

QImage cutTo(QImage image, bool (*inside)(int, int)) {
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb px = image.pixel(x, y);
      image.setPixel(x, y, inside(x, y) ? qRgba(qRed(px), qGreen(px), qBlue(px), 255) : qRgba(0, 0, 0, 0));
    }
  return image;
}

QPainterPath markPath() {
  QPainterPath path;
  path.addRoundedRect(QRectF(0.5, 0.5, 17, 15), 5, 5);
  QPainterPath tail;
  tail.moveTo(4, 13);
  tail.lineTo(3.5, 21.5);
  tail.lineTo(11, 13);
  tail.closeSubpath();
  return path.united(tail);
}

}  // namespace

bool insideLayerBubble(int x, int y) {
  const double dx = x + 0.5 - 8.5;
  const double dy = y + 0.5 - 8.5;
  // Pixel (8, 0) gives 0 + 64, within 70.56, and is inside; corner (0, 0) gives 64 + 64 and is
  // outside.
  return dx * dx + dy * dy <= 8.4 * 8.4;
}

QImage layerBubblePicture(int layer, bool marked) {
  QImage image = canvas(kLayerBubbleSize, kLayerBubbleSize);
  QPainter p(&image);
  smooth(p);
  // The drawn rim reaches radius 8.2 but the cut lies at 8.4, so edge pixels need this ground
  // colour beneath them.
  p.fillRect(image.rect(), marked ? QColor(20, 48, 110) : QColor(60, 130, 200));
  const QPointF c(8.5, 8.5);
  QRadialGradient g(c - QPointF(3, 3), 11);
  if (marked) {
    g.setColorAt(0, QColor(90, 130, 220));
    g.setColorAt(1, QColor(24, 52, 128));
  } else {
    g.setColorAt(0, QColor(245, 252, 255));
    g.setColorAt(1, QColor(150, 205, 245));
  }
  p.setPen(QPen(marked ? QColor(12, 30, 80) : QColor(50, 110, 180), 1.2));
  p.setBrush(g);
  p.drawEllipse(c, 7.6, 7.6);
  drawDigit(p, layer, QRectF(5.5, 4.5, 5.5, 8), marked ? QColor(255, 236, 140) : ink::outline, 1.7);
  p.end();
  return cutTo(image, insideLayerBubble);
}

bool insideHiddenMark(int x, int y) {
  // The path is built on the first call and kept, since the cut asks once per pixel.
  static const QPainterPath path = markPath();
  return path.contains(QPointF(x + 0.5, y + 0.5));
}

QImage hiddenMarkPicture() {
  QImage image = canvas(kMarkWidth, kMarkHeight);
  QPainter p(&image);
  smooth(p);
  // This fill becomes the dark border, as the white shape lies about one pixel inside the cut.
  p.fillRect(image.rect(), ink::outline);
  QPainterPath inner;
  inner.addRoundedRect(QRectF(1.6, 1.6, 14.8, 12.8), 4, 4);
  QPainterPath tail;
  tail.moveTo(5.2, 13.5);
  tail.lineTo(4.8, 19.2);
  tail.lineTo(9.6, 13.5);
  tail.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(inner.united(tail));
  p.setBrush(ink::sky);
  for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(5 + i * 4, 8), 1.4, 1.4);
  p.end();
  return cutTo(image, insideHiddenMark);
}

}  // namespace art
