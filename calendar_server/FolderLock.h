#pragma once
// One process at a time reads or replaces the data files of a calendar folder. Every load
// of a month or the task list, every write, and finishing a save that a crash interrupted
// happen while the process holds this lock on the data folder (a flock on the folder
// itself), so no reader ever sees half of a save that spans files, and a save finds the
// staging folder ".speichern" only when its writer has gone: the system drops the lock
// of a process that died.
//
// Held for the life of the object; nested objects of one process on one folder share the
// lock. While it is held nothing is shown and no other process is waited for: messages
// asked for meanwhile (tellAfterwards) are shown once the outermost object let the lock go.
#include <QString>
#include <QStringList>

namespace cycalendar {

class FolderLock {
 public:
  // Waits for the lock up to kWaitMs; a holder of the hub's write order keeps it alive
  // while it waits.
  explicit FolderLock(const QString& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // False when the lock could not be had (another process holds it too long, or the
  // folder cannot be opened): nothing may be read or written then.
  bool held() const { return m_held; }
  // A message (of the calendar's title) to show when the outermost lock is let go; with
  // once, not when this process has shown that text before.
  static void tellAfterwards(const QString& folder, const QString& text, bool once = false);

  static constexpr int kWaitMs = 30000;

 private:
  QString m_folder;
  bool m_held = false;
};

}  // namespace cycalendar
