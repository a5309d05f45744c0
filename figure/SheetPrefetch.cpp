#include "figure/SheetPrefetch.h"

#include <QFile>
#include <QFileInfo>

#include <png.h>

#include "figure/FrameTable.h"

namespace figure {

QImage DecodeSheetPicture(const QString& path) {
  const QByteArray file = QFile::encodeName(path);
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, file.constData())) return {};
  // Blue, green, red, alpha in memory is Qt's 32-bit layout on this machine's byte order.
  png.format = PNG_FORMAT_BGRA;
  QImage picture(int(png.width), int(png.height), QImage::Format_ARGB32);
  if (picture.isNull() ||
      !png_image_finish_read(&png, nullptr, picture.bits(), png_int_32(picture.bytesPerLine()), nullptr)) {
    png_image_free(&png);
    return {};
  }
  // The shape comes from the frame table: the pixels are drawn opaque (converted in place).
  picture.convertTo(QImage::Format_RGB32);
  return picture;
}

void SheetPrefetch::Start() {
  // /proc/self/exe names the running program before the application object can.
  const QString folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
  if (folder.isEmpty()) return;
  const long sheet = PictureOfFrame(1, DefaultSheetFrameCount());
  Start(sheet, folder + QStringLiteral("/animation%1.obp").arg(sheet));
}

void SheetPrefetch::Start(long sheet, const QString& path) {
  if (sheet < 1) return;
  sheet_ = sheet;
  picture_ = std::async(std::launch::async, [path] { return DecodeSheetPicture(path); });
}

std::future<QImage> SheetPrefetch::Take() {
  sheet_ = 0;
  return std::move(picture_);
}

}  // namespace figure
