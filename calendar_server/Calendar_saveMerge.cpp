// Another writer may change a data file without this process hearing of it: a program on
// the same data folder with a notifier of its own (the same home on two machines, each
// with its own runtime folder), or an event this process missed. So before a month or the
// task list is written, under the data folder's lock, the file is compared with what this
// process last read or wrote of it (identity, length and time of its last change); when it
// changed, it is read again and this process's own changes are put on top of it, as a
// catch-up does, and only then written.
#include "calendar_server/FollowRenumbered.h"
#include "calendar_server/FolderLock.h"
#include "calendar_server/ForeignFile.h"
#include "calendar_server/TaskReminder.h"
#include "calendar_server/modCalendar.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/File.h"
#include "notifier/HubProtocol.h"
#include "platform/MessageBox.h"
#include "platform/OwnFile.h"

#include <QFile>

#include <sys/stat.h>

namespace cycalendar {
namespace {

// The file as it is now: "" when there is none.
QString stampOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return QString();
  return QStringLiteral("%1:%2:%3:%4.%5")
      .arg(quint64(st.st_dev))
      .arg(quint64(st.st_ino))
      .arg(qint64(st.st_size))
      .arg(qint64(st.st_mtim.tv_sec))
      .arg(qint64(st.st_mtim.tv_nsec));
}

// The file in the data folder that names the notifier of the program that wrote last.
QString notifierFile(const QString& folder) { return folder + QStringLiteral("/.notifier"); }

void tellForeignNotifierFile(const QString& folder, platform::OwnRead found) {
  tellForeignFile(folder, notifierFile(folder), found, QStringLiteral("Die Datei"),
                  QStringLiteral("Ein anderes Programm, das denselben Kalender ohne Abgleich mit diesem verwendet, wird "
                                 "daran nicht erkannt; seine Änderungen werden beim Speichern dennoch übernommen."));
}

}  // namespace

void Calendar::NoteFileStamp(const QString& path) { m_FileStamps.insert(path, stampOf(path)); }

bool Calendar::ChangedOnDisk(const QString& path) const {
  const auto known = m_FileStamps.constFind(path);
  // Never read nor written here: changed when it is there now.
  if (known == m_FileStamps.constEnd()) return !stampOf(path).isEmpty();
  return *known != stampOf(path);
}

bool Calendar::NotifierOfOthers() {
  // Read once per process and written when it names another one: of two programs that
  // cannot hear each other, each finds the other's address there after the other saved.
  // Anything else under its name (a link, a huge file) is left alone: the notice is lost.
  m_NotifierChecked = true;
  const QString path = notifierFile(m_Path);
  const QByteArray ours = hub::socketPath().toUtf8();
  QByteArray named;
  const platform::OwnRead read = platform::readOwnFile(path, named, kMaxNotifierFileBytes);
  if (isForeign(read)) {
    tellForeignNotifierFile(m_Path, read);
    return m_OthersNotifier;
  }
  if (!named.isEmpty() && named != ours) m_OthersNotifier = true;
  if (named == ours) return m_OthersNotifier;
  // A failure only costs the notice.
  const platform::OwnWrite written = platform::writeOwnFile(path, ours);
  if (isForeign(written))
    tellForeignNotifierFile(m_Path, written == platform::OwnWrite::Link ? platform::OwnRead::Link
                                                                        : platform::OwnRead::NotRegular);
  return m_OthersNotifier;
}

AppointmentPtr Calendar::TaskReminderWrittenUnheard(Long monthNumber, Long id, Long taskID) {
  // Only a month held here (one loaded now is as its file is).
  const FilePtr file = GetFileByNumber(monthNumber, false, true);
  if (!file || file->LoadFailed() || !ChangedOnDisk(file->FilePath())) return nullptr;
  std::vector<std::pair<FilePtr, File::CatchUpResult>> done(1);
  if (!file->TakeBeforeWrite(done.front().second)) return nullptr;
  traceCalendar(QStringLiteral("calendar takes a month for a task's reminder"), traceMonth(*file));
  done.front().first = file;
  followRenumbered(*this, done);
  return findTaskReminder(*file, id, taskID);
}

void Calendar::TakeChangesOnDisk(const std::vector<FilePtr>& months, bool tasks) {
  std::vector<FilePtr> changedMonths;
  for (const FilePtr& file : months)
    if (file->WantsSave() && !file->LoadFailed() && ChangedOnDisk(file->FilePath())) changedMonths.push_back(file);
  const auto tasksChanged = [&] { return tasks && m_TaskList && TasksWantSave() && ChangedOnDisk(m_TaskFilePath); };
  bool changed = !changedMonths.empty() || tasksChanged();
  // A file changed by a program that cannot hear this one (its notifier is named in the data
  // folder) may hold an entry of its own under the number of a new one of this process's.
  // Without such a program the writer heard of every change this process told (it wrote
  // before this process took its save in): an own new entry there is that very one, as it
  // was told, and stays one.
  const bool othersNotifier = changed || !m_NotifierChecked ? NotifierOfOthers() : m_OthersNotifier;
  std::vector<std::pair<FilePtr, File::CatchUpResult>> done;
  for (const FilePtr& file : changedMonths) {
    File::CatchUpResult result;
    // What the others told and did not write yet stays: they hold it under its number.
    if (!file->TakeBeforeWrite(result, !othersNotifier)) continue;  // unreadable: written as it is held
    traceCalendar(QStringLiteral("calendar save takes a file changed elsewhere"), traceMonth(*file));
    done.emplace_back(file, std::move(result));
  }
  // (Their links are resolved again when next asked for: that may load other months,
  // which waits for the others, and they cannot answer while this process holds the lock.)
  followRenumbered(*this, done);
  if (tasksChanged()) {  // (a reminder renumbered above changes its task)
    changed = true;
    QSet<Long> inFile;
    if (MergeTasksWithFile(inFile, !othersNotifier, true))
      traceCalendar(QStringLiteral("calendar save takes a task file changed elsewhere"), TraceTasks());
  }
  if (changed && othersNotifier && !m_UnheardTold) {
    m_UnheardTold = true;
    FolderLock::tellAfterwards(
        m_Path,
        QStringLiteral("Ein anderes Programm verwendet denselben Kalender ohne Abgleich mit diesem Programm (\"%1\"). "
                       "Seine Änderungen werden beim Speichern übernommen, erscheinen hier aber erst danach; "
                       "Ihre eigenen Änderungen bleiben erhalten.")
            .arg(m_Path),
        false, platform::MbInformation);
  }
}

}  // namespace cycalendar
