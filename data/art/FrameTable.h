#pragma once
// The figure's frames and the files they are written to: the frame table with each
// frame's delay and opaque pixel runs, and the six frame sheets.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <map>

namespace art {

constexpr int kFrameWidth = 124;
constexpr int kFrameHeight = 95;
constexpr int kSheetColumns = 10;
constexpr int kSheetCount = 6;
// Frames held by each sheet; sheet 6 could hold up to 500, it holds what we draw.
constexpr int kSheetCapacity[kSheetCount] = {50, 40, 50, 50, 40, 500};

struct Frame {
  QImage image;   // 124 x 95, every pixel fully opaque or fully transparent
  int delay = 4;  // in units of 20 ms (0..254)
};

// All frames by number (1-based).
class FrameSet {
 public:
  void put(int number, const QImage &image, int delay);
  bool has(int number) const { return frames_.count(number) != 0; }
  const Frame &at(int number) const { return frames_.at(number); }
  int last() const { return frames_.empty() ? 0 : frames_.rbegin()->first; }

 private:
  std::map<int, Frame> frames_;
};

// The runs of opaque pixels of one frame, row by row, left to right: x, y, length.
QByteArray opaqueRuns(const QImage &frame);

// The frame table: per frame its delay byte, its runs and the closing 255.
QByteArray frameTable(const FrameSet &frames);

// First frame number held by a sheet (1..6).
int sheetFirstFrame(int sheet);

// The picture of one sheet: its frames in cells of 124 x 95, ten to a row.
QImage sheetPicture(const FrameSet &frames, int sheet);

}  // namespace art
