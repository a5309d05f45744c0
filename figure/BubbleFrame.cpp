/*
 * Builds the speech-bubble background of a window in two steps that share one work picture.
 * DrawBubbleParts paints the frame, the tail and an optional picture, with the mask sh pixels
 * below the image; ComposeBubble derives the height of a half from that layout and mixes both
 * halves with the screen content. Image and mask must be drawn at matching offsets, or the
 * bubble's edge no longer lines up with its cut-out.
 */
#include "figure/BubbleFrame.h"

#include <QPainter>
#include <algorithm>

#include "shell/ui/modBlend.h"

namespace figure {

using shell::SRCCOPY;

QImage DrawBubbleParts(const QImage& pic, int sw, int sh, int ArrowPos, int ArrowDir, bool NoArrow,
                       const QImage& BGPic) {
  // At least one pixel each way, so that an empty window size still yields a valid white picture
  // instead of a null one.
  QImage tmp(std::max(sw, 1), std::max(2 * sh, 1), QImage::Format_RGB32);
  tmp.fill(Qt::white);
  if (sw <= 0 || sh <= 0) return tmp;

  if (!NoArrow) {
    shell::StretchBorderBlt(tmp, 0, 0, sw, sh, pic, 0, 0, 108, 97, 26, 13, 24, 24, SRCCOPY, false);
    shell::StretchBorderBlt(tmp, 0, sh, sw, sh, pic, 108, 0, 108, 97, 26, 13, 24, 24, SRCCOPY, true);
  } else {
    shell::StretchBorderBlt(tmp, -13, 0, sw + 24, sh + 12, pic, 0, 0, 108, 97, 24, 12, 24, 24, SRCCOPY, false);
    // Drawn second, the mask covers the image's overhang below the image half.
    shell::StretchBorderBlt(tmp, -13, sh, sw + 24, sh + 12, pic, 108, 0, 108, 97, 24, 12, 24, 24, SRCCOPY, true);
  }

  if (!NoArrow) {
    int p = ArrowPos;
    auto blt = [&](int x, int y, int sx, int sy, int w, int h) {
      shell::BltRop(tmp, QRect(x, y, w, h), pic, QRect(sx, sy, w, h), SRCCOPY);
    };
    switch (ArrowDir) {
      case 0:
        // Keeps the tail off the corners: with sw = 200, p stays within 30 to 176; below a width
        // of 54 the lower bound wins.
        p = std::max(std::min(p, sw - 24), 30);
        blt(p - 8, sh - 18, 216, 44, 12, 18);
        blt(p - 8, 2 * sh - 18, 216, 62, 12, 18);
        break;
      case 1:
        p = std::max(std::min(p, sh - 34), 15);
        blt(0, p - 3, 216, 0, 22, 11);
        blt(0, sh + p - 3, 216, 11, 22, 11);
        break;
      case 2:
        p = std::max(std::min(p, sh - 34), 15);
        blt(sw - 22, p - 4, 216, 22, 22, 11);
        blt(sw - 22, sh + p - 4, 216, 33, 22, 11);
        break;
      default: break;
    }
  }

  if (!BGPic.isNull()) {
    QPainter painter(&tmp);
    painter.setClipRect(0, 0, sw, sh);
    painter.drawImage(sw - BGPic.width() - 30, sh - BGPic.height() - 30, BGPic);
  }
  return tmp;
}

QImage ComposeBubble(const QImage& parts, const QImage& screenBehind, bool simpleGraph) {
  const int sw = parts.width(), sh = parts.height() / 2;
  QImage back(sw, sh, QImage::Format_RGB32);
  back.fill(Qt::white);
  if (!screenBehind.isNull()) {
    QPainter painter(&back);
    painter.drawImage(0, 0, screenBehind.convertToFormat(QImage::Format_RGB32));
  }
  if (simpleGraph) {
    // The AND must come first: it blackens the bubble's area and keeps the screen around it, so
    // that the XOR writes the image unchanged inside and its black outside alters nothing.
    shell::BltRop(back, QRect(0, 0, sw, sh), parts, QRect(0, sh, sw, sh), shell::SRCAND);
    shell::BltRop(back, QRect(0, 0, sw, sh), parts, QRect(0, 0, sw, sh), shell::SRCINVERT);
    return back;
  }
  QImage out(sw, sh, QImage::Format_RGB32);
  shell::MixBltMask(out, 0, 0, sw, sh, parts, 0, 0, back, 0, 0, parts, 0, sh);
  return out;
}

}  // namespace figure
