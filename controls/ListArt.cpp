/*
 * Supplies the small pictures and cursors of the lists from two sources: cut from the host
 * window's pictures, or drawn here when those are not loaded or too small. The public functions
 * ask host() on every call, so the host's pictures are used as soon as they are there. Sprites
 * from the dot strip get their transparency from a mask in spriteFromMask and are cached.
 */
#include "controls/ListArt.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "shell/ui/frmEmpty.h"

namespace controls::art {

namespace {

// The host window's pictures once it has loaded them, else null (our own drawings are used).
const shell::frmEmpty* host() {
  const shell::frmEmpty& h = shell::frmEmpty::instance();
  // The sprites cut below reach to column 30 (masks start at 15, 15 wide) and row 39 (the tick
  // starts at 23, 16 high), so a smaller strip counts as not loaded.
  if (h.picDot().width() < 30 || h.picDot().height() < 39) return nullptr;
  return &h;
}

QImage drawnBullet();
QImage drawnTick();
QImage drawnFade();
QCursor drawnCursor(int kind);
QImage triangle(bool up);
QImage skin(int y);

// A sprite cut from the host's dot strip: picture at (x, y), its mask beside it at (mx, y).
QImage dotSprite(int x, int y, int w, int h, int mx, QImage (*fallback)()) {
  // key is the cacheKey of the strip the image was cut from. It starts at -1 so that a new entry
  // is cut on first use, and a replaced strip causes a new cut.
  struct Entry {
    qint64 key = -1;
    QImage image;
  };
  static QHash<quint64, Entry> cache;
  const shell::frmEmpty* e = host();
  if (!e) return fallback();
  // Packs the four numbers into 16 bits each. mx is not part of the id, so one rectangle must
  // always come with the same mask column.
  const quint64 id = (quint64(x) << 48) | (quint64(y) << 32) | (quint64(w) << 16) | quint64(h);
  Entry& c = cache[id];
  if (c.key != e->picDot().cacheKey()) {
    c.key = e->picDot().cacheKey();
    c.image = spriteFromMask(e->picDot().copy(x, y, w, h), e->picDot().copy(mx, y, w, h));
  }
  return c.image;
}

const QColor kMarkBlue(40, 80, 190);

QImage blank(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  return img;
}

QImage triangle(bool up) {
  QImage img = blank(15, 8);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(kMarkBlue);
  QPolygonF tri;
  if (up)
    tri << QPointF(0.5, 7.5) << QPointF(14.5, 7.5) << QPointF(7.5, 0.5);
  else
    tri << QPointF(0.5, 0.5) << QPointF(14.5, 0.5) << QPointF(7.5, 7.5);
  p.drawPolygon(tri);
  return img;
}

QImage skin(int y) {
  QImage img(76, 30, QImage::Format_ARGB32_Premultiplied);
  QColor face, frame;
  // y is the top row of a cell in the host's button strip, where the cells are 30 rows apart;
  // values not listed, such as 90, give the grey face.
  switch (y) {
    case 0: face = QColor(205, 225, 250); frame = QColor(150, 190, 240); break;   // light blue
    case 30: face = QColor(60, 100, 180); frame = QColor(30, 60, 130); break;     // pressed
    case 60: face = QColor(235, 235, 235); frame = QColor(70, 120, 200); break;   // grey, blue frame
    case 120: face = QColor(205, 225, 250); frame = QColor(70, 120, 200); break;  // light blue, blue frame
    default: face = QColor(235, 235, 235); frame = QColor(160, 160, 160); break;  // grey
  }
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient g(0, 0, 0, 30);
  g.setColorAt(0, face.lighter(108));
  g.setColorAt(1, face.darker(106));
  p.setBrush(g);
  p.setPen(QPen(frame, 1));
  // The outline ends at 0.5 + 27 = 27.5, which leaves the two lowest rows for the shadow.
  p.drawRoundedRect(QRectF(0.5, 0.5, 75, 27), 4, 4);
  // soft shadow in the bottom border
  p.setPen(QPen(QColor(0, 0, 0, 40), 1));
  p.drawLine(QPointF(3, 28.5), QPointF(73, 28.5));
  return img;
}

QPixmap cursorPicture(int kind) {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(Qt::black);
  QPolygonF tri;
  // The triangles' tips, (12, 4) and (12, 14), are the hot spots given in drawnCursor; change both
  // together.
  if (kind == 2) {
    tri << QPointF(4, 14) << QPointF(20, 14) << QPointF(12, 4);
    p.drawPolygon(tri);
  } else if (kind == 3) {
    tri << QPointF(4, 4) << QPointF(20, 4) << QPointF(12, 14);
    p.drawPolygon(tri);
  } else {
    // new appointment: an arrow with a small plus sign
    QPolygonF arrow;
    arrow << QPointF(1, 1) << QPointF(1, 17) << QPointF(5, 13) << QPointF(8, 20) << QPointF(10, 19)
          << QPointF(7, 12) << QPointF(12, 12);
    p.drawPolygon(arrow);
    // The plus sign is drawn twice, wide in black and then thin in white, so that it shows on
    // light and dark ground.
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(QPointF(18, 12), QPointF(26, 12));
    p.drawLine(QPointF(22, 8), QPointF(22, 16));
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(QPointF(18, 12), QPointF(26, 12));
    p.drawLine(QPointF(22, 8), QPointF(22, 16));
  }
  return pm;
}


QImage drawnBullet() {
  QImage img = blank(7, 7);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  QRadialGradient g(QPointF(2.8, 2.6), 4.0);
  g.setColorAt(0, QColor(140, 180, 250));
  g.setColorAt(1, kMarkBlue);
  p.setBrush(g);
  p.drawEllipse(QRectF(0.5, 0.5, 6, 6));
  return img;
}

QImage drawnTick() {
  QImage img = blank(15, 16);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  QPainterPath path;
  path.moveTo(4, 8);
  path.lineTo(7, 11);
  path.lineTo(13, 3);
  p.setPen(QPen(Qt::black, 2.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawPath(path);
  return img;
}

QImage drawnFade() {
  QImage img(50, 40, QImage::Format_RGB32);
  for (int y = 0; y < 40; ++y) {
    // white (255) at rows 0 and 39, black in the middle rows 19 and 20
    const int dist = y < 20 ? 19 - y : y - 20;  // 0 in the middle, 19 at the edges
    // Scales the distance to the full grey range: 0 gives 0, 10 gives 134 and 19 gives 255.
    const int v = qBound(0, dist * 255 / 19, 255);
    for (int x = 0; x < 50; ++x) img.setPixel(x, y, qRgb(v, v, v));
  }
  return img;
}

QCursor drawnCursor(int kind) {
  switch (kind) {
    case 1: return QCursor(Qt::PointingHandCursor);
    case 2: return QCursor(cursorPicture(2), 12, 4);
    case 3: return QCursor(cursorPicture(3), 12, 14);
    case 4: return QCursor(cursorPicture(4), 1, 1);
    default: return QCursor(Qt::ArrowCursor);
  }
}

}  // namespace

// Takes the mask as grey and reads only its blue part: white (255) becomes transparent, black
// opaque, and 55 gives alpha 200. The mask must be at least as large as the picture, since it is
// read at the same positions.
QImage spriteFromMask(const QImage& picture, const QImage& mask) {
  const QImage pic = picture.convertToFormat(QImage::Format_ARGB32);
  const QImage msk = mask.convertToFormat(QImage::Format_RGB32);
  // Pixels are written with plain colour values, so the image stays unpremultiplied until the
  // final conversion.
  QImage out(pic.size(), QImage::Format_ARGB32);
  for (int y = 0; y < pic.height(); ++y) {
    for (int x = 0; x < pic.width(); ++x) {
      const QRgb c = pic.pixel(x, y);
      const int alpha = 255 - qBlue(msk.pixel(x, y));
      out.setPixel(x, y, qRgba(qRed(c), qGreen(c), qBlue(c), alpha));
    }
  }
  return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The sprites lie below one another in the strip, at rows 0, 7, 15 and 23, each with its mask
// directly to the right, so mx equals the width.
QImage bulletSprite() { return dotSprite(0, 0, 7, 7, 7, &drawnBullet); }
QImage upMarkSprite() { return dotSprite(0, 7, 15, 8, 15, [] { return triangle(true); }); }
QImage downMarkSprite() { return dotSprite(0, 15, 15, 8, 15, [] { return triangle(false); }); }
QImage tickSprite() { return dotSprite(0, 23, 15, 16, 15, &drawnTick); }

// The height is 40 either way, but the width is that of the host's picture or 50 for the drawn
// one, so callers should read it from the image.
QImage fadeStrip() {
  if (const shell::frmEmpty* e = host(); e && e->picVerl().width() >= 1 && e->picVerl().height() >= 40)
    return e->picVerl().copy(0, 0, e->picVerl().width(), 40);
  return drawnFade();
}

QImage buttonCell(int y) {
  // Checked for each cell: a strip that ends above row y + 30 still serves its upper cells, and
  // the others are drawn.
  if (const shell::frmEmpty* e = host(); e && e->picButtons().width() >= 76 && e->picButtons().height() >= y + 30)
    return e->picButtons().copy(0, y, 76, 30);
  return skin(y);
}

// The kinds mean the same in both sources: 1 hand, 2 up, 3 down, 4 new appointment; other values
// give the normal arrow.
QCursor listCursor(int kind) {
  if (const shell::frmEmpty* e = host()) {
    switch (kind) {
      case 1: return e->curHand();
      case 2: return e->curUp();
      case 3: return e->curDown();
      case 4: return e->curNew();
      default: return QCursor(Qt::ArrowCursor);
    }
  }
  return drawnCursor(kind);
}

}  // namespace controls::art
