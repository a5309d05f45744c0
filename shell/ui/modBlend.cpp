/*
 * Blends and stretches rectangles of QImages in memory. The three MixBlt functions share one path:
 * check the destination, capture the inputs into arrays, mix them pixel by pixel and store the
 * result clipped. As the inputs are copied before anything is written, the destination may also
 * serve as source or background. StretchBorderBlt splits a framed picture into pieces and leaves
 * each one to BltRop.
 */
#include "shell/ui/modBlend.h"

#include <cmath>
#include <vector>

namespace shell {
namespace {

// These formats keep a pixel in one 32-bit word with blue in the lowest byte, the layout the code
// below relies on.
bool isRaw32(QImage::Format f) {
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
         f == QImage::Format_ARGB32_Premultiplied;
}

// Copies the W × H region at (X, Y) into an array; pixels off the picture read as black.
// A picture of another pixel format is converted only where the region lies on it.
std::vector<quint32> capture(const QImage& image, int x, int y, int w, int h) {
  // Starts as zeros, so whatever lies off the picture stays black.
  std::vector<quint32> out(size_t(w) * size_t(h), 0u);
  if (image.isNull()) return out;
  const QRect inside = QRect(x, y, w, h).intersected(image.rect());
  if (inside.isEmpty()) return out;
  const QImage img = isRaw32(image.format()) ? image : image.copy(inside).convertToFormat(QImage::Format_ARGB32);
  // A converted copy begins at the region's corner, so its coordinates are shifted: with the
  // corner at (10, 20), picture row 20 is row 0 of the copy.
  const QPoint origin = isRaw32(image.format()) ? QPoint(0, 0) : inside.topLeft();
  for (int iy = inside.top(); iy <= inside.bottom(); ++iy) {
    const auto* line = reinterpret_cast<const quint32*>(img.constScanLine(iy - origin.y()));
    for (int ix = inside.left(); ix <= inside.right(); ++ix)
      out[size_t(iy - y) * size_t(w) + size_t(ix - x)] = line[ix - origin.x()];
  }
  return out;
}

// Palette and mono pictures report depth 0 and are refused, as is any other depth, such as 8-bit
// grey.
bool depthAllowsBlend(const QImage& dest) {
  const int depth = GetColorDepth(dest);
  return depth == 16 || depth == 24 || depth == 32;
}

bool touches(const QImage& dest, int x, int y, int w, int h) {
  return w > 0 && h > 0 && QRect(x, y, w, h).intersects(dest.rect());
}

// Runs Fn on a 32-bit view of Dest: Dest itself when its pixels are 32-bit words, else a
// converted copy that is converted back afterwards.
template <typename Fn>
void with32(QImage& dest, Fn&& fn) {
  if (isRaw32(dest.format())) {
    fn(dest);
    return;
  }
  // Remembered because the copy has to return to the destination's own format.
  const QImage::Format original = dest.format();
  QImage work = dest.convertToFormat(QImage::Format_ARGB32);
  fn(work);
  dest = work.convertToFormat(original);
}

// Writes the array to Dest at (X, Y), clipped to Dest.
void store(QImage& dest, int x, int y, int w, int h, const std::vector<quint32>& pixels) {
  with32(dest, [&](QImage& work) {
    for (int row = 0; row < h; ++row) {
      const int iy = y + row;
      // The array covers the whole rectangle, also the part beyond the picture, so rows and
      // columns outside are skipped while the index still counts them.
      if (iy < 0 || iy >= work.height()) continue;
      auto* line = reinterpret_cast<quint32*>(work.scanLine(iy));
      for (int col = 0; col < w; ++col) {
        const int ix = x + col;
        if (ix >= 0 && ix < work.width()) line[ix] = pixels[size_t(row) * size_t(w) + size_t(col)];
      }
    }
  });
}

// Shift 0 is blue, 8 green and 16 red.
inline int channel(quint32 p, int shift) { return int((p >> shift) & 0xFFu); }

// Blends every colour channel of P with a per-pixel function; byte 3 of P is kept.
template <typename F>
quint32 blendPixel(quint32 p, F&& f) {
  quint32 out = p & 0xFF000000u;
  // The mask with 0xFF keeps a result from spilling into the neighbouring channel.
  for (int shift = 0; shift <= 16; shift += 8) out |= quint32(f(channel(p, shift), shift) & 0xFF) << shift;
  return out;
}

}  // namespace

int GetColorDepth(const QImage& image) {
  if (image.isNull()) return 0;
  switch (image.format()) {
    case QImage::Format_Indexed8:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
      return 0;
    default:
      return image.depth();
  }
}

// Alpha is the weight of a: 200 over 100 at 128 gives (25600 + 12700) / 255 = 150, rounded down.
// 255 gives a itself and 0 gives b.
quint8 BlendByte(long a, long b, quint8 alpha) {
  return quint8((a * alpha + b * (255 - alpha)) / 255);
}

// The mask's blue channel is the weight of the source: 255 shows the source and 0 the background.
// At 51, a source of 200 over 100 gives (10200 + 20400) / 255 = 120. Returns false with nothing
// drawn if the depth is refused or the rectangle misses the destination.
bool MixBltMask(QImage& dest, int x, int y, int w, int h, const QImage& src, int sx, int sy,
                const QImage& back, int bx, int by, const QImage& mask, int mx, int my) {
  if (!depthAllowsBlend(dest) || !touches(dest, x, y, w, h)) return false;
  // This array holds the source first and then the result, pixel by pixel.
  std::vector<quint32> pic = capture(src, sx, sy, w, h);
  const std::vector<quint32> bg = capture(back, bx, by, w, h);
  const std::vector<quint32> mk = capture(mask, mx, my, w, h);
  for (size_t i = 0; i < pic.size(); ++i) {
    const int m = channel(mk[i], 0);
    const quint32 b = bg[i];
    pic[i] = blendPixel(pic[i], [&](int p, int shift) { return (p * m + channel(b, shift) * (255 - m)) / 255; });
  }
  store(dest, x, y, w, h, pic);
  return true;
}

bool MixBltAlpha(QImage& dest, int x, int y, int w, int h, const QImage& src, int sx, int sy,
                 long color, quint8 alpha) {
  if (!depthAllowsBlend(dest) || !touches(dest, x, y, w, h)) return false;
  std::vector<quint32> pic = capture(src, sx, sy, w, h);
  // The colour number has red in its lowest byte, so 255 is pure red, while the pixel words have
  // blue there; the choice by shift below swaps them.
  const int red = int(color & 0xFF), green = int((color / 256) & 0xFF), blue = int((color / 65536) & 0xFF);
  const int a = alpha;
  for (auto& px : pic) {
    px = blendPixel(px, [&](int p, int shift) {
      const int c = shift == 0 ? blue : shift == 8 ? green : red;
      return (p * a + c * (255 - a)) / 255;
    });
  }
  store(dest, x, y, w, h, pic);
  return true;
}

bool MixBltMaskAlpha(QImage& dest, int x, int y, int w, int h, const QImage& src, int sx, int sy,
                     const QImage& back, int bx, int by, const QImage& mask, int mx, int my,
                     quint8 alpha) {
  if (!depthAllowsBlend(dest) || !touches(dest, x, y, w, h)) return false;
  std::vector<quint32> pic = capture(src, sx, sy, w, h);
  const std::vector<quint32> bg = capture(back, bx, by, w, h);
  const std::vector<quint32> mk = capture(mask, mx, my, w, h);
  for (size_t i = 0; i < pic.size(); ++i) {
    // The mask works the other way round than in MixBltMask: black shows the source at the
    // strength of alpha, white shows only the background. With alpha 128, mask 0 gives 128 and
    // mask 255 gives 0.
    const int a = ((255 - channel(mk[i], 0)) * alpha) / 255;
    const quint32 b = bg[i];
    pic[i] = blendPixel(pic[i], [&](int p, int shift) { return (p * a + channel(b, shift) * (255 - a)) / 255; });
  }
  store(dest, x, y, w, h, pic);
  return true;
}

// Stretches by picking the nearest source pixel, without smoothing, and combines it with the
// destination as rop says. Empty rectangles draw nothing.
void BltRop(QImage& dest, const QRect& target, const QImage& src, const QRect& source, long rop) {
  if (dest.isNull() || target.width() < 1 || target.height() < 1 || source.width() < 1 ||
      source.height() < 1)
    return;
  const QRect clip = target.intersected(dest.rect());
  if (clip.isEmpty()) return;
  const std::vector<quint32> pic = capture(src, source.x(), source.y(), source.width(), source.height());
  with32(dest, [&](QImage& work) {
    for (int ty = clip.top(); ty <= clip.bottom(); ++ty) {
      // Measured from the target's own top, not the clipped one, so a partly hidden picture keeps
      // its scale. From height 4 to 8, row 5 reads source row 2. The 64-bit product can't
      // overflow.
      const int row = int(qint64(ty - target.y()) * source.height() / target.height());
      auto* line = reinterpret_cast<quint32*>(work.scanLine(ty));
      for (int tx = clip.left(); tx <= clip.right(); ++tx) {
        const int col = int(qint64(tx - target.x()) * source.width() / target.width());
        // The source counts as opaque, so SRCAND leaves the destination's top byte full.
        const quint32 s = pic[size_t(row) * size_t(source.width()) + size_t(col)] | 0xFF000000u;
        quint32& d = line[tx];
        switch (rop) {
          case SRCAND: d = (d & s) | 0xFF000000u; break;
          // XOR of two full top bytes would give 0, that is transparent, so the byte is set again.
          case SRCINVERT: d = ((d ^ s) & 0x00FFFFFFu) | 0xFF000000u; break;
          case SRCPAINT: d = (d | s) | 0xFF000000u; break;
          // Any other code is a plain copy.
          default: d = s; break;
        }
      }
    }
  });
}

// Corners keep their size, edges stretch along their length only, and the middle stretches both
// ways.
void StretchBorderBlt(QImage& dest, int x, int y, int w, int h, const QImage& src, int sx, int sy,
                      int sw, int sh, int left, int top, int right, int bottom, long rop,
                      bool drawCenter) {
  int l = left, r = right, t = top, b = bottom;
  // Borders too wide for the target shrink in proportion: 10 and 30 in a width of 20 become 5 and
  // 15. The second is the remainder, so both fill the width exactly.
  if (left + right > w) {
    l = int(std::nearbyint(double(left) / double(left + right) * w));
    r = w - l;
  }
  if (top + bottom > h) {
    t = int(std::nearbyint(double(top) / double(top + bottom) * h));
    b = h - t;
  }
  // The first four numbers are the target and the last four the source; pieces without area are
  // left out.
  const auto piece = [&](int tx, int ty, int tw, int th, int px, int py, int pw, int ph) {
    if (tw >= 1 && th >= 1) BltRop(dest, QRect(tx, ty, tw, th), src, QRect(px, py, pw, ph), rop);
  };
  // The source keeps the full border sizes even when the target's were reduced, so a corner is
  // then squeezed, not cut.
  piece(x, y, l, t, sx, sy, left, top);
  piece(x + w - r, y, r, t, sx + sw - right, sy, right, top);
  piece(x, y + h - b, l, b, sx, sy + sh - bottom, left, bottom);
  piece(x + w - r, y + h - b, r, b, sx + sw - right, sy + sh - bottom, right, bottom);
  // Where the borders already fill the height or width, nothing is left between the corners.
  if (t + b < h) {
    piece(x, y + t, l, h - t - b, sx, sy + top, left, sh - top - bottom);
    piece(x + w - r, y + t, r, h - t - b, sx + sw - right, sy + top, right, sh - top - bottom);
  }
  if (l + r < w) {
    piece(x + l, y, w - l - r, t, sx + left, sy, sw - left - right, top);
    piece(x + l, y + h - b, w - l - r, b, sx + left, sy + sh - bottom, sw - left - right, bottom);
  }
  if (drawCenter && l + r < w && t + b < h)
    piece(x + l, y + t, w - l - r, h - t - b, sx + left, sy + top, sw - left - right, sh - top - bottom);
}

namespace {
constexpr double Pi = 3.14159265358979;
}

// Angle 0 lies left of the centre and 90 above it, so growing angles turn clockwise on the screen.
// RotatePointY needs the same angle and radius to give the matching point: at 90 with radius 10
// and cy 50 it returns 40.
double RotatePointX(double angle, double radius, double cx, double /*cy*/) {
  return cx - radius * std::cos(angle * Pi / 180.0);
}

double RotatePointY(double angle, double radius, double /*cx*/, double cy) {
  return cy - radius * std::sin(angle * Pi / 180.0);
}

}  // namespace shell
