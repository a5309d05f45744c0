#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::function<bool(const QString&)>& writeCheck() {
  static std::function<bool(const QString&)> check;
  return check;
}

}  // namespace

void setWriteCheck(std::function<bool(const QString& path)> fails) { writeCheck() = std::move(fails); }

bool writeCheckFails(const QString& path) { return writeCheck() && writeCheck()(path); }

bool writeFileAtomic(const QString& path, const QByteArray& data, QString* error) {
  if (writeCheck() && writeCheck()(path)) {
    if (error)
      *error = QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: Auf dem Datenträger ist kein Platz.")
                   .arg(QDir::toNativeSeparators(path));
    return false;
  }
  const QFileInfo info(path);
  QDir().mkpath(info.absolutePath());
  QSaveFile file(path);
  // QSaveFile writes to a temporary file in the same folder, fsyncs and renames on commit.
  file.setDirectWriteFallback(false);
  // Unbuffered: a write that the disk cut short (disk full, size limit) is seen here. Through
  // the buffer the short write got lost at the commit, which then put a truncated file in
  // place of the old one.
  bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  if (ok) ok = file.write(data) == data.size();
  QString why;
  // The commit's own flush ignores an error: a new file whose flush failed may hold
  // anything once the system drops its pages, so it must not replace the old one. A file
  // system that cannot flush at all (EINVAL) is written as before.
  if (ok && ::fsync(file.handle()) != 0 && errno != EINVAL) {
    why = QString::fromLocal8Bit(std::strerror(errno));
    ok = false;
  }
  if (ok) ok = file.commit();
  else file.cancelWriting();
  if (!ok && error)
    *error = QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: %2")
                 .arg(QDir::toNativeSeparators(path), why.isEmpty() ? file.errorString() : why);
  return ok;
}

QString writtenPath(const QString& path) {
  // As QSaveFile resolves it, so that what is written and what is kept beside it agree.
  QFileInfo file(path);
  for (int depth = 0; depth < 128 && file.isSymLink(); ++depth) file.setFile(file.symLinkTarget());
  return file.isSymLink() ? path : file.filePath();
}

bool writeNewFileAt(int dirFd, const QByteArray& name, const QString& path, const QByteArray& data) {
  if (writeCheck() && writeCheck()(path)) return false;
  const int fd = ::openat(dirFd, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = true;
  for (qsizetype done = 0; ok && done < data.size();) {
    const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    done += ok ? n : 0;
  }
  // A file system that cannot flush at all (EINVAL) keeps what was written all the same.
  if (ok && ::fsync(fd) != 0 && errno != EINVAL) ok = false;
  if (::close(fd) != 0 && errno != EINTR) ok = false;
  if (!ok) ::unlinkat(dirFd, name.constData(), 0);
  return ok;
}

bool readFile(const QString& path, QByteArray& data, qint64 maxSize, bool* tooLarge) {
  if (tooLarge) *tooLarge = false;
  // Opened without waiting: a FIFO without a writer would block open() for good.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (maxSize >= 0 && st.st_size > maxSize) {
    if (tooLarge) *tooLarge = true;
    return false;
  }
  if (maxSize < 0) {
    data = file.readAll();
    return file.error() == QFileDevice::NoError;
  }
  // A file that grows while it is read is held up to one byte past the limit only.
  data = file.read(std::min<qint64>(maxSize, st.st_size) + 1);
  if (data.size() > st.st_size && data.size() <= maxSize) data += file.read(maxSize + 1 - data.size());
  if (data.size() > maxSize) {
    data.clear();
    if (tooLarge) *tooLarge = true;
    return false;
  }
  return file.error() == QFileDevice::NoError;
}

}  // namespace platform
