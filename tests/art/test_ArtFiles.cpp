// The generated picture files exist with the sizes and layouts the program reads.
#include <gtest/gtest.h>

#include "ArtTestHelpers.h"

using namespace arttest;

TEST(ArtFiles, PicturesHaveTheirFixedSizes) {
  const struct {
    const char *name;
    int width, height;
  } cases[] = {
      {"animation1.obp", 1240, 475}, {"animation2.obp", 1240, 380}, {"animation3.obp", 1240, 475},
      {"animation4.obp", 1240, 475}, {"animation5.obp", 1240, 380}, {"animation6.obp", 1240, 285},
      {"bubble.obp", 238, 97},       {"bubble2.obp", 238, 97},      {"startdlg.obp", 410, 686},
      {"imgSubtitle.png", 188, 19},  {"picButtons.png", 76, 150},   {"picIcons.png", 78, 440},
      {"picFigIcons.png", 96, 56},   {"picDot.png", 30, 39},        {"picVerl.png", 50, 40},
      {"imgTaskBG.png", 94, 102},    {"imgHelpBG.png", 94, 100},    {"imgCalendBG.png", 104, 102},
      {"imgNotesBG.png", 96, 111},   {"imgPicErr.png", 50, 50},     {"imgLgLinkIcon.png", 32, 32},
      {"imgLinkIcon.png", 16, 16},   {"imgLink.png", 16, 16},       {"imgLayer0.png", 16, 16},
      {"imgLayer1.png", 16, 16},     {"imgLayer2.png", 16, 16},     {"imgLayer3.png", 16, 16},
      {"imgLayer4.png", 16, 16},     {"curHand.png", 32, 32},       {"curNew.png", 32, 32},
      {"curUp.png", 16, 16},         {"curDown.png", 16, 16},       {"picMouse.png", 146, 106},
  };
  for (const auto &c : cases) {
    const QImage image = readPicture(QString::fromLatin1(c.name));
    ASSERT_FALSE(image.isNull()) << c.name;
    EXPECT_EQ(image.width(), c.width) << c.name;
    EXPECT_EQ(image.height(), c.height) << c.name;
  }
}

TEST(ArtFiles, MasksFollowTheirConventions) {
  const auto blue = [](const QImage &img, int x, int y) { return qBlue(img.pixel(x, y)); };
  // Bubble frames: the soft mask is white inside, the hard mask black inside and
  // white outside with the image black outside.
  const QImage soft = readPicture("bubble.obp");
  EXPECT_EQ(blue(soft, 108 + 54, 48), 255);
  EXPECT_EQ(blue(soft, 108 + 0, 0), 0);
  EXPECT_EQ(blue(soft, 54, 48), 255);  // white inside the image
  const QImage hard = readPicture("bubble2.obp");
  EXPECT_EQ(hard.pixel(108 + 54, 48) & 0xFFFFFF, 0u);
  EXPECT_EQ(hard.pixel(108 + 0, 0) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(hard.pixel(0, 0) & 0xFFFFFF, 0u);
  // Start picture: its mask below it is white in the middle and black at the corners.
  const QImage start = readPicture("startdlg.obp");
  EXPECT_EQ(blue(start, 205, 343 + 170), 255);
  EXPECT_EQ(blue(start, 0, 343), 0);
  // Large icons: grey mask beside each icon, white on the icon, black at the corner.
  const QImage icons = readPicture("picIcons.png");
  for (int n = 1; n <= 10; ++n) {
    int solid = 0;
    for (int y = 0; y < 44; ++y)
      for (int x = 0; x < 39; ++x) solid += blue(icons, 39 + x, (n - 1) * 44 + y) == 255;
    EXPECT_GT(solid, 39 * 44 / 5) << "icon " << n;
    EXPECT_EQ(blue(icons, 39, (n - 1) * 44), 0) << "icon " << n;
  }
  // Layer-bubble mask: black inside the disc, white in the box corners.
  const QImage fig = readPicture("picFigIcons.png");
  EXPECT_EQ(fig.pixel(68 + 8, 22 + 8) & 0xFFFFFF, 0u);
  EXPECT_EQ(fig.pixel(68, 22) & 0xFFFFFF, 0xFFFFFFu);
  // The fade: white at top and bottom, darkest in the middle.
  const QImage verl = readPicture("picVerl.png");
  EXPECT_EQ(blue(verl, 25, 0), blue(verl, 25, 39));
  EXPECT_GT(blue(verl, 25, 0), 240);
  EXPECT_LT(blue(verl, 25, 20), 20);
}

TEST(ArtFiles, OverlayContoursMatchTheOverlayMasks) {
  // Frame 38 is the window shape of the four layer bubbles, frame 41 that of the
  // hidden-window mark: each must cover exactly the black pixels of the masks the
  // overlays are drawn with.
  const QImage fig = readPicture("picFigIcons.png");
  const QImage bubbles = framePicture(38);
  const int bx[4] = {22, 41, 62, 81};
  const int by[4] = {68, 72, 73, 68};
  int covered = 0;
  for (int n = 0; n < 4; ++n)
    for (int dy = 0; dy < 17; ++dy)
      for (int dx = 0; dx < 17; ++dx) {
        const bool inside = (fig.pixel(68 + dx, 22 + dy) & 0xFFFFFF) == 0;
        const bool opaque = qAlpha(bubbles.pixel(bx[n] + dx, by[n] + dy)) == 255;
        EXPECT_EQ(inside, opaque) << "bubble " << n + 1 << " at " << dx << "," << dy;
        covered += opaque;
      }
  int total = 0;
  for (int y = 0; y < 95; ++y)
    for (int x = 0; x < 124; ++x) total += qAlpha(bubbles.pixel(x, y)) == 255;
  EXPECT_EQ(total, covered);

  const QImage mark = framePicture(41);
  int markPixels = 0;
  for (int dy = 0; dy < 22; ++dy)
    for (int dx = 0; dx < 18; ++dx) {
      const bool inside = (fig.pixel(18 + dx, dy) & 0xFFFFFF) == 0;
      EXPECT_EQ(inside, qAlpha(mark.pixel(27 + dx, 8 + dy)) == 255) << dx << "," << dy;
      markPixels += inside;
    }
  EXPECT_GT(markPixels, 200);
}
