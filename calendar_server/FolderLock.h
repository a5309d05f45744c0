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
//
// While it waits for another program's lock, the program's windows keep answering and the
// user is told after a while (CalendarWait.h). A holder that keeps the lock past the limit
// (a program stopped in the middle of a save) is waited for at length once: until the lock
// is had again, the next waits give up after a short while.
#include "cycalendar/Collection.h"
#include "platform/MessageBox.h"

#include <QString>
#include <QStringList>

namespace cycalendar {

// A data file could not be read because another program kept the data folder's lock too
// long: nothing was read, and nothing may be taken as read (a later try may get through).
class FolderBusy : public CalendarError {
 public:
  FolderBusy();
};

class FolderLock {
 public:
  // Waits for the lock up to kWaitMs (kShortWaitMs after a wait that gave up); a holder of
  // the hub's write order keeps it alive while it waits. Asked for from inside the wait
  // host (CalendarWait.h), it is refused at once.
  // With wait false it only tries once (busy when another process holds it).
  explicit FolderLock(const QString& folder, bool wait = true);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // False when the lock could not be had (another process holds it too long, or the
  // folder cannot be opened): nothing may be read or written then.
  bool held() const { return m_held; }
  // Not held because another program kept the lock too long (or this process is waiting
  // for it already): the files are as they were, and a later try may get through.
  bool busy() const { return m_busy; }
  // A message (of the calendar's title) to show when the outermost lock is let go; with
  // once, not when this process has shown that text before. A notice that is no error
  // names its icon.
  static void tellAfterwards(const QString& folder, const QString& text, bool once = false,
                             platform::MsgIcon icon = platform::MbCritical);

  static constexpr int kWaitMs = 30000;
  static constexpr int kShortWaitMs = 2000;
  // A seam for tests: other limits than kWaitMs and kShortWaitMs (0, 0: those again).
  static void SetWaitLimits(int waitMs, int shortWaitMs);
  // The text for what could not be read or written because another program kept the lock.
  static QString BusyText();

 private:
  QString m_folder;
  bool m_held = false;
  bool m_busy = false;
};

}  // namespace cycalendar
