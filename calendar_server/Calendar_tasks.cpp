// The task list of the calendar: loading and saving "tasks.ktf", new tasks and their IDs,
// the task queries and the display order.
#include "calendar_server/BackupWrite.h"
#include "calendar_server/CalendarWait.h"
#include "calendar_server/FolderLock.h"
#include "calendar_server/NotifierHub.h"
#include "calendar_server/StepHook.h"
#include "calendar_server/TaskFile.h"
#include "calendar_server/TaskIds.h"
#include "calendar_server/TaskReminder.h"
#include "calendar_server/modCalendar.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/Enumerations.h"
#include "cycalendar/File.h"
#include "cycalendar/Notificator.h"
#include "cycalendar/Task.h"
#include "platform/AtomicFile.h"
#include "platform/MessageBox.h"
#include "platform/Trace.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace cycalendar {

namespace {

void showTaskFileMessage(const QString& text) {
  platform::messageBox(text, kMessageTitle, platform::MbOk, platform::MbCritical);
}

// An open task as the task file holds it, its reminder looked up in its month.
TaskPtr taskFromRecord(Calendar& calendar, const taskfile::Record& r) {
  auto task = std::make_shared<cycalendar::Task>();
  task->setParentCalendar(calendar.shared_from_this());
  AppointmentPtr reminder;
  if (r.reminderFile != 0 && IsMonthNumber(r.reminderFile)) {
    if (const FilePtr file = calendar.GetFileByNumber(r.reminderFile, true))
      reminder = findTaskReminder(*file, r.reminderID, r.id);
    if (!reminder) reminder = calendar.TaskReminderWrittenUnheard(r.reminderFile, r.reminderID, r.id);
  }
  // As the file holds it: reading is no change of this process's own (EditMarks).
  task->TakeRead(r.id, r.title, r.notes, r.project, std::make_shared<DateTimeNormal>(r.start, r.plannedEnd),
                 std::move(reminder));
  task->setChanged(false);
  return task;
}

// Whether a record of the task file holds the task's fields as they are (its reminder may
// have moved to another number meanwhile).
bool sameTask(cycalendar::Task& t, const taskfile::Record& r) {
  const DateTimeNormalPtr when = t.DateTime();
  return when && t.Title() == r.title && t.Notes() == r.notes && t.Project() == r.project &&
         when->StartDateTime() == r.start && when->EndDateTime() == r.plannedEnd;
}

// The fields of an open task as its record in the task file holds them (its reminder aside).
taskfile::Record recordOf(cycalendar::Task& t) {
  taskfile::Record r;
  r.id = t.ID();
  r.title = t.Title();
  r.notes = t.Notes();
  r.project = t.Project();
  if (const DateTimeNormalPtr when = t.DateTime()) {
    r.start = when->StartDateTime();
    r.plannedEnd = when->EndDateTime();
  }
  return r;
}

bool sameTask(cycalendar::Task& t, cycalendar::Task& other) { return other.DateTime() && sameTask(t, recordOf(other)); }

bool sameTask(const hub::TaskFields& f, const taskfile::Record& r) {
  return f.title == r.title && f.notes == r.notes && f.project == r.project && f.start == r.start &&
         f.end == r.plannedEnd;
}

// Whether a record of the task file holds an own new task as this process told it (told:
// each version told, by number). Another program that heard of it may have written any of
// them; another's new task equal in every field would lose nothing by being taken for it.
bool toldAsOwnTask(const QMultiHash<Long, std::shared_ptr<const hub::TaskFields>>& told, const taskfile::Record& r) {
  const auto versions = told.equal_range(r.id);
  return std::any_of(versions.first, versions.second,
                     [&](const std::shared_ptr<const hub::TaskFields>& f) { return sameTask(*f, r); });
}

// Whether the record is of a task this process removed. The number alone does not say so:
// another program may have given it to a task of its own. The removed task has the title
// it was removed with, the one the file was last known to hold, or one it had before (a
// program that heard it wrote that).
bool removedHere(const std::vector<TaskPtr>& removals, const taskfile::Record& r) {
  for (const TaskPtr& t : removals)
    if (t->ID() == r.id && t->HadTitle(r.title)) return true;
  return false;
}

// A number for a new task that none of the list has, nor a task removed here: the file
// may still hold that one under it until the list is written.
Long newTaskID(const TaskCollection& tasks, const std::vector<TaskPtr>& removals, QSet<Long> taken) {
  for (const TaskPtr& t : tasks) taken.insert(t->ID());
  for (const TaskPtr& t : removals) taken.insert(t->ID());
  return freeTaskID(drawTaskID(taskIDRandom()), std::move(taken));
}

}  // namespace

TaskCollection& Calendar::IncompleteTasks() {
  // New tasks kept while the file could not be read: the list as far as it is known (the
  // look that asked has noted that the rest is missing).
  if (m_TasksUnread) {
    ReadUnreadTasks();
    return *m_TaskList;
  }
  if (!m_TaskList) {
    try {
      LoadTasks();
    } catch (const FolderBusy&) {
      // Another program keeps the files locked: no tasks for now (the wait was told), and
      // the next call reads them.
      m_NoTasks = TaskCollection();
      return m_NoTasks;
    }
  }
  return *m_TaskList;
}

bool Calendar::ReadUnreadTasks() {
  if (!m_TasksUnread) return true;
  const TaskCollection kept = *m_TaskList;
  m_TaskList.reset();
  try {
    LoadTasks();
  } catch (const FolderBusy&) {
    m_TaskList = kept;
    return false;
  }
  m_TasksUnread = false;
  // The tasks of the file, with this process's new ones (the objects it handed out) in
  // their places; a task the others told meanwhile is in the file now.
  TaskCollection merged;
  QSet<Long> taken;
  for (const TaskPtr& t : *m_TaskList) taken.insert(t->ID());
  std::vector<TaskPtr> added, renumber;
  QSet<Long> toldInFile;  // own new tasks the file holds as told before a later change
  for (const TaskPtr& t : kept) {
    if (!OwnTask(*t)) continue;
    const TaskPtr inFile = [&]() -> TaskPtr {
      for (const TaskPtr& f : *m_TaskList)
        if (f->ID() == t->ID()) return f;
      return nullptr;
    }();
    if (!inFile) {
      added.push_back(t);
    } else if (sameTask(*t, *inFile) || toldAsOwnTask(m_OwnTaskAddsTold, recordOf(*inFile))) {
      // Another program that heard of it wrote it.
      if (!sameTask(*t, *inFile)) toldInFile.insert(t->ID());
      forgetOwnTaskAdd(t->ID());
    } else {
      renumber.push_back(t);  // two programs drew one number: the file's task keeps it
    }
  }
  for (const TaskPtr& f : *m_TaskList) {
    TaskPtr own;
    for (const TaskPtr& t : kept)
      if (t->ID() == f->ID() && OwnTask(*t) && (sameTask(*t, *f) || toldInFile.contains(f->ID()))) own = t;
    merged.Add(own ? own : f);
  }
  for (const TaskPtr& t : added) merged.Add(t);
  m_TaskList = merged;
  for (const TaskPtr& t : renumber) {
    RenumberOwnTask(t, taken);
    m_TaskList->Add(t);
    TellRenumbered(t);
  }
  if (!added.empty() || !renumber.empty()) m_TasksChanged = true;
  traceCalendar(QStringLiteral("calendar reads the tasks kept new"), TraceTasks());
  return true;
}

TaskCollection Calendar::IncompleteTasksInPeriod(const DateTimeNormal& Period) {
  DateTimeNormal period(Period.StartDateTime(), Period.EndDateTime());
  TaskCollection result;
  for (const TaskPtr& task : IncompleteTasks()) {
    const DateTimeNormalPtr when = task->DateTime();
    if (when && period.OverLapsWith(*when)) result.Add(task);
  }
  return result;
}

TaskCollection Calendar::IncompleteTasksBefore(Date DateTime) {
  TaskCollection result;
  for (const TaskPtr& task : IncompleteTasks()) {
    const DateTimeNormalPtr when = task->DateTime();
    if (when && MomentBefore(when->StartDateTime(), DateTime)) result.Add(task);
  }
  return result;
}

TaskCollection Calendar::CompleteTasksInPeriod(const DateTimeNormal& Period) {
  TaskCollection result;
  // A completed task is an appointment marked as a task; an open task's reminder carries
  // the same mark but is only a reminder.
  const AppointmentsPtr found =
      QueryPeriod(Period, false, true, false, false, QString(), calTask, calOnlyRemind, 0, 0, true);
  if (!found) return result;
  for (const AppointmentPtr& apm : *found) result.Add(TaskFromAppointment(apm));
  return result;
}

TaskPtr Calendar::Task(bool SaveNow) {
  auto task = std::make_shared<cycalendar::Task>();
  task->setParentCalendar(shared_from_this());
  task->setDateTime(std::make_shared<DateTimeNormal>());
  if (SaveNow) task->NotifyChange();
  return task;
}

void Calendar::SortTasks(TaskCollection& Tasks) {
  const int n = Tasks.Count();
  if (n == 0) return;
  std::vector<TaskPtr> a;
  a.reserve(size_t(n));
  for (const TaskPtr& t : Tasks) a.push_back(t);
  // The first task decides: open tasks by ascending planned end, completed ones latest
  // completion first.
  const bool openOrder = !a.front()->Completed();
  // A task without a period fails the whole sort; the caller's collection stays as it was.
  const auto endOf = [](const TaskPtr& t) {
    const DateTimeNormalPtr dt = t->DateTime();
    if (!dt) throw CalendarError("Objektvariable nicht festgelegt");
    return dt->EndDateTime();
  };
  const auto sortsAfter = [&](const TaskPtr& x, const TaskPtr& y) {
    return openOrder ? MomentBefore(endOf(y), endOf(x)) : MomentBefore(endOf(x), endOf(y));
  };
  int h = 0;
  do h = 3 * h + 1;
  while (h <= n - 1);
  do {
    h /= 3;
    for (int i = h; i <= n - 1 && h > 0; ++i) {
      TaskPtr t = a[size_t(i)];
      int j = i;
      while (j >= h && sortsAfter(a[size_t(j - h)], t)) {
        a[size_t(j)] = a[size_t(j - h)];
        j -= h;
      }
      a[size_t(j)] = t;
    }
  } while (h != 0);
  TaskCollection sorted;
  for (const TaskPtr& t : a) sorted.Add(t);
  Tasks = sorted;
}

TaskPtr Calendar::IncompleteTaskFromID(Long ID) { return FindTaskByID(ID); }

void Calendar::LoadTasks() {
  passStep(QStringLiteral("loading tasks"));
  // The list is made apart and taken once it is read: a catch-up under the order taken
  // here (after the hub dropped this process) finds no list yet and reads nothing twice.
  TaskCollection list;
  try {
    TryFilesForLook();
    // Under the write order: no task changes elsewhere between the others writing their
    // lists and this one being read.
    NotifierHub::Order order;
    NotifierHub::GetHub().SendBeforeLoadTasks(InstanceID, m_Path);
    QByteArray bytes;
    bool missing = false;
    if (!ReadDataFile(m_TaskFilePath, bytes, missing)) {
      if (missing) {
        m_TaskList = list;
        return;
      }
      throw CalendarError("Die Datei kann nicht gelesen werden.");
    }
    std::vector<taskfile::Record> records;
    const bool complete = taskfile::decode(bytes, records);
    for (const taskfile::Record& r : records) list.Add(taskFromRecord(*this, r));
    if (!complete) throw CalendarError("Die Aufgabendatei ist beschädigt.");
    // Read whole: what interrupted saves left beside it holds nothing more.
    const FolderLock lock(m_Path);
    if (lock.held()) BackupWrite::removeLeftovers(m_TaskFilePath, QString(), false);
    ClearHeardTasks();
    m_TaskList = list;
  } catch (const FolderBusy&) {
    CalendarLook::NoteMissed();
    throw;  // nothing read: the list is not taken as loaded, a later use loads it
  } catch (const std::exception&) {
    // The list holds only what could be read: the file stays aside at the next save.
    m_TaskList = list;
    m_TaskFileDamaged = QFileInfo::exists(m_TaskFilePath);
    showTaskFileMessage(QStringLiteral("Schwerwiegender Fehler:\r\nDie Aufgabendatei \"") + m_TaskFilePath +
                        QStringLiteral("\" konnte nicht geladen werden."));
  }
}

bool Calendar::TasksWantSave() const {
  if (!m_TaskList) return false;
  bool changed = m_TasksChanged;
  for (const TaskPtr& task : *m_TaskList) changed = changed || task->Changed();
  return changed;
}

void Calendar::SaveTasksIfChanged() {
  if (TasksWantSave()) SaveTasks();
}

QByteArray Calendar::TaskFileBytes() const {
  std::vector<taskfile::Record> records;
  records.reserve(size_t(m_TaskList->Count()));
  for (const TaskPtr& task : *m_TaskList) {
    taskfile::Record r;
    r.id = task->ID();
    r.title = task->Title();
    r.notes = task->Notes();
    r.project = task->Project();
    if (const DateTimeNormalPtr when = task->DateTime()) {
      r.start = when->StartDateTime();
      r.plannedEnd = when->EndDateTime();
    }
    if (const AppointmentPtr reminder = task->RemindAppointment()) {
      r.reminderFile = reminder->File();
      r.reminderID = reminder->ID();
    }
    records.push_back(r);
  }
  return taskfile::encode(records);
}

void Calendar::TellTasksNotSaved() const {
  showTaskFileMessage(QStringLiteral("Die Aufgabendatei \"") + m_TaskFilePath +
                      QStringLiteral("\" konnte nicht gespeichert werden. Es besteht die Gefahr, dass Daten "
                                     "verloren gehen."));
}

void Calendar::SaveTasks() {
  if (m_TaskList) SaveFiles({}, true);
}

bool Calendar::MarkTasksSaved() {
  for (const TaskPtr& task : *m_TaskList) {
    task->setChanged(false);
    task->MarkWritten();  // a change not told yet stays own (as a month's entry)
  }
  m_TasksChanged = false;
  m_OwnTaskAdds.clear();
  m_OwnTaskAddsTold.clear();
  m_OwnTaskRemovals.clear();
  ClearHeardTasks();
  return std::exchange(m_TaskFileDamaged, false);
}

void Calendar::TellTasksSaved(bool damagedReplaced, const QString& kept) {
  // The tasks that could not be read are not lost with the old file.
  if (damagedReplaced && !kept.isEmpty())
    showTaskFileMessage(QStringLiteral("Die Aufgabendatei \"") + m_TaskFilePath +
                        QStringLiteral("\" konnte beim Laden nicht vollständig gelesen werden. Die alte Datei "
                                       "bleibt als \"") +
                        kept + QStringLiteral("\" erhalten."));
  // The file is written; without the notice the others only keep their marks a while longer.
  try {
    NotifierHub::GetHub().SendTasksSaved(InstanceID, m_Path);
  } catch (const std::exception&) {
    // The file is complete. The others only keep their marks and write the same tasks
    // again at their next save.
  }
}

void Calendar::AddTask(const TaskPtr& task, bool ForHubEvent) {
  if (!m_TaskList) {
    try {
      LoadTasks();
    } catch (const FolderBusy&) {
      if (ForHubEvent) throw;
      // Another program keeps the task file: the new task is kept as a new appointment is,
      // in a list of this process's own new tasks that takes the file's tasks as soon as it
      // can be read, and before any save writes it.
      m_TaskList = TaskCollection();
      m_TasksUnread = true;
      traceCalendar(QStringLiteral("calendar keeps a new task for later"), task->Title());
    }
  }
  std::optional<NotifierHub::Order> order;
  if (!ForHubEvent) {
    order.emplace();
    task->setID(newTaskID(*m_TaskList, m_OwnTaskRemovals, {}));
    m_OwnTaskAdds.insert(task->ID());
  }
  m_TaskList->Add(task);
  m_TasksChanged = true;
  if (!ForHubEvent) {
    const quint64 told = task->LatestEdit();
    NoteOwnTaskTold(*task);
    NotifierHub::GetHub().SendAddTask(InstanceID, *task, m_Path);
    task->MarkTold(told);
  }
  m_Notificator->RaiseTasksChange();
}

void Calendar::DeleteTask(const TaskPtr& task, bool ForHubEvent) {
  if (!m_TaskList) LoadTasks();
  std::optional<NotifierHub::Order> order;
  if (!ForHubEvent) order.emplace();
  const Long id = task->ID();
  if (!ForHubEvent) {
    forgetOwnTaskAdd(id);
    // A copy as the task is now: completed, the task object goes on as the appointment it
    // became and no longer gives its number.
    const TaskPtr removed = NotifierHub::taskFrom(NotifierHub::fieldsOf(*task));
    removed->KeepTitlesOf(*task);
    m_OwnTaskRemovals.push_back(removed);
  }
  for (int i = 1; i <= m_TaskList->Count(); ++i) {
    if (m_TaskList->Item(i)->ID() == id) {
      m_TaskList->Remove(i);
      break;
    }
  }
  m_TasksChanged = true;
  if (ForHubEvent) {
    m_HeardTaskAdds.remove(id);
    m_HeardTaskRemovals.push_back(task);
  }
  if (!ForHubEvent) NotifierHub::GetHub().SendDeleteTask(InstanceID, *task, m_Path);
  m_Notificator->RaiseTasksChange();
}

TaskPtr Calendar::FindTaskByID(Long ID) {
  for (const TaskPtr& task : IncompleteTasks())
    if (task->ID() == ID) return task;
  return nullptr;
}

TaskPtr Calendar::TaskFromAppointment(const AppointmentPtr& Apm) {
  auto task = std::make_shared<cycalendar::Task>();
  task->setParentCalendar(shared_from_this());  // reopened, it joins this calendar's list
  task->setCompleted(true);
  task->setConnectedAppointment(Apm->getAppointment());
  return task;
}

}  // namespace cycalendar

namespace cycalendar {

void Calendar::ClearHeardTasks() {
  m_HeardTaskAdds.clear();
  m_HeardTaskRemovals.clear();
}

bool Calendar::MergeTasksWithFile(QSet<Long>& inFile, bool othersHeardAll, bool keepHeard) {
  std::vector<taskfile::Record> records;
  QByteArray bytes;
  bool missing = false;
  if (!ReadDataFile(m_TaskFilePath, bytes, missing) && !missing) return false;
  if (!missing && !taskfile::decode(bytes, records)) return false;
  // The list as the file holds it now, with this process's own changes on top; the task
  // objects this process handed out stay the same.
  TaskCollection merged;
  std::vector<TaskPtr> renumber;  // own new tasks whose number the file gives another task
  bool relinked = false;          // a task whose record lacks its reminder (StaleOfReminder)
  for (const taskfile::Record& r : records) {
    if (removedHere(m_OwnTaskRemovals, r) || (keepHeard && removedHere(m_HeardTaskRemovals, r)) ||
        inFile.contains(r.id))
      continue;
    inFile.insert(r.id);
    TaskPtr own;
    for (const TaskPtr& t : *m_TaskList)
      if (t->ID() == r.id) own = t;
    if (own && m_OwnTaskAdds.contains(r.id)) {
      if (!othersHeardAll && !sameTask(*own, r) && !toldAsOwnTask(m_OwnTaskAddsTold, r)) {
        // Two programs drew one number, each for a task of its own, and neither heard of
        // the other's: the task in the file keeps it, this one's moves on.
        renumber.push_back(own);
        own.reset();
      } else {
        // In the file now (another program that heard of it wrote it, maybe as it was told
        // before a later change here, which stays): no longer new.
        forgetOwnTaskAdd(r.id);
      }
    }
    // An own change, or (keepHeard) one another program told and has not written yet.
    if (own && (OwnTask(*own) || (keepHeard && own->Changed()))) {
      merged.Add(own);
      continue;
    }
    const TaskPtr fromFile = taskFromRecord(*this, r);
    if (own && StaleOfReminder(*own, *fromFile)) {
      fromFile->setRemindAppointment(own->RemindAppointment());
      relinked = true;
    }
    if (own) {
      own->TakeOver(*fromFile, true);
      own->setChanged(false);
      merged.Add(own);
    } else {
      merged.Add(fromFile);
    }
  }
  bool ownChanges = !m_OwnTaskRemovals.empty() || !renumber.empty() || relinked;
  for (const TaskPtr& t : *m_TaskList) {
    // An own change, or (keepHeard) one another program told and has not written yet: a new
    // task heard of, or a change of one (its new reminder) still marked.
    const bool heard = keepHeard && (m_HeardTaskAdds.contains(t->ID()) || t->Changed());
    if (!OwnTask(*t) && !heard) continue;
    ownChanges = true;
    if (!inFile.contains(t->ID())) merged.Add(t);
  }
  if (keepHeard) ownChanges = ownChanges || !m_HeardTaskRemovals.empty();
  else ClearHeardTasks();
  for (const TaskPtr& t : renumber) {
    QSet<Long> taken = inFile;
    for (const TaskPtr& m : merged) taken.insert(m->ID());
    RenumberOwnTask(t, taken);
    merged.Add(t);
  }
  m_TaskList = merged;
  m_TasksChanged = ownChanges;
  m_TasksUnread = false;  // the file's tasks are in the list now
  // The others hear of the new numbers (a catch-up tells all its changes once it is done).
  if (!m_CatchingUp)
    for (const TaskPtr& t : renumber) TellRenumbered(t);
  return true;
}

void Calendar::RenumberOwnTask(const TaskPtr& task, const QSet<Long>& taken) {
  const Long from = task->ID();
  QSet<Long> inUse = taken;
  inUse.insert(from);
  const Long to = newTaskID(*m_TaskList, m_OwnTaskRemovals, inUse);
  traceCalendar(QStringLiteral("calendar task renumbered"), QStringLiteral("%1 %2 -> %3").arg(task->Title()).arg(from).arg(to));
  // What was told under the old number is another's task there now.
  forgetOwnTaskAdd(from);
  m_OwnTaskAdds.insert(to);
  task->Renumber(to);  // its reminder names the new number
  task->setChanged(true);
  m_TasksChanged = true;
}

void Calendar::TellRenumbered(const TaskPtr& task) {
  const quint64 told = task->LatestEdit();
  NoteOwnTaskTold(*task);
  NotifierHub::GetHub().SendAddTask(InstanceID, *task, m_Path);
  task->MarkTold(told);
  m_Notificator->RaiseTasksChange();
}

bool Calendar::StaleOfReminder(const cycalendar::Task& task, const cycalendar::Task& fromFile) {
  const AppointmentPtr reminder = task.RemindAppointment();
  if (!reminder || fromFile.RemindAppointment() || reminder->File() == 0) return false;
  // A removal of the reminder told by another program takes it out of its month here before
  // any file written after it is taken: while the month still holds it, the file was
  // written by one that had not heard of it yet (it held the month under another number,
  // or handled the change only after it wrote the list for another program's load).
  const FilePtr month = GetFileByNumber(reminder->File(), false, true);
  if (!month || month->Appointments()->FindByID(reminder->ID()) != reminder || !isReminderOf(*reminder, task.ID()))
    return false;
  traceCalendar(QStringLiteral("calendar task keeps its reminder over the file"), task.Title());
  return true;
}

bool Calendar::OwnTask(const cycalendar::Task& task) const {
  return m_OwnTaskAdds.contains(task.ID()) || task.KeepsOwn(true);
}

void Calendar::NoteOwnTaskTold(cycalendar::Task& task) {
  if (task.Completed() || !m_OwnTaskAdds.contains(task.ID())) return;
  if (toldAsOwnTask(m_OwnTaskAddsTold, recordOf(task))) return;  // that version is noted already
  m_OwnTaskAddsTold.insert(task.ID(), std::make_shared<const hub::TaskFields>(NotifierHub::fieldsOf(task)));
}

void Calendar::forgetOwnTaskAdd(Long id) {
  m_OwnTaskAdds.remove(id);
  m_OwnTaskAddsTold.remove(id);
}

QString Calendar::TraceTasks() const {
  if (!platform::traceEnabled()) return QString();  // the trace is off: nothing to describe
  QStringList titles;
  if (m_TaskList)
    for (const TaskPtr& t : *m_TaskList) {
      QString text = t->Notes().isEmpty() ? t->Title() : t->Title() + u'(' + t->Notes() + u')';
      if (const AppointmentPtr r = t->RemindAppointment()) text += QStringLiteral("@%1/%2").arg(r->File()).arg(r->ID());
      titles << text;
    }
  return QStringLiteral("tasks[") + titles.join(u',') + u']';
}

bool Calendar::CatchUpTasks(QSet<Long>& inFile) {
  if (!m_TaskList) return false;
  NotifierHub::GetHub().SendBeforeLoadTasks(InstanceID, m_Path);
  return MergeTasksWithFile(inFile);
}

void Calendar::TellOwnTaskChanges(const QSet<Long>& inFile) {
  // The others hear of the own changes again: they may have read the list meanwhile.
  NotifierHub& hub = NotifierHub::GetHub();
  for (const TaskPtr& t : m_OwnTaskRemovals) hub.SendDeleteTask(InstanceID, *t, m_Path);
  for (const TaskPtr& t : *m_TaskList) {
    if (!OwnTask(*t)) continue;
    const quint64 told = t->LatestEdit();
    NoteOwnTaskTold(*t);
    // An add is told of a task of this process's own only: the others take an add under a
    // number they hold for a task of their own as another task (two programs drew one
    // number); a change of another's task goes to whoever holds it.
    if (m_OwnTaskAdds.contains(t->ID()) && !inFile.contains(t->ID())) hub.SendAddTask(InstanceID, *t, m_Path);
    else hub.SendChangeTask(InstanceID, *t, m_Path);
    t->MarkTold(told);
  }
  m_Notificator->RaiseTasksChange();
}

}  // namespace cycalendar
