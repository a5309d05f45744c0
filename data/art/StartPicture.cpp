// The start picture "startdlg.obp": a 410 x 343 picture of the figure waving beside
// the program's name, with its grey mask (white = picture, black = screen, soft
// edges) directly below it. The lower band stays calm so that the subtitle, the
// already-running notice and the credits roll read well on it.
#include "ArtCommon.h"
#include "Figure.h"
#include "Pictures.h"
#include "Props.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace art {

namespace {

constexpr int kWidth = 410;
constexpr int kHeight = 343;
const QColor kBand(246, 250, 255);
const QRectF kCard(8, 8, kWidth - 16, kHeight - 16);

QImage startImage() {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(198, 226, 250));
  QPainter p(&image);
  smooth(p);
  QLinearGradient sky(0, 0, 0, kHeight);
  sky.setColorAt(0, QColor(150, 206, 246));
  sky.setColorAt(0.68, QColor(226, 242, 255));
  sky.setColorAt(1, kBand);
  p.fillRect(image.rect(), sky);
  // Soft orbs in the sky.
  const struct { double x, y, r; int a; } orbs[] = {
      {60, 40, 34, 60}, {340, 70, 46, 50}, {250, 30, 16, 70}, {380, 190, 22, 50}, {160, 210, 12, 60}};
  for (const auto &o : orbs) {
    QRadialGradient g(QPointF(o.x - o.r * 0.3, o.y - o.r * 0.3), o.r * 1.3);
    g.setColorAt(0, QColor(255, 255, 255, o.a + 60));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(o.x, o.y), o.r, o.r);
  }
  // Gentle hill under the figure.
  QPainterPath hill(QPointF(0, 236));
  hill.cubicTo(QPointF(90, 206), QPointF(200, 214), QPointF(kWidth, 238));
  hill.lineTo(kWidth, kHeight);
  hill.lineTo(0, kHeight);
  hill.closeSubpath();
  p.setBrush(QColor(214, 236, 220));
  p.drawPath(hill);
  // The calm band for texts.
  p.setBrush(kBand);
  p.drawRect(QRectF(0, 246, kWidth, kHeight - 246));
  p.setPen(QPen(QColor(200, 220, 240), 1.0));
  p.drawLine(QPointF(20, 246.5), QPointF(kWidth - 20, 246.5));
  // The figure, waving.
  Pose a;
  a.centre = {106, 150};
  a.r = 62;
  a.handR = {1.2, -0.8};
  a.eyes = Eyes::Happy;
  a.mouth = Mouth::Grin;
  a.antenna = -6;
  a.glow = true;
  drawFigure(p, a);
  drawSparkle(p, QPointF(206, 70), 9, ink::bead);
  drawSparkle(p, QPointF(36, 118), 6, ink::bodyLight);
  // The name.
  drawText(p, QRectF(204, 86, 196, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Calyra"), 22,
           QColor(60, 96, 150), true);
  drawText(p, QRectF(200, 110, 206, 52), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orbelin"), 46,
           ink::outline, true);
  p.end();
  return image.convertToFormat(QImage::Format_RGB32);
}

QImage startMask() {
  QImage mask(kWidth, kHeight, QImage::Format_RGB32);
  mask.fill(Qt::black);
  QPainter p(&mask);
  smooth(p);
  // A rounded card whose edge fades over eight pixels.
  for (int i = 0; i <= 8; ++i) {
    const int v = 255 * (i + 1) / 9;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(v, v, v));
    p.drawRoundedRect(kCard.adjusted(i - 4, i - 4, 4 - i, 4 - i), 40 - i, 40 - i);
  }
  p.end();
  return mask;
}

// The subtitle picture (188 x 19) placed at (197, 262) on the start picture.
QImage subtitle() {
  QImage image(188, 19, QImage::Format_RGB32);
  image.fill(kBand);
  QPainter p(&image);
  drawText(p, QRectF(0, 0, 188, 19), Qt::AlignLeft | Qt::AlignVCenter,
           QStringLiteral("Ihr Assistent auf dem Desktop"), 12, QColor(60, 96, 150));
  p.end();
  return image;
}

}  // namespace

std::vector<NamedPicture> startPictures() {
  QImage both(kWidth, kHeight * 2, QImage::Format_RGB32);
  QPainter p(&both);
  p.drawImage(0, 0, startImage());
  p.drawImage(0, kHeight, startMask());
  p.end();
  return {{QStringLiteral("startdlg.obp"), both}, {QStringLiteral("imgSubtitle.png"), subtitle()}};
}

}  // namespace art
