#pragma once
// Data files are never left half-written: the new content goes to a temporary file in
// the same folder, is flushed to disk and then renamed over the old file.
#include <QByteArray>
#include <QString>

namespace platform {

// Writes data to path atomically; creates the folder when missing. On failure the old
// file is untouched, false is returned and *error (when given) says why in German.
bool writeFileAtomic(const QString& path, const QByteArray& data, QString* error = nullptr);

// Reads a whole file; false when it cannot be read.
bool readFile(const QString& path, QByteArray& data);

}  // namespace platform
