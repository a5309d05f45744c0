/*
 * Cuts the animation bytes into frames, reads delays and runs from them, and locates a frame's
 * picture in the sheets. SetData fills FrameStart and FrameLength in step, and the readers index
 * both with the 1-based frame minus one. With the default counts, frame 95 lies in sheet 3, and
 * the offset 90 makes it cell 5 there.
 */
#include "figure/FrameTable.h"

#include <QFile>
#include <algorithm>

namespace figure {

bool FrameTable::LoadAnimationFile(const QString& fileName) {
  FrameData.clear();
  FrameStart.clear();
  FrameLength.clear();
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray data = file.readAll();
  const bool ok = file.error() == QFileDevice::NoError;
  file.close();
  if (!ok) return false;
  SetData(data);
  return true;
}

void FrameTable::SetData(const QByteArray& data) {
  FrameData = data;
  FrameStart.clear();
  FrameLength.clear();
  int start = 0;
  // 255 ends a frame wherever it occurs, so no delay or run value can be 255. The bytes 10 1 2 3
  // 255 255 give frame 1 (start 0, length 5) and frame 2 (start 5, length 1); bytes after the last
  // 255 belong to no frame.
  for (int i = 0; i < FrameData.size(); ++i) {
    if (quint8(FrameData.at(i)) == 255) {
      FrameStart.append(start);
      FrameLength.append(i - start + 1);
      start = i + 1;
    }
  }
}

int FrameTable::DelayByte(long frame) const {
  // A frame of length 1 is only its end mark, which would otherwise be read as a delay of 255.
  if (!HasFrame(frame) || FrameLength[frame - 1] < 2) return 0;
  return quint8(FrameData.at(FrameStart[frame - 1]));
}

int FrameTable::RunCount(long frame) const {
  if (!HasFrame(frame)) return 0;
  // Runs lie between the delay byte and the closing 255: one or two stray bytes before
  // the end mark never complete a run (the end mark itself is no run length).
  return std::max(0, (FrameLength[frame - 1] - 2) / 3);
}

// Needs an existing frame and an index from 0 to RunCount(frame) − 1, as RunRects passes.
FrameRun FrameTable::Run(long frame, int index) const {
  const int at = FrameStart[frame - 1] + 1 + 3 * index;
  return FrameRun{quint8(FrameData.at(at)), quint8(FrameData.at(at + 1)), quint8(FrameData.at(at + 2))};
}

QVector<QRect> FrameTable::RunRects(long frame) const {
  QVector<QRect> rects;
  const int n = RunCount(frame);
  rects.reserve(n);
  for (int i = 0; i < n; ++i) {
    const FrameRun r = Run(frame, i);
    if (r.length > 0) rects.append(QRect(r.x, r.y, r.length, 1));
  }
  return rects;
}

SheetCounts DefaultSheetFrameCount() { return SheetCounts{0, 50, 40, 50, 50, 40, 500}; }

long PictureOfFrame(long frame, const SheetCounts& counts) {
  if (frame < 1) return 0;
  long sum = 0;
  for (long n = 1; n <= 6; ++n) {
    sum += counts[size_t(n)];
    if (frame <= sum) return n;
  }
  return 0;
}

long SheetOffset(long sheet, const SheetCounts& counts) {
  long sum = 0;
  for (long n = 1; n < sheet && n <= 6; ++n) sum += counts[size_t(n)];
  return sum;
}

// j = 12 gives column 1, row 1, so (124, 95).
QPoint SheetCell(long j) { return QPoint(int((j - 1) % 10) * FrameWidth, int((j - 1) / 10) * FrameHeight); }

}  // namespace figure
