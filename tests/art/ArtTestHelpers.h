#pragma once
// Reading the generated pictures and the frame table the way the program reads them.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <vector>

#include "TestSupport.h"

namespace arttest {

inline QString programFile(const QString &name) { return testsupport::programDir() + "/" + name; }

inline QImage readPicture(const QString &name) {
  QImageReader reader(programFile(name));
  reader.setDecideFormatFromContent(true);
  return reader.read().convertToFormat(QImage::Format_ARGB32);
}

inline QByteArray readBytes(const QString &name) {
  QFile file(programFile(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct FrameRun {
  int x, y, length;
};

struct TableFrame {
  int delay = 0;
  std::vector<FrameRun> runs;
};

// Splits the frame table at every 255; bytes after the last 255 belong to no frame.
inline std::vector<TableFrame> parseFrameTable(const QByteArray &data) {
  std::vector<TableFrame> frames;
  int start = 0;
  for (int i = 0; i < data.size(); ++i) {
    if (quint8(data[i]) != 255) continue;
    TableFrame f;
    const int length = i - start + 1;
    f.delay = quint8(data[start]);
    const int runs = (length - 1) / 3;
    for (int r = 0; r < runs; ++r) {
      const int at = start + 1 + 3 * r;
      f.runs.push_back({quint8(data[at]), quint8(data[at + 1]), quint8(data[at + 2])});
    }
    frames.push_back(f);
    start = i + 1;
  }
  return frames;
}

// The cell of a frame (1-based number) in its sheet.
struct Cell {
  int sheet;
  int x, y;
};

inline Cell cellOf(int frame) {
  const int counts[6] = {50, 40, 50, 50, 40, 500};
  int offset = 0;
  for (int s = 0; s < 6; ++s) {
    if (frame <= offset + counts[s]) {
      const int j = frame - offset;
      return {s + 1, ((j - 1) % 10) * 124, ((j - 1) / 10) * 95};
    }
    offset += counts[s];
  }
  return {0, 0, 0};
}

// One frame's picture, cut from its sheet.
inline QImage framePicture(int frame) {
  static std::vector<QImage> sheets(7);
  const Cell c = cellOf(frame);
  if (sheets[size_t(c.sheet)].isNull()) sheets[size_t(c.sheet)] = readPicture(QStringLiteral("animation%1.obp").arg(c.sheet));
  return sheets[size_t(c.sheet)].copy(c.x, c.y, 124, 95);
}

}  // namespace arttest
