/*
 * Makes two attempts at a picture, each with its own QImageReader, so a failed PNG read can't
 * affect the second.
 */
#include "shell/ui/PictureFile.h"

#include <QImageReader>

namespace shell {

QImage ReadPictureFile(const QString& path) {
  {
    QImageReader png(path, "png");
    png.setAutoDetectImageFormat(false);
    QImage picture = png.read();
    if (!picture.isNull()) return picture;
  }
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  return reader.read();
}

}  // namespace shell
