#pragma once
// The store behind every calendar operation: the data folder, the month files loaded in
// this process, appointments, queries, tasks, reminders and categories. There is one per
// process (CalendarMain hands it out); other calendar instances on the same data folder
// are kept in step through the notifier hub.
#include "cycalendar/Types.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <optional>
#include <vector>

namespace hub {
struct TaskFields;
}

namespace cycalendar {

namespace taskfile {
struct Record;
}
namespace keptcopy {
struct Change;
struct Copy;
struct Reminder;
// A postponed reminder as the reminders' file holds it for this program: of which stored
// appointment (the start of its occurrence when it is of one of a series), and when.
struct RemindInStep {
  AppointmentPtr appointment;
  bool hasOccurrence = false;
  Date occurrence = 0;
  Date at = 0;
};
}

class Calendar : public std::enable_shared_from_this<Calendar> {
 public:
  Calendar();
  ~Calendar();
  Calendar(const Calendar&) = delete;
  Calendar& operator=(const Calendar&) = delete;

  // ---- interface ----
  // Month numbers (year * 100 + month, 0 = series without end) of every known month file.
  LongCollection& AllFiles() { return m_AllFiles; }
  // Due reminders; True when any, then Out_Appointments is a new collection holding them.
  bool GetRemindAppointments(AppointmentCollection& Out_Appointments);
  CategoriesPtr Categories();
  NotificatorPtr Notificator() const { return m_Notificator; }
  SpecialRemindTimeCollection& SpecialRemindTimes() { return m_SpecialRemindTimes; }
  QString Path() const { return m_Path; }
  AppointmentsPtr AllAppointmentsInPeriod(const DateTimeNormal& Period, bool SeperateSerials = true,
                                          bool AlsoAllDay = true, bool OnlyAllDay = false,
                                          bool UseRemindTime = false, Long Flags = 0, Long NotFlags = 1,
                                          Long OrFlags = 0, Long NotAndFlags = 0, bool RemoveDoubles = false);
  // A new appointment; with SaveNow and a start it is stored at once.
  AppointmentPtr Appointment(Date StartDateTime = 0, Date EndDateTime = 0, bool AllDay = false,
                             bool SaveNow = true);
  // Writes every changed month and the task list, all in one step: after a crash at any
  // moment the files hold either all of it or what they held before. Never throws: a
  // month or the task list that cannot be written is told with its own message, and then
  // nothing of this save is written; every change mark stays for the next save. Without a
  // notifier hub nothing is written (told once); a process whose write order the hub took
  // away while it saved writes nothing then, catches up with the others and saves again.
  void Save();
  // Whether anything this calendar holds still waits to be written (a save that could not
  // write keeps it): a changed month or task list, or an appointment whose month could not
  // be read yet.
  bool LeftUnsaved() const;
  // Writes the postponed reminders and tells the other instances; false when the file could
  // not be written (the reminders stay in memory and go with the next write). A notifier
  // that cannot be reached fails with a CalendarError, as every notice does.
  bool SaveSpecialRemindTimes();
  // The entry with that OutsideID in month file File; no object when there is none.
  AppointmentPtr GetAppointment(Long File, Long ID);
  // The appointment of that title nearest to StartAt (0 = now); Direction > 0 forward,
  // < 0 backward, 0 both ways.
  AppointmentPtr FindAppointment(const QString& ApmName, Integer Direction = 0, Date StartAt = 0,
                                 bool SeperateSerials = true, bool AlsoAllDay = true, bool OnlyAllDay = false,
                                 Long Flags = 0, Long NotFlags = 1, Long OrFlags = 0, Long NotAndFlags = 0);
  // Writes what changed and the postponed reminders; the client's last call. A failure is
  // told (a message box, which goes to the log while the program ends) and the data stays.
  void Release();
  void ShowAbout();
  TaskCollection& IncompleteTasks();
  TaskCollection IncompleteTasksInPeriod(const DateTimeNormal& Period);
  TaskCollection IncompleteTasksBefore(Date DateTime);
  TaskCollection CompleteTasksInPeriod(const DateTimeNormal& Period);
  TaskPtr Task(bool SaveNow = true);
  void SortTasks(TaskCollection& Tasks);
  // A published member for the library's users; the program itself does not call it.
  TaskPtr IncompleteTaskFromID(Long ID);

  // ---- used inside the calendar library ----
  void InitCalendarObject(const QString& path);
  bool Initialised() const { return m_Initialised; }
  FileCollection& LoadedFiles() { return m_LoadedFiles; }
  // The month file given by month and year (month -1: by monthNumber, or by fileName when
  // monthNumber is -1); loaded, or created when it has no file. onlyLoaded: no loading.
  FilePtr GetFile(Long& month, Long& year, QString& fileName, bool resolveLinks, Long monthNumber = -1,
                  bool onlyLoaded = false);
  FilePtr GetFileByNumber(Long monthNumber, bool resolveLinks, bool onlyLoaded = false);
  FilePtr CreateMonthFile(Long month, Long year, const QString& filePath, bool resolveLinks);
  void WriteAppointment(AppointmentPtr appointment, bool forNotifier);
  void DeleteAppointment(const AppointmentPtr& appointment, bool forNotifier);
  // Whether the appointment another instance removed is the one this calendar holds under
  // its home month and number (the number may have gone to another one since).
  bool StandsHere(Long home, Long id, const cycalendar::Appointment& removed);
  // A copy of an appointment as the other instances know it (its title as last told).
  static AppointmentPtr AsTold(cycalendar::Appointment& appointment);
  void ListMonthFiles();
  // Adds the month files in the data folder that AllFiles does not know yet.
  void AddMonthFilesOnDisk();
  AppointmentsPtr QueryPeriod(const DateTimeNormal& Period, bool SeperateSerials, bool AlsoAllDay,
                              bool OnlyAllDay, bool UseRemindTime, const QString& Title, Long Flags,
                              Long NotFlags, Long OrFlags, Long NotAndFlags, bool RemoveDoubles);

  // Writes the months given that are marked changed and, with tasks, the task list when
  // it changed: one file on its own, several together (see Save).
  void SaveFiles(const std::vector<FilePtr>& months, bool tasks);
  // Reads a data file of the calendar (a month file, the task list) under the data
  // folder's lock, after a save that another process left half done is finished. False
  // when it cannot be read; `missing` when there is no such file. Throws FolderBusy when
  // another program keeps the lock too long (a later try may read it).
  bool ReadDataFile(const QString& path, QByteArray& bytes, bool& missing);
  // Whether the data files can be read right now: no other program keeps the data folder's
  // lock (a view that could not read the calendar asks this before it tries again).
  bool FilesFree();
  // Whether a month file or the task list is a link or no regular file (told once).
  bool ForeignDataFile(const QString& path) const;
  void TellForeignDataFile(const QString& path) const;
  // The reminder of a task (its month, number and the task's ID) that the month held here
  // lacks because another program wrote it without this process hearing of it: when the
  // month's file changed since this process last read or wrote it, the month takes the
  // file as it is now (its own changes on top) and is looked at again. No object else.
  AppointmentPtr TaskReminderWrittenUnheard(Long monthNumber, Long id, Long taskID);

  // tasks
  QString TaskFilePath() const { return m_TaskFilePath; }
  bool TaskListLoaded() const { return m_TaskList.has_value(); }
  void LoadTasks();
  void SaveTasksIfChanged();
  void SaveTasks();
  void AddTask(const TaskPtr& task, bool ForHubEvent);
  void DeleteTask(const TaskPtr& task, bool ForHubEvent);
  TaskPtr FindTaskByID(Long ID);
  TaskPtr TaskFromAppointment(const AppointmentPtr& Apm);
  // Whether an open task holds a change of this process's own that the task file may lack:
  // added here, or changed here since it was last written (EditMarks). No copy from the file
  // is ever taken over such a task.
  bool OwnTask(const cycalendar::Task& task) const;
  // An open task removed here (completed: the appointment it became), as it was last known:
  // what the end keeps of it when it cannot be written (Calendar_recovery.cpp).
  void NoteOwnTaskRemoval(Long id, std::shared_ptr<const hub::TaskFields> known,
                          std::shared_ptr<const hub::TaskFields> onDisk);
  void NoteTaskCompletedAs(Long id, const AppointmentPtr& appointment);
  // The others were told a new task of this process's own as it is now: another instance
  // may write it so, and a task file holding it so under its number holds this one, not
  // another's new task that drew the same number. Noted before it is sent: the others may
  // hold it even when the telling fails on the way.
  void NoteOwnTaskTold(cycalendar::Task& task);

  // reminders
  void RemoveSpecialRemindTimesOf(const AppointmentPtr& Apm);
  void ResetReminderCache();
  void ReadSpecialRemindTimes();
  bool WriteSpecialRemindTimes();
  // The message that the postponed reminders could not be written (they stay in memory).
  void TellSpecialRemindTimesNotSaved() const;

  // After the notifier hub dropped this process: every loaded month catches up with its
  // file, keeping this process's own changes, and the others are told them again.
  void CatchUp();

  // Handler of the own Notificator's Change event.
  void Notificator_Change();

  // Notifier hub events (sender's InstanceID first, its data folder last).
  void Hub_BeforeLoadFile(Long InstanceID, Long FileLong, const QString& Path);
  void Hub_BeforeLoadTasks(Long InstanceID, const QString& Path);
  void Hub_DoDelete(Long InstanceID, const AppointmentPtr& Appointment, const QString& Path);
  void Hub_DoChange(Long InstanceID, const AppointmentPtr& Appointment, const QString& Path);
  void Hub_AnythingChanged(Long InstanceID, const QString& Path);
  void Hub_DoWrite(Long InstanceID, const AppointmentPtr& Appointment, const QString& Path);
  void Hub_Saved(Long InstanceID, Long FileLong, const QString& Path);
  void Hub_SRTChanged(Long InstanceID, const QString& Path);
  void Hub_CategoriesChanged(Long InstanceID, const QString& Path);
  void Hub_NewLoaded(Long InstanceID, const QString& Path);
  void Hub_TasksSaved(Long InstanceID, const QString& Path);
  void Hub_DoDeleteTask(Long InstanceID, const TaskPtr& Task, const QString& Path);
  void Hub_DoChangeTask(Long InstanceID, const TaskPtr& Task, const QString& Path);
  void Hub_DoAddTask(Long InstanceID, const TaskPtr& Task, const QString& Path);
  // Before another instance's change of several steps is taken in, each step has what it
  // touches read here (the months of an appointment stored or removed, the task list and a
  // task's reminder month): the steps then take it in one after the other without waiting,
  // and no write this process does meanwhile for the others holds only part of the change.
  void Hub_ReadyForWrite(Long InstanceID, const AppointmentPtr& Appointment, const QString& Path);
  void Hub_ReadyForDelete(Long InstanceID, const AppointmentPtr& Appointment, const QString& Path);
  void Hub_ReadyForTask(Long InstanceID, const TaskPtr& Task, const QString& Path);

 private:
  QString m_Path;
  FileCollection m_LoadedFiles;
  LongCollection m_AllFiles;
  CategoriesPtr m_Categories;
  NotificatorPtr m_Notificator;
  bool m_Initialised = false;
  bool m_Subscribed = false;

  // tasks
  std::optional<TaskCollection> m_TaskList;  // empty = not loaded
  TaskCollection m_NoTasks;                  // what IncompleteTasks answers while it cannot read them
  bool m_TasksChanged = false;
  QString m_TaskFilePath;
  // The task file on disk could not be read completely: the next save keeps it aside.
  bool m_TaskFileDamaged = false;
  // The task list holds only new tasks of this process's own, added while another program
  // kept the task file from it: the file's tasks are read (ReadUnreadTasks) when next
  // asked for and before the list is written; false when the file still cannot be read.
  bool m_TasksUnread = false;
  bool ReadUnreadTasks();
  // What this process did to the task list since the task file was last written, for
  // catching up after the notifier hub dropped it: the tasks it added, and removed.
  QSet<Long> m_OwnTaskAdds;
  std::vector<TaskPtr> m_OwnTaskRemovals;
  // Each version of an own new task told since the list was last written here (NoteOwnTaskTold),
  // by number; forgotten with the task's mark as new (forgetOwnTaskAdd).
  QMultiHash<Long, std::shared_ptr<const hub::TaskFields>> m_OwnTaskAddsTold;
  void forgetOwnTaskAdd(Long id);
  // What this process heard the others add to or remove from the list and no task file it
  // read or wrote since holds yet: kept by a save's merge with a file another program wrote
  // unheard (as File::TakeBeforeWrite), dropped by any other merge.
  QSet<Long> m_HeardTaskAdds;
  std::vector<TaskPtr> m_HeardTaskRemovals;
  void ClearHeardTasks();
  // The task list's part of CatchUp: the list as its file holds it now with the own changes
  // on top (false when the file cannot be read), and the own changes told again.
  bool CatchUpTasks(QSet<Long>& inFile);
  void TellOwnTaskChanges(const QSet<Long>& inFile);
  // While CatchUp reads the files again: it tells the own changes once it has read them all.
  bool m_CatchingUp = false;
  // The task list as its file holds it now, with this process's own changes since its
  // last write on top (their IDs in the file go to inFile); false when the file cannot be
  // read (nothing changes). othersHeardAll: written by an instance that heard of every task
  // this process told, so a task under the number of one added here is that one; else such
  // a task is another program's, and the own one gets a new number.
  // keepHeard: what another program told this one of and has not written yet stays as told
  // (m_HeardTaskAdds/Removals, and tasks still marked changed), as File::TakeBeforeWrite does.
  bool MergeTasksWithFile(QSet<Long>& inFile, bool othersHeardAll = false, bool keepHeard = false);
  // Whether a task's record in the task file lacks the reminder the task names here, which
  // its month here still holds: the file's writer had not heard of it yet, and the task
  // keeps it (the list is written again with it).
  bool StaleOfReminder(const cycalendar::Task& task, const cycalendar::Task& fromFile);
  // A new task of this process's own whose number another program gave a task of its own
  // moves to a number neither holds (nor any of taken); TellRenumbered tells the others.
  void RenumberOwnTask(const TaskPtr& task, const QSet<Long>& taken);
  void TellRenumbered(const TaskPtr& task);
  // For the trace: the titles of the open tasks.
  QString TraceTasks() const;
  // The steps of saving the task list: whether it changed, its file's bytes, taking the
  // written file (its marks go; true when it replaced a damaged one), telling it (kept: the
  // name the damaged old file stays under) and the failure message.
  bool TasksWantSave() const;
  QByteArray TaskFileBytes() const;
  bool MarkTasksSaved();
  void TellTasksSaved(bool damagedReplaced, const QString& kept);
  void TellTasksNotSaved() const;
  // Finishes or drops what a save interrupted by a crash left (before files are read or
  // written), and reloads what that replaced; false when a save that counts could not be
  // finished (nothing may be written then).
  // wait false: only when the lock is free right now (false otherwise).
  bool FinishInterruptedSave(bool wait = true);
  // The loaded months and the task list that a finished save replaced, as far as this
  // process holds nothing newer of them, are taken from the files again.
  void ReloadReplaced(const QStringList& names);
  // The steps of one save under the write order (Calendar_save.cpp).
  struct SavePlan;
  enum class SaveOutcome { Saved, Failed, OrderLost };
  SaveOutcome WriteFiles(const std::vector<FilePtr>& months, bool tasks);
  void PlanSave(const std::vector<FilePtr>& months, bool tasks, SavePlan& plan);
  SaveOutcome CommitSave(SavePlan& plan);
  void FinishSave(const SavePlan& plan);
  void TellNotSaved(const FilePtr& month) const;
  // One message for a save that could not write these files (tasks: the task list too).
  void TellSaveFailed(const std::vector<FilePtr>& months, bool tasks);
  // A save ended by a failure (out of memory, ...): told once until a save ends normally.
  void TellSaveInterrupted(const QString& why) noexcept;
  QString m_SaveInterruptTold;
  // The hub could not be reached when a save wanted to write, or another program kept the
  // data folder's lock too long: told once, until a save gets through again.
  bool m_HubFailureTold = false;
  bool m_BusyTold = false;
  // What this process last read or wrote of each data file (its identity, length and time),
  // and the files changed since by a writer this process did not hear of: before such a
  // file is written it is read again and the own changes are put on top (Calendar_saveMerge).
  QHash<QString, QString> m_FileStamps;
  void NoteFileStamp(const QString& path);
  bool ChangedOnDisk(const QString& path) const;
  void TakeChangesOnDisk(const std::vector<FilePtr>& months, bool tasks);
  // Whether the data folder names a notifier other than this process's own, and whether
  // the user has been told that another program uses the calendar without hearing of it.
  bool NotifierOfOthers();
  bool m_NotifierChecked = false;
  bool m_OthersNotifier = false;
  bool m_UnheardTold = false;
  // Appointments written while their months could not be read (another program kept the
  // files): stored by the next save that gets them; no save writes anything before.
  std::vector<AppointmentPtr> m_PendingWrites;
  bool WritePending();
  // What the end could not write, kept in the data folder for the next start, which takes
  // it in (Calendar_recovery.cpp, KeptCopy.h): the own changes to keep, the end's step
  // that keeps them and tells so, and the start's that takes the copies in; the copies
  // taken, dropped once what they hold is written.
  std::vector<keptcopy::Change> OwnChangesToKeep();
  // remindersWritten: whether the end wrote the postponed reminders' file. True when what
  // that file did not take of this program's own is kept (or nothing was left of it).
  bool KeepUnwrittenAtEnd(bool remindersWritten);
  void TakeRecoveryCopies();
  void DropTakenRecoveryCopies();
  // The loading steps of GetFile; in a quick look (CalendarWait.h) a read first tries the
  // files for a moment and gives up (FolderBusy) when another program keeps them.
  FilePtr LoadMonth(Long month, Long year, const QString& fileName, Long monthNumber, bool resolveLinks);
  void TryFilesForLook();
  bool m_RecoveryChecked = false;
  QStringList m_RecoveryTaken;
  bool m_Ending = false;  // Release runs
  // Of a copy's change: whether it can be taken now (Calendar_recoveryTake.cpp); madeAt:
  // when the copy was made.
  struct KeptVerdict;
  KeptVerdict JudgeKept(const keptcopy::Change& change, qint64 madeAt);
  void TakeKept(const keptcopy::Change& change, qint64 madeAt);
  // What a copy holds that could not be taken: one line for the user.
  QString KeptLine(const keptcopy::Change& change, const QString& why) const;
  // The open tasks removed here since the task list was last written, as last known.
  struct RemovedTask {
    std::shared_ptr<const hub::TaskFields> known, onDisk;
    AppointmentPtr completedAs;
  };
  QHash<Long, RemovedTask> m_RemovedTasks;
  // Postponed reminders in the copy (Calendar_recoveryReminders.cpp): the reminders as the
  // file last held them for this program (read or written); whether an appointment's number
  // is not in its month file yet (the end's write of the reminders leaves its reminder to
  // the copy); this program's own reminder changes to keep (fileWritten: the end wrote the
  // file, so only those it left out); the start's taking of one (the reason when it is not
  // taken, empty when it is in) and the writing of those taken, before the copies go.
  std::vector<keptcopy::RemindInStep> m_RemindInStep;
  bool m_RemindersTaken = false;
  void NoteRemindTimesInStep();
  bool NumberUnwritten(const AppointmentPtr& entry) const;
  std::vector<keptcopy::Change> OwnReminderChangesToKeep(bool fileWritten);
  QString TakeKeptReminder(const keptcopy::Reminder& reminder);
  bool WriteTakenReminders();
  // Links and files of the copies' folder that are not ours, told once.
  QSet<QString> m_ForeignTold;
  // Tells once that a save could not write because another program keeps the files.
  void TellBusy();
  // Whether a change of this process's own waits to be written (not the others' changes
  // it holds, nor a month made only for a look).
  bool HoldsOwnUnsaved() const;
  // Whether any of the months or (with tasks) the task list is marked changed.
  bool WantsSave(const std::vector<FilePtr>& months, bool tasks) const;

  // reminders
  Date m_LastRemindCheck = 0;
  Long m_ReminderHour = -1;
  AppointmentCollection m_ReminderCandidates;
  SpecialRemindTimeCollection m_SpecialRemindTimes;
  // Postponed reminders of "SpRmdTim.ini" whose month another program kept from this
  // process when the file was read (the start does not wait for it): kept as the file
  // says, written back unchanged with every write of the file, and taken in once their
  // month can be read (Calendar_remindersUnread.cpp). m_UnreadRemindFrom: the delivered
  // mark when they were read; what fell due since is delivered when they are taken in.
  struct UnreadRemindTime {
    Date remindAt = 0;
    Long file = 0;
    Long id = 0;
    bool hasOccurrence = false;
    Date occurrence = 0;
  };
  std::vector<UnreadRemindTime> m_UnreadRemindTimes;
  Date m_UnreadRemindFrom = 0;
  // The appointment a postponed reminder is of (its occurrence for one of a series), null
  // when there is none; false when its month is kept from this process right now.
  bool PostponedAppointment(const UnreadRemindTime& entry, AppointmentPtr& apm);
  // Takes in the unread postponed reminders whose months can be read now (without waiting);
  // those that fell due while unread go to late.
  void ResolveUnreadRemindTimes(AppointmentCollection& late);
};

}  // namespace cycalendar
