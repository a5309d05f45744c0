#pragma once
// Writing the calendar's data files: the new content replaces the old file in one step,
// and while it is written the old file keeps a second name under the first free numbered
// backup name ("200405.kmf.1", "tasks.ktf.2", ...), which is removed again afterwards.
// What interrupted saves of the same file left behind is cleared after a successful one
// (the newest earlier version stays as its one backup) and when the file was read whole
// (nothing stays); files kept aside stay for good. Only the program's own names are
// cleared: numbered backups and temporary files named as no user names a file
// (platform/OwnFile.h); a user's copy beside the file stays, whatever its name. A data file that is a symbolic link is
// written where the link leads (the link stays), and its backups lie beside that file.
#include <QByteArray>
#include <QString>

namespace cycalendar {

class BackupWrite {
 public:
  // Makes the backup of path (when the file exists) and writes bytes. False when the backup
  // could not be made or the write failed; the old file is then as it was.
  bool write(const QString& path, const QByteArray& bytes);
  // Removes the backup after everything that followed the write is done.
  void finish();
  // Keeps the old file for good under the first free name path & ".defekt." & n instead
  // of removing it; that name ("" when there was no old file or it could not be kept).
  QString keep();
  ~BackupWrite() { finish(); }

  // Keeps the file as it is now for good under the first free name path & ".defekt." & n
  // (a second name, or a copy); that name, "" when there is no file or it failed.
  static QString keepAside(const QString& path);

  // The first n = 1, 2, 3, ... for which path & "." & n does not exist.
  static QString backupName(const QString& path);
  // Removes the numbered backups and stale temporary files of path that interrupted saves
  // left; with keepNewest, except the newest backup that holds an earlier version than path
  // itself. `inUse` (a backup being written right now) is not touched.
  static void removeLeftovers(const QString& path, const QString& inUse = QString(), bool keepNewest = true);
  // Removes the temporary files that one-file saves of the data folder's months and task
  // list left when they were cut off before their rename, whatever their age, and those of
  // its other files once they are a minute old. Only under the data folder's lock: no save
  // of a month or the task list runs then. Temporary files of older versions (the file's
  // name and six letters, "202610.kmf.knjnoM") cannot be told from a user's copy and stay.
  static void removeTemporaries(const QString& folder);

 private:
  QString m_backup;
  QString m_path;
};

}  // namespace cycalendar
