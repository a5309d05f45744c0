// Saving the calendar: every changed month and the task list in one step, under the write
// order and the data folder's lock. A save first finishes what another process left half
// done, and writes only while this process still holds the write order: one that the hub
// dropped meanwhile (it stalled) catches up with the others and saves again.
#include "calendar_server/BackupWrite.h"
#include "calendar_server/CalendarWait.h"
#include "calendar_server/FolderLock.h"
#include "calendar_server/ForeignFile.h"
#include "calendar_server/NotifierHub.h"
#include "calendar_server/SaveJournal.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/File.h"
#include "platform/AtomicFile.h"
#include "platform/EndSaves.h"
#include "platform/MessageBox.h"
#include "platform/Trace.h"

#include "calendar_server/modCalendar.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <vector>

namespace cycalendar {
namespace {

// A save whose write order was taken meanwhile is made again under a new one, this often.
constexpr int kSaveAttempts = 3;

}  // namespace

struct Calendar::SavePlan {
  std::vector<SaveJournal::Item> items;
  std::vector<FilePtr> owners;  // the month of each item; null for the task list
  std::vector<bool> saved;
  std::vector<FilePtr> loadFailed;  // never written over their files (told once)
  bool unwritable = false;          // an item's bytes could not be made: nothing is written
  bool busy = false;                // another program kept the data folder's lock too long
};

bool Calendar::FinishInterruptedSave(bool wait) {
  if (m_Path.isEmpty()) return true;
  FolderLock lock(m_Path, wait);
  if (!lock.held()) return false;
  const SaveJournal::Recovery recovery = SaveJournal::recover(m_Path);
  if (!recovery.replaced.isEmpty()) {
    traceCalendar(QStringLiteral("calendar finished a save"), recovery.replaced.join(u' '));
    AddMonthFilesOnDisk();  // a month the save made
  }
  ReloadReplaced(recovery.replaced);
  return !recovery.blocked;
}

void Calendar::ReloadReplaced(const QStringList& names) {
  // What this process changed, or heard of from the others, is newer than the replaced file.
  for (const QString& name : names) {
    if (name == QLatin1String("tasks.ktf")) {
      // Read again when next asked for (that load may need months the lock keeps from loading now).
      if (m_TaskList && !TasksWantSave()) m_TaskList.reset();
      continue;
    }
    const FilePtr file = m_LoadedFiles.Find(QFileInfo(name).completeBaseName());
    if (!file || file->WantsSave() || file->LoadFailed()) continue;
    File::CatchUpResult unchanged;  // nothing of this process's own to keep
    file->CatchUp(unchanged);
  }
}

bool Calendar::ReadDataFile(const QString& path, QByteArray& bytes, bool& missing) {
  const FolderLock lock(m_Path);
  if (lock.busy()) throw FolderBusy();
  if (lock.held()) FinishInterruptedSave();
  missing = platform::ownFileState(path) == platform::OwnFileState::Missing;
  if (!lock.held()) return false;
  NoteFileStamp(path);  // what was read, to tell a later change of another writer
  if (missing) return false;
  // A link here leads out of the data folder: its load fails, as a damaged file's does, the
  // user is told why, and nothing is ever written through it.
  const platform::OwnRead read = platform::readOwnFile(path, bytes, kMaxDataFileBytes);
  if (read == platform::OwnRead::Link) TellForeignDataFile(path);
  return read == platform::OwnRead::Read;
}

bool Calendar::ForeignDataFile(const QString& path) const {
  const platform::OwnFileState state = platform::ownFileState(path);
  if (state != platform::OwnFileState::Link && state != platform::OwnFileState::Other) return false;
  TellForeignDataFile(path);
  return true;
}

void Calendar::TellForeignDataFile(const QString& path) const {
  const bool tasks = path == m_TaskFilePath;
  const platform::OwnFileState state = platform::ownFileState(path);
  tellForeignFile(m_Path, path,
                  state == platform::OwnFileState::Link ? platform::OwnRead::Link : platform::OwnRead::NotRegular,
                  tasks ? QStringLiteral("Die Aufgabendatei") : QStringLiteral("Die Monatsdatei"),
                  tasks ? QStringLiteral("Die Aufgaben werden weder angezeigt noch gespeichert.")
                        : QStringLiteral("Der Monat wird weder angezeigt noch gespeichert."));
}

void Calendar::Save() {
  // Nothing that goes wrong in a save ends the program: what was not written stays marked
  // and the next save tries again.
  QString why;
  try {
    if (!m_RecoveryChecked && m_Initialised && !WaitForOthers::InHost()) TakeRecoveryCopies();
    std::vector<FilePtr> months;
    for (const FilePtr& file : m_LoadedFiles) months.push_back(file);
    SaveFiles(months, true);
    if (!m_RecoveryTaken.isEmpty() && !WantsSave(months, true)) DropTakenRecoveryCopies();
    m_SaveInterruptTold.clear();
    return;
  } catch (const std::bad_alloc&) {
    why = QStringLiteral("Es ist nicht genug Arbeitsspeicher frei.");
  } catch (const std::exception& e) {
    why = QString::fromUtf8(e.what());
  } catch (...) {
    why = QStringLiteral("Ein unerwarteter Fehler ist aufgetreten.");
  }
  TellSaveInterrupted(why);
}

void Calendar::TellSaveInterrupted(const QString& why) noexcept {
  try {
    if (m_SaveInterruptTold == why) return;
    m_SaveInterruptTold = why;
    platform::messageBox(QStringLiteral("Der Kalender konnte nicht gespeichert werden: %1 Ihre Änderungen bleiben im "
                                        "Programm erhalten und werden beim nächsten Speichern wieder versucht.")
                             .arg(why),
                         kMessageTitle, platform::MbOk, platform::MbCritical);
  } catch (...) {
    // Without memory even for the message: the changes stay all the same.
  }
}

bool Calendar::WritePending() {
  if (m_PendingWrites.empty()) return true;
  if (WaitForOthers::InHost()) return false;
  while (!m_PendingWrites.empty()) {
    const AppointmentPtr appointment = m_PendingWrites.front();
    m_PendingWrites.erase(m_PendingWrites.begin());
    try {
      WriteAppointment(appointment, false);
    } catch (const std::exception&) {
      m_PendingWrites.insert(m_PendingWrites.begin(), appointment);  // kept (no hub now)
      return false;
    }
    // Its months still cannot be read: it is kept again.
    if (std::find(m_PendingWrites.begin(), m_PendingWrites.end(), appointment) != m_PendingWrites.end())
      return false;
  }
  return true;
}

void Calendar::TellBusy() {
  // Nothing was written, the changes stay: told once, until a save gets through; not at the
  // end (what it cannot write it keeps, and says where), and not when nothing of the user's
  // waits. A wait is no error.
  if (!m_BusyTold && !m_Ending && !EndingWait::Active() && HoldsOwnUnsaved())
    platform::messageBox(QStringLiteral("Der Kalender konnte gerade nicht gespeichert werden. ") +
                             FolderLock::BusyText() +
                             QStringLiteral(" Ihre Änderungen bleiben im Programm erhalten und werden beim nächsten "
                                            "Speichern geschrieben."),
                         kMessageTitle, platform::MbOk, platform::MbInformation);
  m_BusyTold = true;
}

void Calendar::SaveFiles(const std::vector<FilePtr>& monthsAsked, bool tasksAsked) {
  // Nothing to write: no order is asked for, no lock taken (the save tick of an idle
  // program waits for no one).
  if (!WantsSave(monthsAsked, tasksAsked)) return;
  // Asked for while an operation of this process waits for another program (from an event
  // let through meanwhile): the changes stay marked for the save after it.
  if (WaitForOthers::InHost()) return;
  // Asked for in the middle of a change of several steps (another program's load answered
  // between them): written now, the files would hold half of it (a completed task's
  // appointment while the list still holds the task), and stay so if this process died
  // before its end. Its marks wait for the save after it, which writes it whole.
  if (NotifierHub::GetHubIfAny().InsideChangeGroup()) return;
  // Asked for while catching up after missed events (another program's load answered as the
  // files are read anew): what this process heard before it missed the rest may be overtaken
  // on disk (a task removed since, a change it heard only in part). It writes once caught up.
  if (m_CatchingUp) return;
  // New tasks kept while the task file could not be read take its tasks first.
  if (tasksAsked && !ReadUnreadTasks()) {
    TellBusy();
    return;
  }
  std::vector<FilePtr> months = monthsAsked;
  bool tasks = tasksAsked;
  if (!m_PendingWrites.empty()) {
    // An appointment waits to be stored (a move whose new month could not be read): no
    // month is written before it is, or the old month would lose it on disk.
    if (!WritePending()) {
      TellBusy();
      return;
    }
    months.assign(m_LoadedFiles.begin(), m_LoadedFiles.end());
    tasks = true;
  }
  // A save inside another operation is part of it: that one catches up if need be.
  const bool outermost = !NotifierHub::GetHubIfAny().InsideOperation();
  for (int attempt = 1;; ++attempt) {
    std::optional<NotifierHub::Order> order;
    try {
      order.emplace();
    } catch (const std::exception& e) {
      // Without a hub no other instance can be told or kept out: nothing is written.
      if (!m_HubFailureTold)
        platform::messageBox(QString::fromUtf8(e.what()) +
                                 QStringLiteral(" Die Änderungen am Kalender werden erst gespeichert, wenn er wieder "
                                                "läuft; bis dahin bleiben sie im Programm erhalten."),
                             kMessageTitle, platform::MbOk, platform::MbCritical);
      m_HubFailureTold = true;
      return;
    }
    m_HubFailureTold = false;
    if (WriteFiles(months, tasks) != SaveOutcome::OrderLost || !outermost) return;
    if (attempt < kSaveAttempts) continue;  // the next order catches up with the others first
    std::vector<FilePtr> unsaved;
    for (const FilePtr& file : months)
      if (file->WantsSave()) unsaved.push_back(file);
    TellSaveFailed(unsaved, tasks && TasksWantSave());
    return;
  }
}

Calendar::SaveOutcome Calendar::WriteFiles(const std::vector<FilePtr>& months, bool tasks) {
  SavePlan plan;
  SaveOutcome outcome = SaveOutcome::Failed;
  {
    FolderLock lock(m_Path);
    if (lock.held() && FinishInterruptedSave()) {
      BackupWrite::removeTemporaries(m_Path);  // what one-file saves cut off left
      // A file another writer changed meanwhile is read again first: its changes stay.
      TakeChangesOnDisk(months, tasks);
      PlanSave(months, tasks, plan);
      outcome = CommitSave(plan);
      for (size_t i = 0; i < plan.items.size(); ++i)
        if (plan.saved[i]) NoteFileStamp(plan.items[i].path);
    } else if (!lock.held()) {
      PlanSave(months, tasks, plan);
      for (SaveJournal::Item& item : plan.items) item.failed = true;
      plan.busy = lock.busy();
    }
    // A save left unfinished was told by itself; these changes wait for the next save.
  }
  if (platform::traceEnabled()) {
    QStringList written;
    for (size_t i = 0; i < plan.items.size(); ++i)
      written << (plan.owners[i] ? traceMonth(*plan.owners[i]) : TraceTasks()) +
                     (plan.saved[i] ? QString() : QStringLiteral("(nicht)"));
    traceCalendar(QStringLiteral("calendar save"),
                  QStringLiteral("%1 %2").arg(int(outcome)).arg(written.join(u' ')));
  }
  if (outcome != SaveOutcome::OrderLost) FinishSave(plan);
  return outcome;
}

void Calendar::PlanSave(const std::vector<FilePtr>& months, bool tasks, SavePlan& plan) {
  for (const FilePtr& file : months) {
    if (!file->WantsSave()) continue;
    if (file->LoadFailed()) {
      plan.loadFailed.push_back(file);
      continue;
    }
    if (ForeignDataFile(file->FilePath())) continue;  // its changes stay marked
    SaveJournal::Item item;
    item.path = file->FilePath();
    try {
      item.bytes = file->toBytes();
    } catch (const std::exception&) {
      item.failed = true;
      plan.unwritable = true;
    }
    plan.items.push_back(std::move(item));
    plan.owners.push_back(file);
  }
  if (tasks && TasksWantSave() && !ForeignDataFile(m_TaskFilePath)) {
    SaveJournal::Item item;
    item.path = m_TaskFilePath;
    item.bytes = TaskFileBytes();
    item.keepOld = m_TaskFileDamaged;
    plan.items.push_back(std::move(item));
    plan.owners.push_back(nullptr);
  }
  plan.saved.assign(plan.items.size(), false);
}

Calendar::SaveOutcome Calendar::CommitSave(SavePlan& plan) {
  if (plan.items.empty() || plan.unwritable) return plan.unwritable ? SaveOutcome::Failed : SaveOutcome::Saved;
  NotifierHub& hub = NotifierHub::GetHubIfAny();
  if (!hub.MayWrite()) return SaveOutcome::OrderLost;
  if (plan.items.size() == 1) {
    // One file is replaced in one step on its own.
    SaveJournal::Item& item = plan.items.front();
    BackupWrite writer;
    try {
      item.failed = !writer.write(item.path, item.bytes);
    } catch (const std::exception&) {
      item.failed = true;
    }
    if (!item.failed && item.keepOld) item.kept = writer.keep();
    plan.saved.front() = !item.failed;
    return item.failed ? SaveOutcome::Failed : SaveOutcome::Saved;
  }
  // A change may span these files (an appointment moved to another month, a task
  // completed): they are replaced together.
  const auto mayWrite = [&hub] { return hub.MayWrite(); };
  SaveJournal::Outcome outcome = SaveJournal(m_Path).commit(plan.items, mayWrite);
  if (outcome == SaveJournal::Outcome::Failed && platform::endSavesRunning()) {
    // A file that cannot be written keeps its changes, and those of the files saved with it,
    // for the next try: half a change on disk could lose an appointment moved between them.
    // When the program ends there is no next try: the files that can be written are then
    // written together, so one broken month does not take every other change with it.
    std::vector<SaveJournal::Item> rest;
    std::vector<size_t> at;
    for (size_t i = 0; i < plan.items.size(); ++i) {
      if (plan.items[i].failed) continue;
      rest.push_back(plan.items[i]);
      rest.back().kept.clear();
      at.push_back(i);
    }
    if (rest.empty() || rest.size() == plan.items.size()) return SaveOutcome::Failed;
    outcome = SaveJournal(m_Path).commit(rest, mayWrite);
    for (size_t j = 0; j < rest.size(); ++j) {
      plan.items[at[j]] = rest[j];
      plan.saved[at[j]] = outcome == SaveJournal::Outcome::Saved;
    }
    return outcome == SaveJournal::Outcome::OrderLost ? SaveOutcome::OrderLost : SaveOutcome::Failed;
  }
  if (outcome == SaveJournal::Outcome::Saved) plan.saved.assign(plan.items.size(), true);
  return outcome == SaveJournal::Outcome::Saved     ? SaveOutcome::Saved
         : outcome == SaveJournal::Outcome::Failed ? SaveOutcome::Failed
                                                   : SaveOutcome::OrderLost;
}

void Calendar::FinishSave(const SavePlan& plan) {
  // The marks of every written file go first, with nothing in between: telling the others
  // (and a message) waits, and another program's change heard meanwhile lands in memory
  // after the files were made. It stays marked, so it is written by a later save with all
  // of it, not half (a task's done appointment in its month while the list keeps the task).
  std::vector<FilePtr> failedMonths;
  bool tasksFailed = false, anySaved = false, tasksDamagedReplaced = false;
  for (size_t i = 0; i < plan.items.size(); ++i) {
    if (plan.saved[i]) {
      anySaved = true;
      if (plan.owners[i]) plan.owners[i]->MarkSaved();
      else tasksDamagedReplaced = MarkTasksSaved();
    } else if (plan.items[i].failed) {
      if (plan.owners[i]) failedMonths.push_back(plan.owners[i]);
      else tasksFailed = true;
    }
  }
  for (size_t i = 0; i < plan.items.size(); ++i) {
    if (!plan.saved[i]) continue;
    if (plan.owners[i]) plan.owners[i]->TellSaved();
    else TellTasksSaved(tasksDamagedReplaced, plan.items[i].kept);
  }
  for (const FilePtr& file : plan.loadFailed) file->SaveFile();  // told once, never written
  if (plan.busy) {
    TellBusy();
    return;
  }
  if (anySaved) m_BusyTold = false;
  if (!failedMonths.empty() || tasksFailed) TellSaveFailed(failedMonths, tasksFailed);
}

void Calendar::TellSaveFailed(const std::vector<FilePtr>& months, bool tasks) {
  // Told once for the save, of the files that hold what the user changed here (the others'
  // changes in them are written by the others); the changes stay marked and every later
  // save tries again (and tells again when it fails).
  std::vector<FilePtr> own;
  for (const FilePtr& file : months)
    if (file->HoldsOwnChanges()) own.push_back(file);
  bool ownTasks = false;
  if (tasks && m_TaskList)
    for (const TaskPtr& t : *m_TaskList) ownTasks = ownTasks || OwnTask(*t);
  ownTasks = tasks && (ownTasks || !m_OwnTaskRemovals.empty());
  if (own.empty() && !ownTasks) {
    own = months;  // nothing of the user's own in them: the failure still shows
    ownTasks = tasks;
  }
  QStringList names;
  for (const FilePtr& file : own) names << file->FilePath();
  if (ownTasks) names << m_TaskFilePath;
  if (names.isEmpty()) return;
  if (names.size() == 1) {
    if (ownTasks) TellTasksNotSaved();
    else TellNotSaved(own.front());
    return;
  }
  QStringList quoted;
  for (const QString& name : names) quoted << u'"' + name + u'"';
  platform::messageBox(QStringLiteral("Die Dateien %1 konnten nicht gespeichert werden. Ihre Änderungen bleiben im "
                                      "Programm erhalten und werden beim nächsten Speichern wieder versucht; bis "
                                      "dahin besteht die Gefahr, dass Daten verloren gehen.")
                           .arg(quoted.join(QStringLiteral(", "))),
                       kMessageTitle, platform::MbOk, platform::MbCritical);
}

bool Calendar::LeftUnsaved() const {
  if (!m_PendingWrites.empty()) return true;
  for (const FilePtr& file : m_LoadedFiles)
    if (file->WantsSave() && !file->LoadFailed()) return true;
  return TasksWantSave();
}

bool Calendar::WantsSave(const std::vector<FilePtr>& months, bool tasks) const {
  if (!m_PendingWrites.empty()) return true;
  for (const FilePtr& file : months)
    if (file->WantsSave()) return true;
  return tasks && TasksWantSave();
}

void Calendar::TellNotSaved(const FilePtr& month) const {
  if (month)
    platform::messageBox(month->SaveFailedText(), kMessageTitle, platform::MbOk, platform::MbCritical);
  else
    TellTasksNotSaved();
}

}  // namespace cycalendar
