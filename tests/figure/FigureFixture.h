#pragma once
// Small frame tables and sheets made in the test.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QVector>
#include <initializer_list>

#include "figure/FrameTable.h"

namespace fixture {

struct Frame {
  int delay = 0;
  QVector<figure::FrameRun> runs;
};

inline QByteArray frameBytes(const Frame& f) {
  QByteArray out;
  out.append(char(f.delay));
  for (const auto& r : f.runs) {
    out.append(char(r.x));
    out.append(char(r.y));
    out.append(char(r.length));
  }
  out.append(char(255));
  return out;
}

// A table of `count` frames; frame k has one run at row k of length 10 + k, delay k,
// except for the frames given explicitly.
inline QByteArray table(int count, const QVector<QPair<int, Frame>>& special = {}) {
  QByteArray out;
  for (int k = 1; k <= count; ++k) {
    Frame f{k % 200, {{2, k % 95, 10 + k % 100}}};
    for (const auto& s : special)
      if (s.first == k) f = s.second;
    out += frameBytes(f);
  }
  return out;
}

// The colour of frame j's cell in sheet `sheet`.
inline QRgb cellColour(int sheet, int j) { return qRgb(sheet * 30, (j * 5) % 256, 100); }

// Writes sheets 1..count of `frames` cells each (10 to a row) into the folder.
inline void writeSheets(const QString& folder, std::initializer_list<QPair<int, int>> sheets) {
  for (const auto& s : sheets) {
    const int rows = (s.second + 9) / 10;
    QImage img(1240, rows * 95, QImage::Format_RGB32);
    img.fill(Qt::black);
    for (int j = 1; j <= s.second; ++j) {
      const QPoint at = figure::SheetCell(j);
      for (int y = 0; y < 95; ++y)
        for (int x = 0; x < 124; ++x) img.setPixel(at.x() + x, at.y() + y, cellColour(s.first, j));
    }
    img.save(folder + QStringLiteral("/animation%1.obp").arg(s.first), "PNG");
  }
}

inline void writeFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(data);
}

}  // namespace fixture
