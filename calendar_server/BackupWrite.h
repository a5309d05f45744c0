#pragma once
// Writing the calendar's data files: the new content replaces the old file in one step,
// and while it is written the old file keeps a second name under the first free numbered
// backup name ("200405.kmf.1", "tasks.ktf.2", ...), which is removed again afterwards.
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
  // Keeps the backup for good instead of removing it; its name ("" when there was no old file).
  QString keep();
  ~BackupWrite() { finish(); }

  // The first n = 1, 2, 3, ... for which path & "." & n does not exist.
  static QString backupName(const QString& path);

 private:
  QString m_backup;
};

}  // namespace cycalendar
