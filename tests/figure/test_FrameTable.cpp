// The frame table file and where a frame's picture lies in the sheets.
#include <gtest/gtest.h>

#include "FigureFixture.h"
#include "TestSupport.h"
#include "figure/FrameTable.h"

using namespace figure;

// The bytes are cut into frames at each 255. Within a frame the first byte is the delay, then come
// runs of three bytes (x, y, length), and one or two bytes left over before the end mark form no
// run. Bytes after the last 255 belong to no frame, so five marks give five frames.
TEST(FrameTable, FramesEndAtEach255) {
  QByteArray data;
  data += fixture::frameBytes({3, {{1, 2, 3}, {4, 5, 6}}});   // frame 1: two runs
  data += fixture::frameBytes({7, {}});                       // frame 2: delay only
  data += QByteArray("\x05\x0A\x0B\x0C\x0D\x0E\xFF", 7);      // frame 3: one run and two stray bytes
  data += QByteArray("\x05\x0A\x0B\x0C\x0D\xFF", 6);          // frame 4: one run and one stray byte
  data += QByteArray("\xFF", 1);                              // frame 5: nothing but the end mark
  data += QByteArray("\x01\x02\x03", 3);                      // after the last 255: no frame
  FrameTable t;
  t.SetData(data);
  ASSERT_EQ(t.FrameCount(), 5);
  EXPECT_EQ(t.FrameStart[0], 0);
  // FrameStart and FrameLength count from 0 while the accessors count frames from 1, so index 0 is
  // frame 1: one delay byte, two runs of three and the end mark make 8.
  EXPECT_EQ(t.FrameLength[0], 8);
  EXPECT_EQ(t.RunCount(1), 2);
  EXPECT_EQ(t.DelayByte(1), 3);
  EXPECT_EQ(t.Run(1, 1).x, 4);
  EXPECT_EQ(t.Run(1, 1).y, 5);
  EXPECT_EQ(t.Run(1, 1).length, 6);
  EXPECT_EQ(t.RunCount(2), 0);
  EXPECT_EQ(t.DelayByte(2), 7);
  EXPECT_EQ(t.RunCount(3), 1) << "two stray bytes and the end mark are no run";
  EXPECT_EQ(t.RunRects(3), QVector<QRect>{QRect(10, 11, 12, 1)});
  EXPECT_EQ(t.RunCount(4), 1) << "one stray byte is ignored";
  EXPECT_EQ(t.RunCount(5), 0);
  // The first byte of this frame is the end mark itself, which must not be read as a delay of 255.
  EXPECT_EQ(t.DelayByte(5), 0);
  EXPECT_EQ(t.RunCount(6), 0) << "beyond the table";
  EXPECT_EQ(t.RunCount(0), 0);
}

TEST(FrameTable, MissingFileLeavesTheTableEmpty) {
  FrameTable t;
  // Filled first, so that the count of 0 below proves that a failed load also drops the old
  // frames.
  t.SetData(fixture::table(3));
  EXPECT_FALSE(t.LoadAnimationFile(testsupport::sandboxDir() + QStringLiteral("/nothing.obf")));
  EXPECT_EQ(t.FrameCount(), 0);
  EXPECT_FALSE(t.LoadAnimationFile(testsupport::sandboxDir()));  // a folder cannot be read
  EXPECT_EQ(t.FrameCount(), 0);

  const QString path = testsupport::sandboxDir() + QStringLiteral("/animation.obf");
  fixture::writeFile(path, fixture::table(12));
  EXPECT_TRUE(t.LoadAnimationFile(path));
  EXPECT_EQ(t.FrameCount(), 12);
}

TEST(FrameTable, SheetsAndCells) {
  const SheetCounts counts = DefaultSheetFrameCount();
  // A sheet has ten cells of 124 × 95 to a row: cell 50 lies at x = 9 * 124 = 1116 and y = 4 * 95
  // = 380.
  struct Case { long frame; long sheet; long j; QPoint cell; } cases[] = {
      {1, 1, 1, {0, 0}},        {10, 1, 10, {1116, 0}},   {11, 1, 11, {0, 95}},
      {50, 1, 50, {1116, 380}}, {51, 2, 1, {0, 0}},       {90, 2, 40, {1116, 285}},
      {91, 3, 1, {0, 0}},       {191, 5, 1, {0, 0}},      {231, 6, 1, {0, 0}},
      {730, 6, 500, {1116, 4655}}, {731, 0, 0, {}},       {0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PictureOfFrame(c.frame, counts), c.sheet) << c.frame;
    if (c.sheet == 0) continue;
    // The offset is the number of frames on the sheets before, so frame 90 on sheet 2 is cell 90 -
    // 50 = 40.
    const long j = c.frame - SheetOffset(c.sheet, counts);
    EXPECT_EQ(j, c.j) << c.frame;
    EXPECT_EQ(SheetCell(j), c.cell) << c.frame;
  }
}
