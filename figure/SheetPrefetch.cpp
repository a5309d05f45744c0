#include "figure/SheetPrefetch.h"

#include <QFile>
#include <QFileInfo>

#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "figure/FrameTable.h"

namespace figure {

namespace {

// What libpng holds for one file; released however the reading ends.
struct PngFile {
  FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngFile() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (file) std::fclose(file);
  }
};

// A damaged file is no picture; nothing is printed.
void quietWarning(png_structp, png_const_charp) {}
[[noreturn]] void quietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// The libpng calls. libpng reports a damaged file by jumping back to the setjmp here, so
// nothing in this function owns anything that a jump would leak.
bool readRows(png_structp png, png_infop info, QImage& picture) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  // Whatever the file holds becomes 8-bit red, green, blue: palettes and grey expanded,
  // 16-bit channels cut, the alpha channel dropped (colours as they are, not composed
  // onto a background).
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_strip_alpha(png);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (width < 1 || height < 1 || width > 16384 || height > 16384) return false;
  if (png_get_rowbytes(png, info) != size_t(width) * 3) return false;
  picture = QImage(int(width), int(height), QImage::Format_RGB888);
  if (picture.isNull()) return false;
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < int(height); ++y) png_read_row(png, picture.scanLine(y), nullptr);
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

QImage DecodeSheetPicture(const QString& path) {
  PngFile f;
  f.file = std::fopen(QFile::encodeName(path).constData(), "rbe");
  if (!f.file) return {};
  png_byte signature[8];
  if (std::fread(signature, 1, sizeof signature, f.file) != sizeof signature || png_sig_cmp(signature, 0, 8) != 0)
    return {};
  f.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
  if (!f.png) return {};
  f.info = png_create_info_struct(f.png);
  if (!f.info) return {};
  png_init_io(f.png, f.file);
  png_set_sig_bytes(f.png, 8);
  QImage picture;
  if (!readRows(f.png, f.info, picture)) return {};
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
