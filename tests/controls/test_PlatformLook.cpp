// The dialog font, colour numbers and symbol glyphs the controls draw with.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "platform/ui/Fonts.h"
#include "platform/ui/Marlett.h"
#include "platform/ui/SysColors.h"

TEST(PlatformLook, DialogFontColoursAndGlyphs) {
  // Layouts were made for 13-pixel lines of the dialog font.
  EXPECT_EQ(QFontMetrics(platform::dialogFont()).height(), 13);
  EXPECT_GT(QFontMetrics(platform::largeFont()).height(), 13);

  // The number holds blue in its high byte and red in its low one. 0xAF0000 is therefore pure blue
  // 0xAF = 175, and 0xC36B35 splits into blue 195, green 107 and red 53.
  EXPECT_EQ(platform::colorFromBgr(0xAF0000), QColor(0, 0, 175));
  EXPECT_EQ(platform::colorFromBgr(0xC36B35), QColor(53, 107, 195));
  EXPECT_EQ(platform::bgrFromColor(QColor(53, 107, 195)), 0xC36B35);

  struct Case {
    char c;
    platform::MarlettGlyph g;
  };
  const Case glyphs[] = {{'3', platform::MarlettGlyph::ArrowLeft}, {'4', platform::MarlettGlyph::ArrowRight},
                         {'5', platform::MarlettGlyph::ArrowUp},   {'6', platform::MarlettGlyph::ArrowDown},
                         {'a', platform::MarlettGlyph::Check},     {'r', platform::MarlettGlyph::Close},
                         {'g', platform::MarlettGlyph::BoxFrame},  {'x', platform::MarlettGlyph::None}};
  // Each glyph is looked up by its character, then drawn in black on white. The unmapped 'x' must
  // give None, and drawing None must leave the picture white.
  for (const Case& c : glyphs) {
    EXPECT_EQ(platform::marlettGlyph(QChar(c.c)), c.g) << c.c;
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    platform::drawMarlett(p, QRectF(0, 0, 16, 16), c.g, Qt::black);
    p.end();
    int ink = 0;
    // Only pixels darker than mid-grey count as ink, so faint smoothed edges don't. A real glyph
    // needs at least five.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) ink += qGray(img.pixel(x, y)) < 128;
    if (c.g == platform::MarlettGlyph::None)
      EXPECT_EQ(ink, 0);
    else
      EXPECT_GT(ink, 4) << c.c;
  }
  // The up arrow points up: wide at the bottom, narrow at the top.
  QImage up(16, 16, QImage::Format_ARGB32);
  up.fill(Qt::white);
  QPainter p(&up);
  platform::drawMarlett(p, QRectF(0, 0, 16, 16), platform::MarlettGlyph::ArrowUp, Qt::black);
  p.end();
  // Image rows count downwards, so row 9 lies below row 7. The arrow has to cover x = 6 there,
  // while x = 4 two rows higher must still be light.
  EXPECT_LT(qGray(up.pixel(6, 9)), 160) << "base row is wide";
  EXPECT_GT(qGray(up.pixel(4, 7)), 128) << "tip row is narrow";
}
