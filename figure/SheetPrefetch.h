#pragma once
// The figure's first animation sheet, decoded on a worker thread while the program starts:
// the picture is ready when the figure draws its first frame instead of being decoded then.
#include <QImage>
#include <QString>

#include <future>

namespace figure {

class SheetPrefetch {
 public:
  // Starts decoding the sheet that holds the first frame, from the folder of the running
  // program (found without the application object, which may not exist yet).
  void Start();
  // Starts decoding the given sheet file.
  void Start(long sheet, const QString& path);
  // The sheet started, or 0 when nothing was started (or it was taken).
  long Sheet() const { return sheet_; }
  // Hands over the decoding; the picture is null when the file was not a readable PNG.
  std::future<QImage> Take();

 private:
  long sheet_ = 0;
  std::future<QImage> picture_;
};

// Decodes a PNG sheet straight into the figure's sheet format (RGB, 3 bytes a pixel). A null
// picture when the file is missing, not a PNG or damaged; safe on any thread.
QImage DecodeSheetPicture(const QString& path);

}  // namespace figure
