// Blends, nine-part stretching and point rotation on pictures.
#include <gtest/gtest.h>

#include <QImage>

#include "shell/ui/modBlend.h"

using namespace shell;

namespace {

// Checks the pixel routines on small single-coloured or striped pictures, where the expected
// colour of a pixel can be worked out by hand. Blends are checked for their weights, their target
// area and the false they return when nothing is drawn; border stretching for which source piece
// lands where; raster copies for sprites and for sources of different formats. Destinations start
// in a colour that the operation should replace or leave alone, so a stray or missing write shows
// up.
QImage solid(int w, int h, QRgb colour, QImage::Format format = QImage::Format_RGB32) {
  QImage image(w, h, format);
  image.fill(colour);
  return image;
}

}  // namespace

TEST(Blend, MaskBlendsFollowTheMaskAndAlpha) {
  const QImage picture = solid(4, 4, qRgb(200, 100, 50));
  const QImage background = solid(4, 4, qRgb(10, 20, 30));
  struct Case {
    const char* name;
    QRgb mask;
    // The two functions read the mask in opposite senses: white selects the picture in MixBltMask,
    // black selects it in MixBltMaskAlpha.
    int alpha;  // -1: MixBltMask, else MixBltMaskAlpha
    QRgb expected;
  } cases[] = {
      {"white mask shows the picture", qRgb(255, 255, 255), -1, qRgb(200, 100, 50)},
      {"black mask keeps the background", qRgb(0, 0, 0), -1, qRgb(10, 20, 30)},
      {"only the blue byte of the mask counts", qRgb(0, 0, 255), -1, qRgb(200, 100, 50)},
      {"half mask", qRgb(128, 128, 128), -1, qRgb((200 * 128 + 10 * 127) / 255, (100 * 128 + 20 * 127) / 255,
                                                 (50 * 128 + 30 * 127) / 255)},
      {"alpha blend: black mask shows the picture at full alpha", qRgb(0, 0, 0), 255, qRgb(200, 100, 50)},
      {"alpha blend: white mask keeps the background", qRgb(255, 255, 255), 255, qRgb(10, 20, 30)},
      {"alpha blend: black mask at alpha 0 keeps the background", qRgb(0, 0, 0), 0, qRgb(10, 20, 30)},
  };
  for (const Case& c : cases) {
    // The 4 × 4 target at (1, 1) covers pixels 1 to 4 of this 6 × 6 picture, so (0, 0) and (5, 5)
    // lie just outside and must keep the fill colour.
    QImage dest = solid(6, 6, qRgb(1, 2, 3));
    const QImage mask = solid(4, 4, c.mask);
    const bool ok = c.alpha < 0 ? MixBltMask(dest, 1, 1, 4, 4, picture, 0, 0, background, 0, 0, mask, 0, 0)
                                : MixBltMaskAlpha(dest, 1, 1, 4, 4, picture, 0, 0, background, 0, 0, mask, 0, 0,
                                                  quint8(c.alpha));
    EXPECT_TRUE(ok) << c.name;
    // Only the colour bytes are compared; the top byte of a pixel is masked off. For the half mask
    // red is (25600 + 1270) / 255 = 105 in whole numbers, green 60 and blue 40.
    EXPECT_EQ(dest.pixel(2, 2) & 0xFFFFFF, c.expected & 0xFFFFFF) << c.name;
    EXPECT_EQ(dest.pixel(0, 0) & 0xFFFFFF, qRgb(1, 2, 3) & 0xFFFFFF) << c.name << ": outside the target";
    EXPECT_EQ(dest.pixel(5, 5) & 0xFFFFFF, qRgb(1, 2, 3) & 0xFFFFFF) << c.name << ": outside the target";
  }
}

TEST(Blend, TintUsesTheBgrColourValue) {
  const QImage picture = solid(3, 3, qRgb(200, 100, 50));
  QImage dest = solid(3, 3, qRgb(0, 0, 0));
  // The tint has red in its lowest byte: 0x375FF splits into blue 0x03, green 0x75 = 117 and red
  // 0xFF. Alpha weighs the picture, so 255 leaves no tint and 0 leaves nothing but tint.
  ASSERT_TRUE(MixBltAlpha(dest, 0, 0, 3, 3, picture, 0, 0, 0x375FF, 255));
  EXPECT_EQ(dest.pixel(1, 1) & 0xFFFFFF, qRgb(200, 100, 50) & 0xFFFFFF);
  ASSERT_TRUE(MixBltAlpha(dest, 0, 0, 3, 3, picture, 0, 0, 0x375FF, 0));
  EXPECT_EQ(dest.pixel(1, 1) & 0xFFFFFF, qRgb(255, 117, 3) & 0xFFFFFF) << "&H375FF is orange RGB(255, 117, 3)";
}

TEST(Blend, BackgroundMayBeTheDestinationItself) {
  QImage dest = solid(4, 4, qRgb(100, 100, 100));
  const QImage picture = solid(4, 4, qRgb(0, 0, 0));
  const QImage mask = solid(4, 4, qRgb(0, 0, 0));
  // The black mask picks the background, which is dest itself, so each pixel has to be read before
  // it is overwritten with the result.
  ASSERT_TRUE(MixBltMask(dest, 0, 0, 4, 4, picture, 0, 0, dest, 0, 0, mask, 0, 0));
  EXPECT_EQ(dest.pixel(3, 3) & 0xFFFFFF, qRgb(100, 100, 100) & 0xFFFFFF);
}

TEST(Blend, NothingDrawnIsReportedAsFailure) {
  const QImage picture = solid(4, 4, qRgb(200, 100, 50));
  QImage palette = solid(4, 4, qRgb(0, 0, 0)).convertToFormat(QImage::Format_Indexed8);
  // QImage shares its data until one side is written to, so this copy keeps the old pixels even if
  // a call were to change palette.
  const QImage before = palette;
  EXPECT_EQ(GetColorDepth(palette), 0);
  EXPECT_FALSE(MixBltMask(palette, 0, 0, 4, 4, picture, 0, 0, picture, 0, 0, picture, 0, 0));
  EXPECT_FALSE(MixBltAlpha(palette, 0, 0, 4, 4, picture, 0, 0, 0, 0));
  EXPECT_FALSE(MixBltMaskAlpha(palette, 0, 0, 4, 4, picture, 0, 0, picture, 0, 0, picture, 0, 0, 9));
  EXPECT_EQ(palette, before);

  QImage dest = solid(4, 4, qRgb(1, 2, 3));
  // The target starts at (10, 10), wholly off the 4 × 4 destination, so clipping leaves nothing to
  // draw.
  EXPECT_FALSE(MixBltAlpha(dest, 10, 10, 4, 4, picture, 0, 0, 0, 0)) << "target beside the picture";
  EXPECT_FALSE(MixBltAlpha(dest, 0, 0, 0, 4, picture, 0, 0, 0, 0)) << "empty target";
  QImage none;
  EXPECT_FALSE(MixBltAlpha(none, 0, 0, 4, 4, picture, 0, 0, 0, 0));

  for (QImage::Format f : {QImage::Format_RGB16, QImage::Format_RGB888, QImage::Format_ARGB32}) {
    QImage ok = solid(4, 4, qRgb(0, 0, 0), f);
    EXPECT_TRUE(MixBltAlpha(ok, 0, 0, 4, 4, picture, 0, 0, 0, 255)) << f;
    EXPECT_EQ(ok.format(), f);
    // A 16-bit pixel keeps only five bits of red, so 200 does not come back exactly; the bound
    // allows for that rounding in one check for all three formats.
    EXPECT_EQ(qRed(ok.pixel(2, 2)) > 190, true) << f;
  }
}

TEST(Blend, BlendByteAndRotation) {
  // The third value weighs the first against the second: 255 * 128 / 255 + 0 = 128. At 0 the
  // second is left, at 255 the first.
  EXPECT_EQ(BlendByte(255, 0, 128), 128);
  EXPECT_EQ(BlendByte(10, 20, 0), 20);
  EXPECT_EQ(BlendByte(10, 20, 255), 10);
  struct Case { double angle; double x; double y; } cases[] = {
      {0, 41, 42}, {90, 61, 22}, {180, 81, 42}, {270, 61, 62}};
  for (const Case& c : cases) {
    // The point circles (61, 42) at radius 20. Angle 0 lies to the left, and as y grows downwards
    // 90 is above (y = 42 - 20 = 22), so the angle runs clockwise on the screen.
    EXPECT_NEAR(RotatePointX(c.angle, 20, 61, 42), c.x, 1e-9) << c.angle;
    EXPECT_NEAR(RotatePointY(c.angle, 20, 61, 42), c.y, 1e-9) << c.angle;
  }
}

namespace {

// A 30 × 30 bordered source: border colour by piece (corners, edges, centre).
QImage bordered() {
  QImage src(30, 30, QImage::Format_RGB32);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      // Each third of the source is 10 pixels wide, the same as the borders passed to
      // StretchBorderBlt, so a piece has one colour and stretching cannot mix two.
      const int col = x < 10 ? 0 : x < 20 ? 1 : 2;
      const int row = y < 10 ? 0 : y < 20 ? 1 : 2;
      src.setPixel(x, y, qRgb(col * 100 + 10, row * 100 + 10, 0));
    }
  return src;
}

// Must use the same formula as bordered(), since the checks compare its result with pixels copied
// from there.
QRgb piece(int col, int row) { return qRgb(col * 100 + 10, row * 100 + 10, 0); }

}  // namespace

TEST(Blend, StretchBorderDrawsNinePieces) {
  const QImage src = bordered();
  QImage dest = solid(60, 50, qRgb(255, 255, 255));
  // With borders of 10 the 10 × 10 centre of the source is stretched to 40 × 30 here; the last
  // argument decides whether it is drawn at all.
  StretchBorderBlt(dest, 0, 0, 60, 50, src, 0, 0, 30, 30, 10, 10, 10, 10, SRCCOPY, true);
  EXPECT_EQ(dest.pixel(0, 0), piece(0, 0));
  EXPECT_EQ(dest.pixel(9, 9), piece(0, 0)) << "corner copied 1:1";
  EXPECT_EQ(dest.pixel(59, 0), piece(2, 0));
  EXPECT_EQ(dest.pixel(0, 49), piece(0, 2));
  EXPECT_EQ(dest.pixel(59, 49), piece(2, 2));
  EXPECT_EQ(dest.pixel(30, 0), piece(1, 0)) << "top edge stretched";
  EXPECT_EQ(dest.pixel(0, 25), piece(0, 1)) << "left edge stretched";
  EXPECT_EQ(dest.pixel(30, 25), piece(1, 1)) << "centre";

  QImage noCentre = solid(60, 50, qRgb(255, 255, 255));
  StretchBorderBlt(noCentre, 0, 0, 60, 50, src, 0, 0, 30, 30, 10, 10, 10, 10, SRCCOPY, false);
  EXPECT_EQ(noCentre.pixel(30, 25), qRgb(255, 255, 255));
}

TEST(Blend, StretchBorderShrinksCornersOfANarrowTarget) {
  // Left 10, right 30 into a width of 20: corners 5 and 15 wide, no top, bottom or centre.
  QImage src(60, 30, QImage::Format_RGB32);
  // Red, green and blue mark the left border, the middle and the right border, so green in the
  // target can only come from the middle columns.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) src.setPixel(x, y, x < 10 ? qRgb(255, 0, 0) : x < 30 ? qRgb(0, 255, 0) : qRgb(0, 0, 255));
  QImage dest = solid(20, 40, qRgb(255, 255, 255));
  StretchBorderBlt(dest, 0, 0, 20, 40, src, 0, 0, 60, 30, 10, 5, 30, 5, SRCCOPY, true);
  EXPECT_EQ(dest.pixel(4, 0), qRgb(255, 0, 0));
  EXPECT_EQ(dest.pixel(5, 0), qRgb(0, 0, 255));
  EXPECT_EQ(dest.pixel(19, 20), qRgb(0, 0, 255)) << "right edge";
  for (int x = 0; x < 20; ++x) EXPECT_NE(dest.pixel(x, 20), qRgb(0, 255, 0)) << "no centre at x " << x;

  // A wide left border with room between top and bottom still draws the centre.
  QImage tall = solid(100, 40, qRgb(255, 255, 255));
  // Here 10 + 30 fits into 100, so the borders keep their size and the middle spans x 10 to 69.
  StretchBorderBlt(tall, 0, 0, 100, 40, src, 0, 0, 60, 30, 10, 5, 30, 5, SRCCOPY, true);
  EXPECT_EQ(tall.pixel(40, 20), qRgb(0, 255, 0));
}

TEST(Blend, MaskAndInvertDrawASprite) {
  // Mask black inside, white outside; picture coloured inside, black outside.
  QImage strip(4, 2, QImage::Format_RGB32);
  strip.fill(qRgb(0, 0, 0));
  strip.setPixel(0, 0, qRgb(200, 10, 10));
  strip.setPixel(2, 1, qRgb(255, 255, 255));
  strip.setPixel(3, 1, qRgb(255, 255, 255));
  strip.setPixel(3, 0, qRgb(255, 255, 255));
  // picture cells (0,0)-(1,1) rows: (200,10,10) (0,0,0); mask cells (2,0)-(3,1)
  QImage dest = solid(2, 1, qRgb(50, 60, 70));
  // The order matters: AND first blackens the inside and keeps the background outside, then XOR
  // puts the picture on the black and leaves the outside alone, as the picture is black there. The
  // other way round, AND would wipe out the picture. The target is one row high, so the second row
  // of both rectangles is clipped.
  BltRop(dest, QRect(0, 0, 2, 1), strip, QRect(2, 0, 2, 1), SRCAND);
  BltRop(dest, QRect(0, 0, 2, 1), strip, QRect(0, 0, 2, 1), SRCINVERT);
  EXPECT_EQ(dest.pixel(0, 0), qRgb(200, 10, 10)) << "inside: the picture";
  EXPECT_EQ(dest.pixel(1, 0), qRgb(50, 60, 70)) << "outside: the background";
}

TEST(Blend, ASourceOfAnotherFormatCopiesLikeItsThirtyTwoBitTwin) {
  // A 3-byte picture (the figure's sheets) is read only where the copied region lies on it;
  // what lies off it stays black, as with a 32-bit picture.
  QImage wide(40, 30, QImage::Format_RGB32);
  for (int y = 0; y < wide.height(); ++y)
    for (int x = 0; x < wide.width(); ++x) wide.setPixel(x, y, qRgb(x * 6, y * 8, (x + y) * 3));
  const QImage narrow = wide.convertToFormat(QImage::Format_RGB888);
  // One region lies inside the picture, one runs past its right and bottom edges, one starts left
  // of and above it. The second also overruns the 16 × 12 target, so both sides are clipped at
  // once.
  for (const QRect source : {QRect(5, 4, 12, 9), QRect(30, 22, 20, 15), QRect(-6, -3, 10, 8)}) {
    QImage fromWide = solid(16, 12, qRgb(1, 2, 3));
    QImage fromNarrow = fromWide;
    BltRop(fromWide, QRect(2, 1, source.width(), source.height()), wide, source, SRCCOPY);
    BltRop(fromNarrow, QRect(2, 1, source.width(), source.height()), narrow, source, SRCCOPY);
    EXPECT_TRUE(fromNarrow == fromWide) << source.x() << "," << source.y();
  }
}
