#pragma once
// The files a program keeps in a folder of its own (the calendar's data folder), handled so
// that nothing found there leads elsewhere: a name is looked at itself, never through a
// symbolic link. A link, a folder, a FIFO or a device under one of the program's names is
// foreign: it is not read, not written through and not removed; the caller leaves it
// alone and tells the user. What is read is read only up to a limit fitting its content.
#include <QByteArray>
#include <QString>

namespace platform {

// What a name of the folder is, seen without following a link.
enum class OwnFileState { Missing, Regular, Link, Other };
OwnFileState ownFileState(const QString& path);

enum class OwnRead {
  Read,        // data holds the whole file
  Missing,     // there is no such name
  Link,        // the name is a symbolic link: not followed
  NotRegular,  // a folder, FIFO, device or socket
  TooLarge,    // larger than the limit: nothing of it was loaded
  Failed,      // it could not be read (data is empty)
};

// Reads path when it is a regular file of at most maxSize bytes, never through a link and
// without waiting for a FIFO's writer. A file that grows past maxSize while it is read is
// too large as well: at most maxSize + 1 bytes are ever held.
OwnRead readOwnFile(const QString& path, QByteArray& data, qint64 maxSize);

enum class OwnWrite { Written, Link, NotRegular, Failed };

// Replaces path with data in one step: a new file beside it (named by temporaryName,
// made anew, never through a name that is there) is written whole, flushed and renamed
// over path. Refused, without writing anything, when path is a link or no regular file.
// The new file keeps the old one's permissions. On failure the old file is untouched and
// *error (when given) says why in German. The write seam of AtomicFile.h applies.
OwnWrite writeOwnFile(const QString& path, const QByteArray& data, QString* error = nullptr);

// Removes path when it is a regular file, and only then (a link, a folder ... stays).
// True when path is gone or never was; false when it is foreign or could not be removed.
bool removeOwnFile(const QString& path);

// Opens path with the given open(2) flags without following a link at path (O_NOFOLLOW,
// O_CLOEXEC, O_NONBLOCK are added) and only when it is a regular file; the descriptor,
// or -1 (errno ELOOP for a link, EINVAL for no regular file). The caller closes it.
int openOwnFile(const QString& path, int flags, int mode = 0600);

// The name of the temporary file a write of `fileName` makes in its folder. No user names
// a file so: ".~" + fileName + ".orbelin-" + eight letters or digits + ".neu".
QString temporaryName(const QString& fileName);
// Whether name is such a temporary file, and (when given) of which file.
bool isTemporaryName(const QString& name, QString* fileName = nullptr);

}  // namespace platform
