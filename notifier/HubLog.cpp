#include "notifier/HubLog.h"

#include "platform/AtomicFile.h"

#include <QByteArray>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace hub {

void logLine(const QString& text) {
  std::fprintf(stderr, "cycalntf: %s\n", qPrintable(text));
  std::fflush(stderr);
  capLog(STDERR_FILENO, kLogLimit);
}

bool capLog(int fd, qint64 limit) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || qint64(st.st_size) < limit) return false;
  // The file's own name, for the copy of its newest lines beside it.
  char target[4096];
  const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
  const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
  if (n > 0) {
    const QString path = QFile::decodeName(QByteArray(target, int(n)));
    const qint64 keep = limit / 2;
    // The log is open for writing only: its end is read through its name.
    QByteArray tail;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.seek(qint64(st.st_size) - keep)) tail = file.read(keep);
    const qsizetype lineStart = tail.indexOf('\n');
    tail = lineStart >= 0 ? tail.mid(lineStart + 1) : QByteArray();
    platform::writeFileAtomic(path + QStringLiteral(".1"), tail);
  }
  if (::ftruncate(fd, 0) != 0) return false;
  if ((::fcntl(fd, F_GETFL) & O_APPEND) == 0) ::lseek(fd, 0, SEEK_SET);
  return true;
}

}  // namespace hub
