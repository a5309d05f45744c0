// Where the program draws over the figure (input line, icon, clock hands, stop-watch
// time, note text, menu bubbles), the frames keep a plain opaque surface for it.
#include <gtest/gtest.h>

#include <cmath>

#include "ArtTestHelpers.h"

using namespace arttest;

namespace {

struct Area {
  const char *what;
  int firstFrame, lastFrame;
  int left, top, right, bottom;  // inclusive pixel box
};

// All pixels of the box opaque and of one colour (a gentle shading allowed): nothing
// else is drawn there.
void expectPlain(const Area &a) {
  for (int n = a.firstFrame; n <= a.lastFrame; ++n) {
    const QImage frame = framePicture(n);
    const QRgb ref = frame.pixel(a.left, a.top);
    int bad = 0;
    for (int y = a.top; y <= a.bottom; ++y)
      for (int x = a.left; x <= a.right; ++x) {
        const QRgb px = frame.pixel(x, y);
        if (qAlpha(px) != 255 || std::abs(qRed(px) - qRed(ref)) > 24 || std::abs(qGreen(px) - qGreen(ref)) > 24 ||
            std::abs(qBlue(px) - qBlue(ref)) > 24)
          ++bad;
      }
    EXPECT_EQ(bad, 0) << a.what << ", frame " << n;
  }
}

}  // namespace

TEST(ArtAreas, SurfacesForWhatTheProgramDrawsStayPlain) {
  const Area areas[] = {
      {"input line", 28, 35, 13, 46, 108, 73},
      {"icon spot", 109, 109, 82, 7, 113, 38},
      {"stop-watch time", 211, 211, 22, 24, 90, 37},
      {"note text", 220, 220, 30, 20, 96, 85},
  };
  for (const Area &a : areas) expectPlain(a);
}

TEST(ArtAreas, InputLineAreaIsWhite) {
  for (int n = 28; n <= 35; ++n)
    EXPECT_EQ(framePicture(n).pixel(60, 60) & 0xFFFFFF, 0xFFFFFFu) << "frame " << n;
}

TEST(ArtAreas, ClockFaceIsCentredWhereTheHandsTurn) {
  const QImage frame = framePicture(85);
  // Inside the hour marks the face is light and opaque all round the centre (61, 42).
  for (int y = 0; y < 95; ++y)
    for (int x = 0; x < 124; ++x) {
      const double d = std::hypot(x + 0.5 - 61.5, y + 0.5 - 42.5);
      const QRgb px = frame.pixel(x, y);
      if (d <= 24) {
        EXPECT_GE(qGray(px), 200) << x << "," << y;
      }
      // The face reaches as far as the longest hand with its width (32 + 3).
      if (d <= 36) {
        EXPECT_EQ(qAlpha(px), 255) << x << "," << y;
      }
    }
  // The dial is round about the centre: its edge is equally far in all four directions.
  auto reach = [&](int dx, int dy) {
    int r = 0;
    while (qAlpha(frame.pixel(61 + dx * (r + 1), 42 + dy * (r + 1))) == 255 && r < 41) ++r;
    return r;
  };
  EXPECT_EQ(reach(-1, 0), reach(0, -1));
  EXPECT_NEAR(reach(1, 0), reach(-1, 0), 1);
}

TEST(ArtAreas, MenuFramesShowTheFourBubbles) {
  // The centres of the four bubble boxes the figure hit-tests.
  const int centres[4][2] = {{33, 15}, {87, 15}, {28, 41}, {93, 42}};
  for (int n : {185, 188, 191})
    for (const auto &c : centres) EXPECT_EQ(qAlpha(framePicture(n).pixel(c[0], c[1])), 255) << "frame " << n;
  // Before the menu opens they are not there.
  for (const auto &c : centres) EXPECT_EQ(qAlpha(framePicture(172).pixel(c[0], c[1])), 0);
}
