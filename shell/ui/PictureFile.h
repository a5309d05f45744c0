#pragma once
// Reading the program's own picture files.
#include <QImage>
#include <QString>

namespace shell {

// The picture in a file, whatever its name ends in: tried as PNG first (Qt reads PNG
// itself, without loading its picture-format plugins), then by what its content shows.
// A null picture when the file can't be read.
QImage ReadPictureFile(const QString& path);

}  // namespace shell
