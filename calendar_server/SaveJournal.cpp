#include "calendar_server/SaveJournal.h"

#include "calendar_server/BackupWrite.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>

namespace cycalendar {
namespace {

const QString kStagingFolder = QStringLiteral(".speichern");
const QString kJournalName = QStringLiteral("journal");
const QByteArray kJournalHead = "Orbelin-Speicherjournal 1";
const QByteArray kJournalEnd = "Ende";

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

bool isFolder(const QString& path) {
  struct stat st {};
  return ::lstat(encoded(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const QString& path) {
  struct stat st {};
  return ::lstat(encoded(path).constData(), &st) == 0;
}

// Flushes a folder's entries (the renames in it) to disk.
void syncFolder(const QString& folder) {
  const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // a folder that cannot be flushed still holds the renames for every reader
  ::close(fd);
}

// A name the journal may hold: a file directly in the data folder.
bool isPlainName(const QString& name) {
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.startsWith(QLatin1Char('.'));
}

// The names a complete journal lists; false when the file is missing, incomplete or not a
// journal.
bool readJournal(const QString& path, QStringList& names) {
  QByteArray bytes;
  if (!platform::readFile(path, bytes)) return false;
  QList<QByteArray> lines = bytes.split('\n');
  if (lines.size() < 3 || lines.front() != kJournalHead || !lines.back().isEmpty()) return false;
  lines.removeLast();
  if (lines.back() != kJournalEnd) return false;
  for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
    const QString name = QFile::decodeName(lines[i]);
    if (!isPlainName(name)) return false;
    names << name;
  }
  return true;
}

QByteArray journalText(const std::vector<SaveJournal::Item>& items) {
  QByteArray text = kJournalHead + '\n';
  for (const SaveJournal::Item& item : items) text += encoded(QFileInfo(item.path).fileName()) + '\n';
  return text + kJournalEnd + '\n';
}

// Everything in the staging folder but a journal goes, and the folder with it when empty.
void clearStaging(const QString& staging, bool keepJournal) {
  QDir dir(staging);
  for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    if (keepJournal && name == kJournalName) continue;
    ::unlink(encoded(dir.filePath(name)).constData());
  }
  ::rmdir(encoded(staging).constData());
}

// Moves every staged file named in the journal over its data file; one already moved is
// passed over. False when a rename failed (the journal then stays for the next try).
bool replaceAll(const QString& folder, const QString& staging, const QStringList& names) {
  for (const QString& name : names) {
    const QString staged = staging + QLatin1Char('/') + name;
    if (!exists(staged)) continue;
    if (::rename(encoded(staged).constData(), encoded(folder + QLatin1Char('/') + name).constData()) != 0)
      return false;
  }
  syncFolder(folder);
  return true;
}

}  // namespace

SaveJournal::SaveJournal(const QString& folder) : m_folder(folder) {}

bool SaveJournal::recover(const QString& folder) {
  const QString staging = folder + QLatin1Char('/') + kStagingFolder;
  if (!isFolder(staging)) return true;
  const QString journal = staging + QLatin1Char('/') + kJournalName;
  QStringList names;
  if (readJournal(journal, names)) {
    if (!replaceAll(folder, staging, names)) return false;
    ::unlink(encoded(journal).constData());
  }
  clearStaging(staging, false);
  return true;
}

bool SaveJournal::commit(std::vector<Item>& items) {
  const auto failAll = [&items] {
    for (Item& item : items) item.failed = true;
    return false;
  };
  // An earlier save that counts but is not finished comes first; its staged files are
  // not overwritten while it cannot be finished.
  if (!recover(m_folder)) return failAll();
  const QString staging = m_folder + QLatin1Char('/') + kStagingFolder;
  const QString journal = staging + QLatin1Char('/') + kJournalName;
  // The new files, complete and flushed, beside the data.
  bool staged = true;
  QStringList names;
  for (Item& item : items) {
    const QString name = QFileInfo(item.path).fileName();
    names << name;
    try {
      item.failed = !platform::writeFileAtomic(staging + QLatin1Char('/') + name, item.bytes);
    } catch (const std::exception&) {
      item.failed = true;
    }
    staged = staged && !item.failed;
  }
  if (!staged) {
    clearStaging(staging, false);
    return false;
  }
  // Old files kept for good are linked before the save counts: a save finished by the
  // next process keeps them as well.
  for (Item& item : items)
    if (item.keepOld) item.kept = BackupWrite::keepAside(item.path);
  bool journalWritten = false;
  try {
    journalWritten = platform::writeFileAtomic(journal, journalText(items));
  } catch (const std::exception&) {
    journalWritten = false;
  }
  if (!journalWritten) {
    clearStaging(staging, false);
    return failAll();
  }
  syncFolder(staging);
  // From here on the save counts; what a failure leaves undone, recover() finishes.
  if (!replaceAll(m_folder, staging, names)) return failAll();
  ::unlink(encoded(journal).constData());
  clearStaging(staging, false);
  return true;
}

}  // namespace cycalendar
