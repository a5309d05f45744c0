// What the program could not write when it ended (another program kept the data folder's
// files past the wait) is not dropped: its own changes go into a copy in the data folder
// (KeptCopy.h), each as the program last knew the entry and as it left it. The next start
// takes the copies in, in the order they were made, change by change (Calendar_recoveryTake
// .cpp): a change replaces what the files hold only while they still hold what this program
// last knew; where another program changed or removed the entry since, its change stays
// and the user is told. A copy goes once what was taken of it is written; one that could
// not be read whole stays, set aside, and is named to the user.
#include "calendar_server/KeptCopy.h"
#include "calendar_server/NotifierHub.h"
#include "calendar_server/TaskReminder.h"
#include "calendar_server/modCalendar.h"
#include "cycalendar/AppointmentReal.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/File.h"
#include "cycalendar/Task.h"
#include "platform/MessageBox.h"

#include <QDateTime>

#include <unistd.h>

#include <map>

namespace cycalendar {
namespace {

// The task whose reminder the appointment is (0: none).
Long reminderTaskOf(const Appointment& a) {
  for (Long i = 1; i <= a.TagsCount(); ++i)
    if (a.TagName(i) == kTaskReminderTagName && a.TagType(i) == kTaskReminderTagType) return a.TagData(i).toInt();
  return 0;
}

// An appointment's item, waiting for the change it belongs to.
struct ApmItem {
  AppointmentPtr object;  // the entry as it is here (none for a removal)
  keptcopy::Item item;
  Long task = 0;          // the task whose reminder it is
  bool placed = false;
};

}  // namespace

void Calendar::NoteOwnTaskRemoval(Long id, std::shared_ptr<const hub::TaskFields> known,
                                  std::shared_ptr<const hub::TaskFields> onDisk) {
  m_RemovedTasks.insert(id, RemovedTask{std::move(known), std::move(onDisk), nullptr});
}

void Calendar::NoteTaskCompletedAs(Long id, const AppointmentPtr& appointment) {
  if (m_RemovedTasks.contains(id)) m_RemovedTasks[id].completedAs = appointment;
}

std::vector<keptcopy::Change> Calendar::OwnChangesToKeep() {
  using keptcopy::Item;
  std::vector<ApmItem> apms;
  // The entries known before a move: the removal that the move began is part of it.
  QSet<const hub::AppointmentFields*> moved;
  const auto live = [&](const AppointmentPtr& entry, bool ownAdd) {
    auto& real = static_cast<AppointmentReal&>(*entry);
    ApmItem a{entry, {}, reminderTaskOf(real)};
    a.item.apmKept = keptcopy::fieldsOf(real);
    if (real.Known()) {
      a.item.apmBase = *real.Known();
      if (real.KnownOnDisk()) a.item.apmOnDisk = *real.KnownOnDisk();
      moved.insert(real.Known().get());
    } else if (!ownAdd) {
      return;  // written already (told later), or known to no file
    }
    apms.push_back(std::move(a));
  };
  for (const FilePtr& file : m_LoadedFiles) {
    if (file->LoadFailed()) continue;
    for (const AppointmentPtr& entry : file->Appointments()->ConvertToCollection())
      if (entry->AppointmentType() == 1 && file->HoldsOwnChange(*entry)) live(entry, file->IsOwnAdd(entry->OutsideID()));
  }
  for (const AppointmentPtr& a : m_PendingWrites) live(a, true);
  for (const FilePtr& file : m_LoadedFiles) {
    if (file->LoadFailed()) continue;
    for (const AppointmentPtr& r : file->OwnRemovals()) {
      if (r->AppointmentType() != 1 || r->File() != file->FileLong()) continue;  // links go with it
      const auto& known = static_cast<AppointmentReal&>(*r).Known();
      if (!known || moved.contains(known.get())) continue;  // new here, or moved
      ApmItem a{nullptr, {}, reminderTaskOf(*r)};
      a.item.apmBase = *known;
      if (const auto& onDisk = static_cast<AppointmentReal&>(*r).KnownOnDisk()) a.item.apmOnDisk = *onDisk;
      apms.push_back(std::move(a));
    }
  }

  std::vector<keptcopy::Change> changes;
  // A task's change takes its reminder's and, completed, its appointment's with it.
  const auto withTask = [&](Item task, Long id, const AppointmentPtr& completedAs) {
    keptcopy::Change change;
    change.items.push_back(std::move(task));
    for (ApmItem& a : apms) {
      if (a.placed || !((a.task != 0 && a.task == id) || (completedAs && a.object == completedAs))) continue;
      change.items.push_back(a.item);
      a.placed = true;
    }
    changes.push_back(std::move(change));
  };
  if (m_TaskList) {
    for (const TaskPtr& t : *m_TaskList) {
      if (!OwnTask(*t)) continue;
      Item item;
      item.taskKept = NotifierHub::fieldsOf(*t);
      if (!m_OwnTaskAdds.contains(t->ID())) {
        if (!t->Known()) continue;
        item.taskBase = *t->Known();
        if (t->KnownOnDisk()) item.taskOnDisk = *t->KnownOnDisk();
      }
      withTask(std::move(item), t->ID(), nullptr);
    }
    for (const TaskPtr& r : m_OwnTaskRemovals) {
      const RemovedTask removed = m_RemovedTasks.value(r->ID());
      if (!removed.known) continue;  // new here: nothing of it in the file
      Item item;
      item.taskBase = *removed.known;
      if (removed.onDisk) item.taskOnDisk = *removed.onDisk;
      withTask(std::move(item), r->ID(), removed.completedAs);
    }
  }
  for (const ApmItem& a : apms) {
    if (a.placed) continue;
    keptcopy::Change change;
    change.items.push_back(a.item);
    changes.push_back(std::move(change));
  }
  return changes;
}

bool Calendar::KeepUnwrittenAtEnd(bool remindersWritten) {
  if (m_Path.isEmpty()) return true;
  std::vector<keptcopy::Change> changes;
  bool remindersSafe = remindersWritten;
  try {
    changes = OwnChangesToKeep();
    // The postponed reminders the file did not take: those it was written without, and when
    // it could not be written, this program's own changes of it while another program keeps
    // the files (a file that fails by itself tells so in its own message).
    if (remindersWritten || !FilesFree()) {
      std::vector<keptcopy::Change> reminders = OwnReminderChangesToKeep(remindersWritten);
      remindersSafe = remindersSafe || reminders.empty();  // none of its own left unwritten
      for (keptcopy::Change& c : reminders) changes.push_back(std::move(c));
    }
  } catch (const std::exception& e) {
    traceCalendar(QStringLiteral("calendar could not gather what to keep"), QString::fromUtf8(e.what()));
  }
  // Nothing of this program's own is left unwritten: nothing to keep, nothing to say.
  if (changes.empty()) return remindersSafe;
  int appointments = 0, tasks = 0, reminders = 0;
  bool remindersKept = false;
  for (const keptcopy::Change& c : changes) {
    remindersKept = remindersKept || c.isReminder();
    ++(c.isReminder() ? reminders : c.isTask() ? tasks : appointments);
  }
  const QString count = keptcopy::countText(appointments, tasks, reminders);
  QString path, error;
  const bool kept = keptcopy::write(m_Path, keptcopy::encode(changes, QDateTime::currentMSecsSinceEpoch(), ::getpid()),
                                    &path, &error);
  if (kept) {
    DropTakenRecoveryCopies();  // what they held is in the new copy
    platform::messageBox(QStringLiteral("Der Kalender konnte beim Beenden nicht gespeichert werden, weil ein anderes "
                                        "Programm ihn belegt hielt. Ihre Änderungen (%1) sind in \"%2\" aufbewahrt "
                                        "und werden beim nächsten Start übernommen.")
                             .arg(count, path),
                         kMessageTitle, platform::MbOk, platform::MbInformation);
    return remindersSafe || remindersKept;
  }
  platform::messageBox(QStringLiteral("Der Kalender konnte beim Beenden nicht gespeichert werden, und Ihre Änderungen "
                                      "(%1) konnten auch nicht in \"%2\" aufbewahrt werden: %3 Sie gehen verloren.")
                           .arg(count, keptcopy::folderOf(m_Path), error),
                       kMessageTitle, platform::MbOk, platform::MbCritical);
  return remindersSafe || remindersKept;  // told lost with the rest
}

void Calendar::DropTakenRecoveryCopies() {
  // The reminders taken from them are written first: until then the copies hold them.
  if (!WriteTakenReminders()) return;
  for (const QString& name : m_RecoveryTaken) keptcopy::remove(m_Path, name);
  m_RecoveryTaken.clear();
}

}  // namespace cycalendar
