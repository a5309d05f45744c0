#pragma once
// Data files are never left half-written: the new content goes to a temporary file in
// the same folder, is flushed to disk and then renamed over the old file.
#include <QByteArray>
#include <QString>

#include <functional>

namespace platform {

// Writes data to path atomically; creates the folder when missing. On failure the old
// file is untouched, false is returned and *error (when given) says why in German. A
// flush to disk that fails (an I/O error) is a failure too: the new file never takes the
// old one's place. A symbolic link at path stays: the file it leads to is written.
bool writeFileAtomic(const QString& path, const QByteArray& data, QString* error = nullptr);

// The file a write of path reaches: path itself, or the file a symbolic link there leads
// to (through further links), also when that file does not exist yet.
QString writtenPath(const QString& path);

// Writes data into a new file `name` of the folder open as dirFd: made anew, never
// through a name or link that is there already, written whole and flushed. `path` names the
// file for the write seam below. False when it failed; the new file is then removed.
bool writeNewFileAt(int dirFd, const QByteArray& name, const QString& path, const QByteArray& data);

// Reads a whole file; false when it cannot be read. Only a regular file is read: a FIFO,
// a device or a folder is refused at once, without waiting for a writer. With maxSize >= 0
// a larger file is refused too, and *tooLarge (when given) tells so.
bool readFile(const QString& path, QByteArray& data, qint64 maxSize = -1, bool* tooLarge = nullptr);

// The write seam for tests: while a check is set, every writeFileAtomic asks it first. A
// path it answers true for fails as on a full disk (nothing is written, the old file
// stays); a check that throws makes the write throw. An empty function removes the check.
// Tests use it instead of file modes, which do not stop root.
void setWriteCheck(std::function<bool(const QString& path)> fails);
// Whether the check set above fails a write of path (false without a check).
bool writeCheckFails(const QString& path);

}  // namespace platform
