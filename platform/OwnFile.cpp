/*
 * Reads, writes and removes regular files without following a link at the last part of the path.
 * Reading opens first and then checks the descriptor, so the file checked is the file read.
 * Writing goes to a new temporary file in the same folder, which is flushed and then renamed over
 * the target, so readers find either the old content or the new. errno carries the cause between
 * the helpers, which makes the order of calls matter.
 */
#include "platform/OwnFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "platform/AtomicFile.h"

namespace platform {
namespace {

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// Closes the descriptor with the object.
class Fd {
 public:
  explicit Fd(int fd) : m_fd(fd) {}
  ~Fd() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  operator int() const { return m_fd; }
  // Hands the descriptor to the caller; the destructor then closes nothing.
  int release() { return std::exchange(m_fd, -1); }

 private:
  int m_fd;
};

// Repeats write(), which may take only a part. On false, errno tells the cause.
bool writeAll(int fd, const QByteArray& data) {
  for (qsizetype done = 0; done < data.size();) {
    const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, so one is set for reason() to report.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += n;
  }
  return true;
}

// Must run before any other call that may change errno.
QString reason() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A new file of the folder, made anew under a temporary name; its full path, or "".
QString makeTemporary(const QString& path, int& fd) {
  const QFileInfo info(path);
  // O_EXCL refuses a name that exists, so no file is reused; only such a clash is tried again,
  // with new random letters.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString candidate = info.dir().filePath(temporaryName(info.fileName()));
    fd = ::open(encoded(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return candidate;
    if (errno != EEXIST) return QString();
  }
  return QString();
}

}  // namespace

OwnFileState ownFileState(const QString& path) {
  struct stat st {};
  if (::lstat(encoded(path).constData(), &st) != 0) return OwnFileState::Missing;
  if (S_ISLNK(st.st_mode)) return OwnFileState::Link;
  return S_ISREG(st.st_mode) ? OwnFileState::Regular : OwnFileState::Other;
}

int openOwnFile(const QString& path, int flags, int mode) {
  // O_NONBLOCK keeps the open from hanging on a named pipe without a partner; the check below then
  // turns the pipe away. The caller's flags, such as O_CREAT, are added to these.
  Fd fd(::open(encoded(path).constData(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, mode));
  if (fd < 0) {
    // A link at path: on Linux ELOOP; a link that O_CREAT|O_EXCL found answers EEXIST.
    if (errno == EEXIST && ownFileState(path) == OwnFileState::Link) errno = ELOOP;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) return -1;
  if (!S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return -1;
  }
  return fd.release();
}

// data is filled only for OwnRead::Read and empty for the other results. The size is checked
// before reading and again while reading, as the file may grow in between.
OwnRead readOwnFile(const QString& path, QByteArray& data, qint64 maxSize) {
  data.clear();
  Fd fd(::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return OwnRead::Missing;
    return errno == ELOOP ? OwnRead::Link : OwnRead::Failed;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) return OwnRead::Failed;
  if (!S_ISREG(st.st_mode)) return OwnRead::NotRegular;
  if (st.st_size > maxSize) return OwnRead::TooLarge;
  // One byte more than the limit shows a file that grew meanwhile.
  data.resize(qsizetype(st.st_size) + 1);
  qsizetype done = 0;
  for (;;) {
    // A file of 10 bytes gets a buffer of 11: the first read brings 10 and the next brings 0, the
    // end. Had it grown, the full buffer would become 11 * 2 + 64 = 86 bytes, but at most maxSize
    // + 1; filling that last byte means too large.
    if (done == data.size()) {
      if (done > maxSize) break;
      data.resize(qsizetype(std::min<qint64>(maxSize + 1, qint64(done) * 2 + 64)));
    }
    const ssize_t n = ::read(fd, data.data() + done, size_t(data.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      data.clear();
      return OwnRead::Failed;
    }
    if (n == 0) break;
    done += n;
  }
  if (done > maxSize) {
    data.clear();
    return OwnRead::TooLarge;
  }
  data.truncate(done);
  return OwnRead::Read;
}

// The refusals come before anything is created, so a link or a special file at the path stays as
// it is. error is optional and is set only on failure.
OwnWrite writeOwnFile(const QString& path, const QByteArray& data, QString* error) {
  const auto fail = [&](OwnWrite outcome, const QString& why) {
    if (error)
      *error = QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: %2")
                   .arg(QDir::toNativeSeparators(path), why);
    return outcome;
  };
  struct stat old {};
  const bool exists = ::lstat(encoded(path).constData(), &old) == 0;
  if (exists && S_ISLNK(old.st_mode)) return fail(OwnWrite::Link, QStringLiteral("Sie ist eine Verknüpfung."));
  if (exists && !S_ISREG(old.st_mode))
    return fail(OwnWrite::NotRegular, QStringLiteral("Sie ist keine gewöhnliche Datei."));
  if (writeCheckFails(path)) return fail(OwnWrite::Failed, QStringLiteral("Auf dem Datenträger ist kein Platz."));
  int raw = -1;
  const QString temporary = makeTemporary(path, raw);
  if (temporary.isEmpty()) return fail(OwnWrite::Failed, reason());
  Fd fd(raw);
  // The new file takes over the old one's permission bits, which the rename would otherwise
  // replace by the defaults of a new file.
  bool ok = writeAll(fd, data) && (!exists || ::fchmod(fd, old.st_mode & 07777) == 0);
  // A file system that cannot flush at all (EINVAL) keeps what was written all the same.
  if (ok && ::fsync(fd) != 0 && errno != EINVAL) ok = false;
  // Kept now, because the close() that follows may change errno.
  const QString why = ok ? QString() : reason();
  if (::close(fd.release()) != 0 && errno != EINTR && ok) return fail(OwnWrite::Failed, reason());
  // The rename replaces the name itself: a link put there meanwhile is replaced, never
  // written through.
  if (ok && ::rename(encoded(temporary).constData(), encoded(path).constData()) == 0) return OwnWrite::Written;
  const QString renameWhy = ok ? reason() : why;
  ::unlink(encoded(temporary).constData());
  return fail(OwnWrite::Failed, renameWhy);
}

// A missing file counts as removed, also when it vanishes between the check and unlink(). Links,
// folders and other kinds are left in place.
bool removeOwnFile(const QString& path) {
  switch (ownFileState(path)) {
    case OwnFileState::Missing:
      return true;
    case OwnFileState::Regular:
      return ::unlink(encoded(path).constData()) == 0 || errno == ENOENT;
    default:
      return false;
  }
}

// Has to match the pattern in isTemporaryName(). The leading dot hides the file in usual listings.
QString temporaryName(const QString& fileName) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QString random(8, u'0');
  // There are 26 + 26 + 10 = 62 letters; bounded(62) gives 0 to 61 and so never picks the closing
  // zero of the array.
  for (QChar& c : random) c = QLatin1Char(kLetters[QRandomGenerator::system()->bounded(62)]);
  return QStringLiteral(".~") + fileName + QStringLiteral(".orbelin-") + random + QStringLiteral(".neu");
}

// The inverse of temporaryName(): gives back the name it was made from, and leaves fileName
// untouched when the name does not match.
bool isTemporaryName(const QString& name, QString* fileName) {
  static const QRegularExpression pattern(QStringLiteral("^\\.~(.+)\\.orbelin-[A-Za-z0-9]{8}\\.neu$"));
  const QRegularExpressionMatch match = pattern.match(name);
  if (match.hasMatch() && fileName) *fileName = match.captured(1);
  return match.hasMatch();
}

}  // namespace platform
