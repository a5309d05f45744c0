// The host window's pictures, one PNG file each, named after the picture they fill:
// button skins, the large icons with their grey masks, the figure's status pictures,
// the list sprites, the fade, the bubble watermarks, the broken-picture figure, the
// link overlays, the layer icons and the cursors.
#include "ArtCommon.h"
#include "Figure.h"
#include "LargeIcons.h"
#include "Marks.h"
#include "Pictures.h"
#include "Props.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <functional>

namespace art {

namespace {

using Painter = std::function<void(QPainter &)>;

QImage draw(int w, int h, const Painter &paint) {
  QImage image = canvas(w, h);
  QPainter p(&image);
  smooth(p);
  paint(p);
  // The painter is ended before the image is handed on, so no painter is still active on it when
  // the caller reads or changes it.
  p.end();
  return image;
}

// Puts a sprite for mask-AND-then-picture-XOR drawing: the picture is black outside
// the sprite, the mask black inside and white outside (hard edges).
void putSprite(QImage &strip, const QImage &sprite, QPoint picture, QPoint mask) {
  const QImage s = sprite.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) {
      const QRgb px = s.pixel(x, y);
      // A mask has no half tones, so alpha is cut at 128: a pixel of 127 counts as outside. There
      // the white mask keeps the background under AND, and the black picture leaves it unchanged
      // under XOR. The strip must have room for the sprite at both positions.
      const bool inside = qAlpha(px) >= 128;
      const QColor c = QColor::fromRgba(px);
      strip.setPixel(picture.x() + x, picture.y() + y, inside ? qRgb(c.red(), c.green(), c.blue()) : qRgb(0, 0, 0));
      strip.setPixel(mask.x() + x, mask.y() + y, inside ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
}

// One button skin of 76 x 30: a rounded face with its frame and a soft lower edge.
void buttonSkin(QPainter &p, int y, const QColor &face, const QColor &frame, bool pressed) {
  // A skin has to stay inside its 30 rows, as the next one starts right below. The box ends at y +
  // 28.5 and its shadow, 1.5 lower, at y + 30.
  const QRectF box(0.5, y + 0.5, 75, 28);
  QLinearGradient g(box.topLeft(), box.bottomLeft());
  // A raised button is lighter at the top and darker below. A pressed one is darkest at the top,
  // loses its shadow and moves down by one pixel, so it seems to sink.
  g.setColorAt(0, pressed ? face.darker(112) : face.lighter(108));
  g.setColorAt(1, pressed ? face : face.darker(106));
  if (!pressed) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(box.translated(0, 1.5), 6, 6);
  }
  p.setPen(QPen(frame, 1.4));
  p.setBrush(g);
  p.drawRoundedRect(pressed ? box.translated(0, 1) : box, 6, 6);
}

// The skins sit on the white of the bubbles, so their corners are white.
QImage buttons() {
  // Five bands of 30 rows make up the 150; a skin is found by its row alone, so the order matters.
  // The second band, from row 30, is the pressed one.
  return flatten(draw(76, 150, [](QPainter &p) {
    buttonSkin(p, 0, QColor(222, 236, 255), QColor(150, 190, 240), false);
    buttonSkin(p, 30, QColor(70, 112, 196), QColor(36, 70, 150), true);
    buttonSkin(p, 60, QColor(236, 238, 242), QColor(53, 107, 195), false);
    buttonSkin(p, 90, QColor(236, 238, 242), QColor(150, 154, 164), false);
    buttonSkin(p, 120, QColor(210, 228, 255), QColor(53, 107, 195), false);
  }), Qt::white);
}

// Large icons, each with its grey mask (white = icon) to the right.
QImage largeIcons() {
  // The size is two columns of 39 by ten rows of 44, so icon 3 starts at row 88. These numbers and
  // the 39 and 44 below have to change together with kLargeIconWidth and kLargeIconHeight.
  QImage strip(78, 440, QImage::Format_RGB32);
  strip.fill(Qt::black);
  for (int n = 1; n <= 10; ++n) {
    const QImage icon = draw(kLargeIconWidth, kLargeIconHeight, [n](QPainter &p) { drawLargeIcon(p, n); })
                            .convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < icon.height(); ++y)
      for (int x = 0; x < icon.width(); ++x) {
        const QRgb px = icon.pixel(x, y);
        const int a = qAlpha(px);
        // An edge pixel keeps its full colour here, since its coverage goes into the mask alone:
        // alpha 128 becomes grey 128 there. Unlike putSprite, this keeps the soft edges. Fully
        // transparent pixels become white instead of the black their empty colour would give.
        strip.setPixel(x, (n - 1) * 44 + y, a == 0 ? qRgb(255, 255, 255) : qRgb(qRed(px), qGreen(px), qBlue(px)));
        strip.setPixel(39 + x, (n - 1) * 44 + y, qRgb(a, a, a));
      }
  }
  return strip;
}

QImage threeDots() {
  return draw(30, 19, [](QPainter &p) {
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(0.5, 0.5, 29, 14), 7, 7);
    QPainterPath tail(QPointF(7, 12));
    tail.lineTo(QPointF(6, 18.5));
    tail.lineTo(QPointF(13, 12));
    tail.closeSubpath();
    p.setPen(QPen(ink::outline, 1.2));
    p.setBrush(Qt::white);
    // Uniting the two shapes first gives one outline; drawn apart, the pen would leave a line
    // between bubble and tail.
    p.drawPath(bubble.united(tail));
    p.setPen(Qt::NoPen);
    p.setBrush(ink::sky);
    for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(8 + i * 7, 7.5), 2.2, 2.2);
  });
}

QImage figIcons() {
  // The top band holds the 18 x 22 mark and the 30 x 19 bubble, each with its mask to the right,
  // which fills the width: 18 + 18 + 30 + 30 = 96. Below, from rows 22 and 39, come two rows of
  // four 17-pixel layer bubbles, plain and marked.
  QImage strip(96, 56, QImage::Format_RGB32);
  strip.fill(Qt::white);
  putSprite(strip, hiddenMarkPicture(), {0, 0}, {18, 0});
  putSprite(strip, threeDots(), {36, 0}, {66, 0});
  for (int n = 1; n <= 4; ++n) {
    // The eight bubbles share one mask at (68, 22). Each call writes it again with the same
    // pixels, because the bubble pictures are cut to the same disc whatever their layer or
    // marking.
    putSprite(strip, layerBubblePicture(n, false), {17 * (n - 1), 22}, {68, 22});
    putSprite(strip, layerBubblePicture(n, true), {17 * (n - 1), 39}, {68, 22});
  }
  // The parts of the strip that hold no sprite stay white in the mask column and
  // black beside the pictures, as the drawing expects.
  for (int y = 39; y < 56; ++y)
    for (int x = 68; x < 96; ++x) strip.setPixel(x, y, qRgb(255, 255, 255));
  return strip;
}

QImage dots() {
  // The rows are stacked without gaps: the dot from 0, the up triangle from 7, the down triangle
  // from 15 and the tick from 23 to 38. Pictures stand at the left, and each mask starts at its
  // picture's width, 7 or 15.
  QImage strip(30, 39, QImage::Format_RGB32);
  strip.fill(Qt::white);
  const QColor blue(53, 107, 195);
  putSprite(strip, draw(7, 7, [&](QPainter &p) {
              p.setPen(Qt::NoPen);
              p.setBrush(blue);
              p.drawEllipse(QPointF(3.5, 3.5), 3.3, 3.3);
            }), {0, 0}, {7, 0});
  putSprite(strip, draw(15, 8, [&](QPainter &p) {
              QPainterPath up(QPointF(7.5, 0.3));
              up.lineTo(QPointF(14.8, 7.8));
              up.lineTo(QPointF(0.2, 7.8));
              up.closeSubpath();
              p.setPen(Qt::NoPen);
              p.setBrush(blue);
              p.drawPath(up);
            }), {0, 7}, {15, 7});
  putSprite(strip, draw(15, 8, [&](QPainter &p) {
              QPainterPath down(QPointF(0.2, 0.2));
              down.lineTo(QPointF(14.8, 0.2));
              down.lineTo(QPointF(7.5, 7.7));
              down.closeSubpath();
              p.setPen(Qt::NoPen);
              p.setBrush(blue);
              p.drawPath(down);
            }), {0, 15}, {15, 15});
  // The tick: an all-black picture and a mask with a black tick on white.
  const QImage tick = draw(15, 16, [](QPainter &p) {
    p.setPen(QPen(Qt::black, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path(QPointF(2.5, 8.5));
    path.lineTo(QPointF(6, 12.5));
    path.lineTo(QPointF(12.5, 3));
    p.drawPath(path);
  });
  // The mask alone draws this tick: AND turns its pixels black, and XOR with a black picture
  // changes nothing more.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 15; ++x) {
      strip.setPixel(x, 23 + y, qRgb(0, 0, 0));
      strip.setPixel(15 + x, 23 + y, qAlpha(tick.pixel(x, y)) >= 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
  return strip;
}

QImage fade() {
  QImage image(50, 40, QImage::Format_RGB32);
  for (int y = 0; y < 40; ++y) {
    // Taking the middle of each row makes the two halves mirror each other, but neither end of the
    // scale is reached: row 0 gives 0.975 and grey 249, rows 19 and 20 both give 0.025 and grey 6.
    const double d = std::abs((y + 0.5) - 20.0) / 20.0;  // 0 in the middle, 1 at the edges
    const int v = qRound(255 * d);
    for (int x = 0; x < 50; ++x) image.setPixel(x, y, qRgb(v, v, v));
  }
  return image;
}

// A large icon drawn big and faded almost to white, on white.
QImage watermark(int w, int h, int icon) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  smooth(p);
  // The smaller ratio keeps the whole icon in view without stretching it. For 94 x 102 the ratios
  // are 2.41 and 2.32, so 2.32 is used, the height is filled and about 1.8 pixels stay free on the
  // left and right.
  const double scale = std::min(w / 39.0, h / 44.0);
  // The move comes before the scaling, so the margin counts in image pixels and is not enlarged
  // with the icon.
  p.translate((w - 39 * scale) / 2, (h - 44 * scale) / 2);
  p.scale(scale, scale);
  drawLargeIcon(p, icon);
  // Without this reset the veil below would be moved and scaled like the icon and would not match
  // the image's edges.
  p.resetTransform();
  // The white veil at alpha 212 lets 43 parts in 255 through, so even black ends up as light as
  // grey 212.
  p.fillRect(image.rect(), QColor(255, 255, 255, 212));
  p.end();
  return image.convertToFormat(QImage::Format_RGB32);
}

QImage pictureError() {
  QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  smooth(p);
  Pose a;
  a.centre = {18, 31};
  a.r = 13;
  a.eyes = Eyes::Wide;
  a.mouth = Mouth::Worried;
  a.handR = {1.45, -0.55};
  drawFigureBody(p, a);
  p.setPen(QPen(QColor(150, 20, 20), 1.2));
  p.setBrush(QColor(230, 50, 40));
  p.drawEllipse(QPointF(37, 14), 10, 10);
  p.setPen(QPen(Qt::white, 2.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(33, 10), QPointF(41, 18));
  p.drawLine(QPointF(41, 10), QPointF(33, 18));
  // The hands come after the red disc, so the raised one lies over the disc's lower edge and seems
  // to hold it.
  drawFigureHands(p, a);
  p.end();
  return image.convertToFormat(QImage::Format_RGB32);
}

// The shortcut overlay: a small white box with a curved arrow at the lower left.
QImage linkOverlay(int size) {
  return draw(size, size, [size](QPainter &p) {
    // Lengths are given for a 16-pixel icon and multiplied by s, which is 2 at size 32: the box
    // then is 16 wide and runs from y 15 to 31. Its frame stays one pixel thick at either size.
    const double s = size / 16.0;
    const QRectF box(0.5, size - 8.5 * s, 8 * s, 8 * s);
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(Qt::white);
    p.drawRect(box);
    QPainterPath arrow(QPointF(box.left() + 2 * s, box.bottom() - 1.5 * s));
    arrow.quadTo(QPointF(box.left() + 2 * s, box.top() + 2.5 * s), QPointF(box.right() - 2 * s, box.top() + 2.5 * s));
    p.setPen(QPen(Qt::black, 1.3 * s, Qt::SolidLine, Qt::RoundCap));
    // The white brush of the box would otherwise fill the area between the open curve and its
    // chord.
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
    QPainterPath head(QPointF(box.right() - 1 * s, box.top() + 2.5 * s));
    head.lineTo(QPointF(box.right() - 3.2 * s, box.top() + 0.6 * s));
    head.lineTo(QPointF(box.right() - 3.2 * s, box.top() + 4.4 * s));
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(head);
  });
}

QImage linkIcon() {
  return draw(16, 16, [](QPainter &p) {
    p.setPen(QPen(QColor(40, 80, 150), 1.0));
    p.setBrush(QColor(170, 206, 250));
    p.drawRect(QRectF(1.5, 1.5, 12, 13));
    p.setPen(QPen(QColor(80, 120, 190), 1.0));
    p.drawLine(QPointF(4, 4.5), QPointF(11, 4.5));
    p.drawLine(QPointF(4, 7.5), QPointF(8, 7.5));
    // The globe is drawn last, over the sheet's lower right corner; the second text line stops at
    // x 8 to leave it room.
    drawGlobe(p, QPointF(11, 11), 4.3, 0.15);
  });
}

QImage layerIcon(int layer) {
  return draw(16, 16, [layer](QPainter &p) {
    Pose a;
    a.centre = {7.5, 8.6};
    a.r = 6.6;
    a.arms = false;
    a.feet = false;
    a.antennaLength = 0.7;
    a.blush = false;
    drawFigure(p, a);
    // Layer 0 gets the bare figure. Other digits are drawn twice in the same box, first thick in
    // white and then thinner in green, which leaves a white rim that sets the digit off from the
    // body.
    if (layer > 0) {
      drawDigit(p, layer, QRectF(11, 8, 3.5, 6.5), Qt::white, 3.4);
      drawDigit(p, layer, QRectF(11, 8, 3.5, 6.5), QColor(20, 150, 40), 1.6);
    }
  });
}

// Cursors with transparency; the hot spot is also stored in the PNG text "HotSpot"
// as "x,y".
QImage cursor(int size, const Painter &paint, int hotX, int hotY) {
  QImage image = draw(size, size, paint);
  hardenEdges(image);
  // Qt saves such texts inside the PNG, so the hot spot travels with the picture; for the hand
  // cursor the value is "6,1".
  image.setText(QStringLiteral("HotSpot"), QStringLiteral("%1,%2").arg(hotX).arg(hotY));
  return image;
}

// The tip at (1, 1) is also the hot spot that newCursor passes on, so the two have to move
// together.
void arrowShape(QPainter &p) {
  QPainterPath arrow(QPointF(1, 1));
  arrow.lineTo(QPointF(1, 18));
  arrow.lineTo(QPointF(5, 14));
  arrow.lineTo(QPointF(8, 20.5));
  arrow.lineTo(QPointF(10.5, 19.5));
  arrow.lineTo(QPointF(7.5, 13));
  arrow.lineTo(QPointF(13, 13));
  arrow.closeSubpath();
  p.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::white);
  p.drawPath(arrow);
}

// The hot spot (6, 1) lies on the middle line of the pointing finger, which spans x 3.5 to 8.5,
// just below its upper end.
QImage handCursor() {
  return cursor(32, [](QPainter &p) {
    QPainterPath hand;
    hand.addRoundedRect(QRectF(3.5, 0.5, 5, 15), 2.5, 2.5);     // pointing finger
    hand.addRoundedRect(QRectF(8, 7.5, 4.5, 8), 2.2, 2.2);      // fingers
    hand.addRoundedRect(QRectF(12, 8.5, 4.5, 8), 2.2, 2.2);
    hand.addRoundedRect(QRectF(16, 10, 4, 8), 2, 2);
    hand.addRoundedRect(QRectF(3.5, 11.5, 17, 12), 5, 5);        // palm
    QPainterPath thumb(QPointF(4.5, 14.5));
    thumb.lineTo(QPointF(2.2, 12));
    thumb.quadTo(QPointF(0.3, 12.5), QPointF(1.0, 15));
    thumb.lineTo(QPointF(5, 21.5));
    thumb.closeSubpath();
    hand = hand.united(thumb).simplified();
    p.setPen(QPen(Qt::black, 1.1));
    p.setBrush(Qt::white);
    p.drawPath(hand);
  }, 6, 1);
}

QImage newCursor() {
  return cursor(32, [](QPainter &p) {
    arrowShape(p);
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(QColor(60, 170, 80));
    p.drawEllipse(QPointF(20, 20), 6, 6);
    p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(20, 16.5), QPointF(20, 23.5));
    p.drawLine(QPointF(16.5, 20), QPointF(23.5, 20));
  }, 1, 1);
}

// 16 x 16: up points at (8, 1), down at (8, 14).
QImage scrollCursor(bool up) {
  return cursor(16, [up](QPainter &p) {
    // The down arrow is the up arrow mirrored: y becomes 15.5 - y, so the tip at 0.8 lands at
    // 14.7, in the row of hot spot 14. The move has to come first; after the flip it would push
    // the arrow out above the image.
    if (!up) {
      p.translate(0, 15.5);
      p.scale(1, -1);
    }
    QPainterPath arrow(QPointF(8.5, 0.8));
    arrow.lineTo(QPointF(15.2, 7.5));
    arrow.lineTo(QPointF(11, 7.5));
    arrow.lineTo(QPointF(11, 14.5));
    arrow.lineTo(QPointF(6, 14.5));
    arrow.lineTo(QPointF(6, 7.5));
    arrow.lineTo(QPointF(1.8, 7.5));
    arrow.closeSubpath();
    p.setPen(QPen(Qt::white, 1.2));
    p.setBrush(QColor(53, 107, 195));
    p.drawPath(arrow);
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
  }, 8, up ? 1 : 14);
}

}  // namespace

// Each call draws the whole set anew and returns it in memory; nothing is cached or written to
// disk here. The last argument of watermark is a drawLargeIcon number.
std::vector<NamedPicture> hostPictures() {
  std::vector<NamedPicture> all = {
      {QStringLiteral("picButtons.png"), buttons()},
      {QStringLiteral("picIcons.png"), largeIcons()},
      {QStringLiteral("picFigIcons.png"), figIcons()},
      {QStringLiteral("picDot.png"), dots()},
      {QStringLiteral("picVerl.png"), fade()},
      {QStringLiteral("imgTaskBG.png"), watermark(94, 102, 10)},
      {QStringLiteral("imgHelpBG.png"), watermark(94, 100, 8)},
      {QStringLiteral("imgCalendBG.png"), watermark(104, 102, 1)},
      {QStringLiteral("imgNotesBG.png"), watermark(96, 111, 2)},
      {QStringLiteral("imgPicErr.png"), pictureError()},
      {QStringLiteral("imgLgLinkIcon.png"), linkOverlay(32)},
      {QStringLiteral("imgLinkIcon.png"), linkOverlay(16)},
      {QStringLiteral("imgLink.png"), linkIcon()},
      {QStringLiteral("curHand.png"), handCursor()},
      {QStringLiteral("curNew.png"), newCursor()},
      {QStringLiteral("curUp.png"), scrollCursor(true)},
      {QStringLiteral("curDown.png"), scrollCursor(false)},
  };
  for (int n = 0; n <= 4; ++n) all.push_back({QStringLiteral("imgLayer%1.png").arg(n), layerIcon(n)});
  return all;
}

}  // namespace art
