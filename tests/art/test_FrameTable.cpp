// The frame table holds frames 1 to 260, and each frame's runs are exactly the
// opaque pixels of its picture in the frame sheets.
#include <gtest/gtest.h>

#include <set>

#include "ArtTestHelpers.h"

using namespace arttest;

TEST(FrameTable, HoldsEveryBuiltInFrameWithValidBytes) {
  const QByteArray data = readBytes("animation.obf");
  ASSERT_FALSE(data.isEmpty());
  EXPECT_EQ(quint8(data.back()), 255);  // nothing dangles after the last frame
  const std::vector<TableFrame> frames = parseFrameTable(data);
  ASSERT_EQ(frames.size(), 260u);
  for (size_t i = 0; i < frames.size(); ++i) {
    const TableFrame &f = frames[i];
    EXPECT_LE(f.delay, 254) << "frame " << i + 1;
    EXPECT_GE(f.delay, 1) << "frame " << i + 1;
    // Every frame gives the window a shape.
    EXPECT_FALSE(f.runs.empty()) << "frame " << i + 1;
    int lastY = -1, lastEnd = -1;
    for (const FrameRun &r : f.runs) {
      EXPECT_LE(r.x, 123);
      EXPECT_LE(r.y, 94);
      EXPECT_GE(r.length, 1);
      EXPECT_LE(r.x + r.length, 124);
      // Row by row, left to right, never touching: one run per stretch of pixels.
      if (r.y == lastY) {
        EXPECT_GT(r.x, lastEnd) << "frame " << i + 1;
      } else {
        EXPECT_GT(r.y, lastY) << "frame " << i + 1;
      }
      lastY = r.y;
      lastEnd = r.x + r.length;
    }
  }
}

TEST(FrameTable, RunsAreTheOpaquePixelsOfEachFrame) {
  const std::vector<TableFrame> frames = parseFrameTable(readBytes("animation.obf"));
  ASSERT_EQ(frames.size(), 260u);
  for (int n = 1; n <= 260; ++n) {
    const QImage picture = framePicture(n);
    std::set<std::pair<int, int>> fromRuns;
    for (const FrameRun &r : frames[size_t(n - 1)].runs)
      for (int x = r.x; x < r.x + r.length; ++x) fromRuns.insert({x, r.y});
    int mismatches = 0, halfTransparent = 0;
    for (int y = 0; y < 95; ++y)
      for (int x = 0; x < 124; ++x) {
        const int a = qAlpha(picture.pixel(x, y));
        if (a != 0 && a != 255) ++halfTransparent;
        if ((a == 255) != (fromRuns.count({x, y}) == 1)) ++mismatches;
      }
    EXPECT_EQ(mismatches, 0) << "frame " << n;
    EXPECT_EQ(halfTransparent, 0) << "frame " << n << " has a ragged edge";
  }
}

TEST(FrameTable, UnusedSheetCellsAreEmpty) {
  // Sheet 6 holds frames 231 to 260 only: three rows, all cells used.
  const QImage sheet6 = readPicture("animation6.obp");
  EXPECT_EQ(sheet6.height(), 3 * 95);
}
