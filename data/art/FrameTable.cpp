/*
 * Turns the drawn frames into two outputs: a byte table of delays and opaque runs, and one picture
 * per sheet. FrameSet::put passes each image through hardenEdges before storing it, and both
 * outputs read those stored images, so the runs and the sheet pixels describe the same shape. The
 * table needs numbers without gaps from 1 to last().
 */
#include "FrameTable.h"

#include "ArtCommon.h"

#include <QPainter>
#include <algorithm>
#include <stdexcept>

namespace art {

void FrameSet::put(int number, const QImage &image, int delay) {
  QImage frame = image.convertToFormat(QImage::Format_ARGB32);
  hardenEdges(frame);
  // At most 254, so a delay byte never equals the 255 that closes a frame in the table.
  frames_[number] = Frame{frame, std::clamp(delay, 0, 254)};
}

QByteArray opaqueRuns(const QImage &frame) {
  QByteArray runs;
  const QImage img = frame.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < kFrameHeight && y < img.height(); ++y) {
    const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
    int x = 0;
    const int width = std::min(kFrameWidth, img.width());
    while (x < width) {
      if (qAlpha(line[x]) < 128) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < width && qAlpha(line[x]) >= 128) ++x;
      // With x below 124, y below 95 and a length of at most 124, each value fits one byte and
      // stays clear of the closing 255. Opaque pixels 10 to 14 in row 3 give 10, 3, 5.
      runs.append(char(start));
      runs.append(char(y));
      runs.append(char(x - start));
    }
  }
  return runs;
}

QByteArray frameTable(const FrameSet &frames) {
  QByteArray table;
  for (int n = 1; n <= frames.last(); ++n) {
    if (!frames.has(n)) throw std::runtime_error("frame missing from the frame set");
    const Frame &f = frames.at(n);
    table.append(char(f.delay));
    table.append(opaqueRuns(f.image));
    table.append(char(0xFF));
  }
  return table;
}

int sheetFirstFrame(int sheet) {
  int first = 1;
  for (int s = 1; s < sheet; ++s) first += kSheetCapacity[s - 1];
  return first;
}

QImage sheetPicture(const FrameSet &frames, int sheet) {
  const int first = sheetFirstFrame(sheet);
  // With 260 frames, sheet 6 starts at 231 and gets 30 frames in 3 rows. A sheet past the last
  // frame gets count 0 and one transparent row.
  const int count = std::min(kSheetCapacity[sheet - 1], std::max(0, frames.last() - first + 1));
  const int rows = std::max(1, (count + kSheetColumns - 1) / kSheetColumns);
  QImage picture(kSheetColumns * kFrameWidth, rows * kFrameHeight, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  for (int j = 1; j <= count; ++j) {
    const int x = ((j - 1) % kSheetColumns) * kFrameWidth;
    const int y = ((j - 1) / kSheetColumns) * kFrameHeight;
    p.drawImage(x, y, frames.at(first + j - 1).image);
  }
  p.end();
  return picture;
}

}  // namespace art
