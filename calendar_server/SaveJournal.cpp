#include "calendar_server/SaveJournal.h"

#include "calendar_server/BackupWrite.h"
#include "calendar_server/FolderLock.h"
#include "calendar_server/StepHook.h"
#include "calendar_server/TaskFile.h"
#include "cycalendar/File.h"
#include "platform/AtomicFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>

namespace cycalendar {
namespace {

const QByteArray kStaging = ".speichern";
const QByteArray kJournal = "journal";
const QByteArray kJournalNew = "journal.neu";
const QByteArray kHeadV1 = "Orbelin-Speicherjournal 1";
const QByteArray kHeadV2 = "Orbelin-Speicherjournal 2";
const QByteArray kEnd = "Ende";

// An open descriptor, closed with the object.
class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  operator int() const { return m_fd; }
  bool valid() const { return m_fd >= 0; }

 private:
  int m_fd;
};

std::optional<struct stat> statAt(int dir, const QByteArray& name) {
  struct stat st {};
  if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return st;
}

// One of the calendar's data files: a month file ("0.kmf" for the series without end,
// "200405.kmf") or the task list. Nothing else may be named in a journal.
bool isDataName(const QByteArray& name) {
  if (name == "tasks.ktf") return true;
  if (!name.endsWith(".kmf")) return false;
  const QByteArray digits = name.chopped(4);
  if (digits == "0") return true;
  if (digits.size() < 5 || digits.size() > 6 || digits.startsWith('0')) return false;
  for (const char c : digits)
    if (c < '0' || c > '9') return false;
  return true;
}

enum class Read { Ok, Missing, NotRegular, TooLarge, Failed };

// Reads a file of the folder without following a link and without waiting for a FIFO.
Read readAt(int dir, const QByteArray& name, QByteArray& out, qint64 maxSize = -1) {
  const Descriptor fd(::openat(dir, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) return errno == ENOENT ? Read::Missing : errno == ELOOP ? Read::NotRegular : Read::Failed;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return Read::Failed;
  if (!S_ISREG(st.st_mode)) return Read::NotRegular;
  if (maxSize >= 0 && st.st_size > maxSize) return Read::TooLarge;
  out.resize(qsizetype(st.st_size));
  qsizetype done = 0;
  while (done < out.size()) {
    const ssize_t n = ::read(fd, out.data() + done, size_t(out.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  out.truncate(done);
  return done == qsizetype(st.st_size) ? Read::Ok : Read::Failed;
}

QByteArray checksum(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// A file the journal names; a journal of the first version gives no length (-1).
struct Entry {
  QByteArray name;
  qint64 length = -1;
  QByteArray sum;
};

// The entries of a complete journal; false when it is incomplete or not a journal.
bool parseJournal(const QByteArray& bytes, std::vector<Entry>& entries) {
  QList<QByteArray> lines = bytes.split('\n');
  if (lines.size() < 4 || !lines.back().isEmpty()) return false;
  lines.removeLast();
  const bool second = lines.front() == kHeadV2;
  if ((!second && lines.front() != kHeadV1) || lines.back() != kEnd) return false;
  for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
    Entry e;
    const QList<QByteArray> fields = lines[i].split('\t');
    e.name = fields.front();
    if (second) {
      bool ok = fields.size() == 3;
      e.length = ok ? fields[1].toLongLong(&ok) : -1;
      e.sum = fields.value(2);
      if (!ok || e.length < 0 || e.sum.size() != 64) return false;
    } else if (fields.size() != 1) {
      return false;
    }
    if (!isDataName(e.name)) return false;
    for (const Entry& other : entries)
      if (other.name == e.name) return false;
    entries.push_back(e);
  }
  return true;
}

QByteArray journalText(const std::vector<SaveJournal::Item>& items) {
  QByteArray text = kHeadV2 + '\n';
  for (const SaveJournal::Item& item : items)
    text += QFile::encodeName(QFileInfo(item.path).fileName()) + '\t' + QByteArray::number(item.bytes.size()) + '\t' +
            checksum(item.bytes) + '\n';
  return text + kEnd + '\n';
}

// A new file of a journal of the first version holds no checksum: it must read whole.
bool readsWhole(const QByteArray& name, const QByteArray& bytes) {
  if (name == "tasks.ktf") {
    std::vector<taskfile::Record> records;
    return taskfile::decode(bytes, records);
  }
  try {
    File month;
    month.fromBytes(bytes);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Removes the regular files of the staging folder and the folder itself; false when it
// holds anything else (which stays, and the folder with it).
bool clearStaging(int dir, int staging) {
  const int listed = ::dup(staging);
  DIR* d = listed >= 0 ? ::fdopendir(listed) : nullptr;
  if (!d) {
    if (listed >= 0) ::close(listed);
    return false;
  }
  ::rewinddir(d);
  bool onlyFiles = true;
  std::vector<QByteArray> names;
  while (const dirent* e = ::readdir(d)) {
    const QByteArray name(e->d_name);
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(d);
  for (const QByteArray& name : names) {
    const auto st = statAt(staging, name);
    if (st && S_ISREG(st->st_mode)) ::unlinkat(staging, name.constData(), 0);
    else if (st) onlyFiles = false;
  }
  return onlyFiles && ::unlinkat(dir, kStaging.constData(), AT_REMOVEDIR) == 0;
}

// Finishing a journal found in the staging folder, or refusing it.
class Recovering {
 public:
  Recovering(const QString& folder, int dir, SaveJournal::Recovery& result)
      : m_folder(folder), m_dir(dir), m_result(result) {}

  QString shown(const QByteArray& name) const {
    return m_folder + QLatin1Char('/') + QString::fromLatin1(kStaging) + QLatin1Char('/') + QFile::decodeName(name);
  }

  // The staging folder goes aside whole; the data files stay as they are.
  void refuse(const QString& why) {
    QString aside;
    for (int n = 1; n < 1000 && aside.isEmpty(); ++n) {
      const QByteArray name = kStaging + ".defekt." + QByteArray::number(n);
      if (!statAt(m_dir, name) && ::renameat(m_dir, kStaging.constData(), m_dir, name.constData()) == 0)
        aside = m_folder + QLatin1Char('/') + QFile::decodeName(name);
    }
    if (aside.isEmpty()) {
      block(why);
      return;
    }
    FolderLock::tellAfterwards(
        m_folder, QStringLiteral("Ein unterbrochenes Speichern des Kalenders wurde nicht übernommen: %1. Die "
                                 "Kalenderdateien bleiben, wie sie waren; was dieses Speichern enthielt, liegt "
                                 "unverändert in \"%2\".")
                      .arg(why, aside));
  }

  // A save that counts stays unfinished: nothing may be written meanwhile.
  void block(const QString& why) {
    m_result.blocked = true;
    FolderLock::tellAfterwards(
        m_folder, QStringLiteral("Ein unterbrochenes Speichern des Kalenders in \"%1\" konnte nicht abgeschlossen "
                                 "werden (%2). Bis es gelingt, werden keine Änderungen am Kalender gespeichert; sie "
                                 "bleiben im Programm erhalten.")
                      .arg(m_folder, why),
        true);
  }

  // Whether every file of the journal is there as it should be, or already in place;
  // `waiting` gets the names still to be moved. `why` tells what is wrong otherwise.
  bool verify(int staging, const std::vector<Entry>& entries, std::vector<QByteArray>& waiting, QString& why) {
    // A journal of the first version names no checksum: a new file missing from the
    // staging folder counts as moved in place only before the first one still there (they
    // were moved in the journal's order).
    bool stillStaged = false;
    for (const Entry& e : entries) {
      // Nothing is written through a link: it leads out of the data folder.
      const auto target = statAt(m_dir, e.name);
      if (target && S_ISLNK(target->st_mode)) {
        why = QStringLiteral("\"%1/%2\" ist eine Verknüpfung auf eine andere Stelle").arg(m_folder, QFile::decodeName(e.name));
        return false;
      }
      if (target && !S_ISREG(target->st_mode)) {
        why = QStringLiteral("\"%1/%2\" ist keine gewöhnliche Datei").arg(m_folder, QFile::decodeName(e.name));
        return false;
      }
      QByteArray bytes;
      const Read read = readAt(staging, e.name, bytes);
      if (read == Read::NotRegular) {
        why = QStringLiteral("\"%1\" ist keine gewöhnliche Datei").arg(shown(e.name));
        return false;
      }
      if (read == Read::Missing && (e.length < 0 ? !stillStaged : inPlace(e))) continue;  // moved before
      stillStaged = true;
      const bool whole = read == Read::Ok && (e.length < 0 ? readsWhole(e.name, bytes)
                                                           : bytes.size() == e.length && checksum(bytes) == e.sum);
      if (!whole) {
        why = QStringLiteral("die neue Fassung \"%1\" fehlt oder ist unvollständig").arg(shown(e.name));
        return false;
      }
      waiting.push_back(e.name);
    }
    return true;
  }

 private:
  bool inPlace(const Entry& e) const {
    QByteArray bytes;
    return readAt(m_dir, e.name, bytes) == Read::Ok && bytes.size() == e.length && checksum(bytes) == e.sum;
  }

  QString m_folder;
  int m_dir;
  SaveJournal::Recovery& m_result;
};

// Puts the new content of a data file in its place: the staged file takes the name. A link
// or anything else but a file under that name stays as it is (nothing is written).
bool putInPlace(int dir, int staging, const QByteArray& name) {
  const auto target = statAt(dir, name);
  if (target && !S_ISREG(target->st_mode)) {
    errno = ELOOP;
    return false;
  }
  return ::renameat(staging, name.constData(), dir, name.constData()) == 0;
}

QStringList namesOf(const std::vector<Entry>& entries) {
  QStringList names;
  for (const Entry& e : entries) names << QFile::decodeName(e.name);
  return names;
}

}  // namespace

SaveJournal::SaveJournal(const QString& folder) : m_folder(folder) {}

SaveJournal::Recovery SaveJournal::recover(const QString& folder) {
  Recovery result;
  const Descriptor dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const auto found = dir.valid() ? statAt(dir, kStaging) : std::nullopt;
  if (!found) return result;
  Recovering r(folder, dir, result);
  const QString stagingName = folder + QLatin1Char('/') + QString::fromLatin1(kStaging);
  if (!S_ISDIR(found->st_mode)) {
    r.refuse(QStringLiteral("\"%1\" ist kein Ordner").arg(stagingName));
    return result;
  }
  const Descriptor staging(::openat(dir, kStaging.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  QByteArray text;
  const Read read = staging.valid() ? readAt(staging, kJournal, text, kMaxJournalBytes) : Read::Failed;
  if (read == Read::Missing) {
    // A save that never counted: its new files go, the old files stay.
    if (!clearStaging(dir, staging)) r.refuse(QStringLiteral("\"%1\" enthält anderes als Dateien").arg(stagingName));
    return result;
  }
  if (read == Read::Failed) {
    r.block(QString::fromLocal8Bit(std::strerror(errno)));
    return result;
  }
  std::vector<Entry> entries;
  QString why = QStringLiteral("das Speicherjournal \"%1\" ist beschädigt").arg(r.shown(kJournal));
  if (read == Read::NotRegular) why = QStringLiteral("\"%1\" ist keine gewöhnliche Datei").arg(r.shown(kJournal));
  if (read == Read::TooLarge) why = QStringLiteral("das Speicherjournal \"%1\" ist zu groß").arg(r.shown(kJournal));
  std::vector<QByteArray> waiting;
  if (read != Read::Ok || !parseJournal(text, entries) || !r.verify(staging, entries, waiting, why)) {
    r.refuse(why);
    return result;
  }
  for (const QByteArray& name : waiting) {
    if (!putInPlace(dir, staging, name)) {
      r.block(QString::fromLocal8Bit(std::strerror(errno)));
      return result;
    }
  }
  ::fsync(dir);
  ::unlinkat(staging, kJournal.constData(), 0);
  result.replaced = namesOf(entries);
  if (!clearStaging(dir, staging)) r.refuse(QStringLiteral("\"%1\" enthält anderes als Dateien").arg(stagingName));
  return result;
}

SaveJournal::Outcome SaveJournal::commit(std::vector<Item>& items, const std::function<bool()>& mayWrite) {
  const auto failAll = [&items] {
    for (Item& item : items) item.failed = true;
    return Outcome::Failed;
  };
  const Descriptor dir(::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid() || (::mkdirat(dir, kStaging.constData(), 0700) != 0 && errno != EEXIST)) return failAll();
  // recover() has set aside anything else under that name.
  const Descriptor staging(::openat(dir, kStaging.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!staging.valid()) return failAll();
  const QString stagingPath = m_folder + QLatin1Char('/') + QString::fromLatin1(kStaging) + QLatin1Char('/');
  // The new files, complete and flushed, beside the data.
  bool staged = true;
  int written = 0;
  for (Item& item : items) {
    const QString name = QFileInfo(item.path).fileName();
    // A link or anything else but a file under the name is never written through.
    const auto target = statAt(dir, QFile::encodeName(name));
    try {
      item.failed = (target && !S_ISREG(target->st_mode)) ||
                    !platform::writeNewFileAt(staging, QFile::encodeName(name), stagingPath + name, item.bytes);
    } catch (const std::exception&) {
      item.failed = true;
    }
    if (!item.failed && ++written == 1) passStep(QStringLiteral("staged"));
    staged = staged && !item.failed;
  }
  if (!staged || !mayWrite()) {
    // A process whose write order was taken meanwhile writes nothing: the others may
    // have written since.
    clearStaging(dir, staging);
    return staged ? Outcome::OrderLost : Outcome::Failed;
  }
  // Old files kept for good are linked before the save counts: a save finished by the
  // next process keeps them as well.
  for (Item& item : items)
    if (item.keepOld) item.kept = BackupWrite::keepAside(item.path);
  bool counted = false;
  try {
    counted = platform::writeNewFileAt(staging, kJournalNew, stagingPath + QString::fromLatin1(kJournal),
                                       journalText(items)) &&
              ::renameat(staging, kJournalNew.constData(), staging, kJournal.constData()) == 0;
  } catch (const std::exception&) {
    counted = false;
  }
  if (!counted) {
    clearStaging(dir, staging);
    return failAll();
  }
  ::fsync(staging);
  passStep(QStringLiteral("counted"));
  // From here on the save counts; what a failure leaves undone, recover() finishes.
  for (const Item& item : items)
    if (!putInPlace(dir, staging, QFile::encodeName(QFileInfo(item.path).fileName())))
      return failAll();
  ::fsync(dir);
  ::unlinkat(staging, kJournal.constData(), 0);
  clearStaging(dir, staging);
  return Outcome::Saved;
}

}  // namespace cycalendar
