// The mouse of the mouse-button settings: a grey three-button mouse seen from above
// (73 × 106 pixels) with its grey mask (white = mouse) beside it.
#include "ArtCommon.h"
#include "Pictures.h"

#include <QPainterPath>

namespace art {
namespace {

constexpr int kWidth = 73;
constexpr int kHeight = 106;

QPainterPath body() {
  QPainterPath path;
  path.addRoundedRect(QRectF(6.5, 6.5, 60, 96), 29, 34);
  return path;
}

QImage mouse() {
  QImage image = canvas(kWidth, kHeight);
  QPainter p(&image);
  smooth(p);
  QLinearGradient shade(0, 0, kWidth, 0);
  shade.setColorAt(0, QColor(236, 238, 242));
  shade.setColorAt(1, QColor(186, 190, 200));
  p.setPen(QPen(QColor(70, 74, 86), 1.5));
  p.setBrush(shade);
  p.drawPath(body());
  // The two buttons: split down the middle and off the palm by a soft curve.
  p.setPen(QPen(QColor(90, 94, 108), 1.2));
  p.drawLine(QPointF(36.5, 7), QPointF(36.5, 48));
  QPainterPath edge;
  edge.moveTo(8, 46);
  edge.quadTo(36.5, 56, 65, 46);
  p.setBrush(Qt::NoBrush);
  p.drawPath(edge);
  // The wheel between them.
  p.setPen(QPen(QColor(60, 64, 76), 1.2));
  p.setBrush(QColor(110, 116, 130));
  p.drawRoundedRect(QRectF(32.5, 18.5, 8, 20), 4, 4);
  p.setPen(QPen(QColor(150, 156, 170), 1));
  for (int y = 22; y <= 34; y += 4) p.drawLine(QPointF(34, y), QPointF(39, y));
  // A short cable.
  p.setPen(QPen(QColor(70, 74, 86), 2));
  p.drawLine(QPointF(36.5, 0), QPointF(36.5, 6.5));
  p.end();
  return image;
}

QImage mouseStrip() {
  QImage strip(2 * kWidth, kHeight, QImage::Format_RGB32);
  strip.fill(Qt::white);
  const QImage picture = mouse();
  QPainter p(&strip);
  p.drawImage(0, 0, flatten(picture, Qt::white));
  p.end();
  // The mask: white where the mouse is, black around it, in shades at the edge.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const int a = qAlpha(picture.pixel(x, y));
      strip.setPixel(kWidth + x, y, qRgb(a, a, a));
    }
  return strip;
}

}  // namespace

std::vector<NamedPicture> mousePictures() { return {{QStringLiteral("picMouse.png"), mouseStrip()}}; }

}  // namespace art
