/*
 * Sets up, converts and saves pictures for the drawing code; its only shared state is a pair of
 * font family names. Those are set by loadFonts and read by drawText, so text asked for before
 * loadFonts is silently left out. Pictures start as premultiplied ARGB from canvas, and the two
 * writers report failure through their return value alone.
 */
#include "ArtCommon.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QImageWriter>
#include <QSaveFile>
#include <cmath>

namespace art {

namespace {
QString regularFamily;
QString boldFamily;

QString addFont(const QString &path) {
  if (!QFile::exists(path)) return {};
  const int id = QFontDatabase::addApplicationFont(path);
  if (id < 0) return {};
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  return families.isEmpty() ? QString() : families.first();
}
}  // namespace

QImage canvas(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

void smooth(QPainter &p) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void hardenEdges(QImage &image) {
  // Plain ARGB32 keeps colours unmultiplied, which the loop relies on: half-covered white is
  // stored as 128, 128, 128 in premultiplied form and would come out as opaque grey.
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb px = line[x];
      line[x] = qAlpha(px) >= 128 ? qRgba(qRed(px), qGreen(px), qBlue(px), 255) : qRgba(0, 0, 0, 0);
    }
  }
}

QImage flatten(const QImage &image, const QColor &background) {
  QImage out(image.size(), QImage::Format_RGB32);
  out.fill(background);
  QPainter p(&out);
  p.drawImage(0, 0, image);
  p.end();
  return out;
}

bool writePng(const QImage &image, const QString &path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QImageWriter writer(&file, "png");
  if (!writer.write(image)) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

bool writeBytes(const QByteArray &bytes, const QString &path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

double ease(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // The slope is zero at both ends, so motion starts and stops gently: 0.25 gives 0.0625 * 2.5 =
  // 0.156, while 0.5 stays 0.5.
  return t * t * (3 - 2 * t);
}

void loadFonts() {
  regularFamily = addFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  boldFamily = addFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
}

void drawText(QPainter &p, const QRectF &box, int flags, const QString &text, double pixelSize,
              const QColor &color, bool bold) {
  // Without the bold file, bold text falls back to the regular family, and setBold still asks Qt
  // for the heavier weight.
  const QString family = bold && !boldFamily.isEmpty() ? boldFamily : regularFamily;
  if (family.isEmpty()) return;
  QFont font(family);
  font.setPixelSize(qRound(pixelSize));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  p.save();
  p.setFont(font);
  p.setPen(color);
  p.drawText(box, flags, text);
  p.restore();
}

}  // namespace art
