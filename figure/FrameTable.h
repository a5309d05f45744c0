#pragma once
// The figure's frame table ("animation.obf"): for every frame its delay and its contour,
// the opaque pixel runs that give the window its shape; plus the arithmetic that finds a
// frame's picture in the six frame sheets.
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>
#include <array>

namespace figure {

struct FrameRun {
  int x = 0;
  int y = 0;
  int length = 0;
};

class FrameTable {
 public:
  // Reads the whole file; false (table left empty) when it cannot be opened or read.
  bool LoadAnimationFile(const QString& fileName);
  // The same from bytes in memory.
  void SetData(const QByteArray& data);

  int FrameCount() const { return int(FrameStart.size()); }
  bool HasFrame(long frame) const { return frame >= 1 && frame <= FrameCount(); }
  // Delay byte of the frame (0 when it has none).
  int DelayByte(long frame) const;
  // Number of complete runs between the delay byte and the end mark; 0 for unknown frames.
  int RunCount(long frame) const;
  FrameRun Run(long frame, int index) const;
  // The runs as one-pixel-high rectangles (the union is the frame's contour).
  QVector<QRect> RunRects(long frame) const;

  QByteArray FrameData;
  QVector<int> FrameStart;   // index of frame k's delay byte, frame k at [k − 1]
  QVector<int> FrameLength;  // bytes of frame k, its closing 255 included
};

// Frames per sheet 1..6 (index 0 unused).
using SheetCounts = std::array<long, 7>;
SheetCounts DefaultSheetFrameCount();

// The sheet (1..6) that holds the frame; 0 when none does.
long PictureOfFrame(long frame, const SheetCounts& counts);
// Frames in the sheets before the given one.
long SheetOffset(long sheet, const SheetCounts& counts);
// Top-left corner of frame j (1-based inside its sheet): 10 cells of 124 × 95 to a row.
QPoint SheetCell(long j);

constexpr int FrameWidth = 124;
constexpr int FrameHeight = 95;
constexpr int WindowWidth = 124;
constexpr int WindowHeight = 96;

}  // namespace figure
