// How a calendar mirrors the changes that other calendar instances on the same data
// folder report through the notifier hub.
#include "calendar_server/FollowRenumbered.h"
#include "calendar_server/NotifierHub.h"
#include "calendar_server/StepHook.h"
#include "calendar_server/modCalendar.h"
#include "cycalendar/AppointmentLink.h"
#include "cycalendar/AppointmentReal.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/File.h"
#include "cycalendar/Notificator.h"
#include "cycalendar/Task.h"

#include <QFileInfo>
#include <QScopedValueRollback>

#include <algorithm>
#include <limits>

namespace cycalendar {

namespace {

// Events of this very process, and of calendars on other data folders, are not handled;
// nor are those that arrive while this calendar starts (it may wait for the write order
// before it reads its files): it holds nothing yet that they could change or that it
// should write for the sender, and it reads the files as they are once it has the order.
bool concernsUs(Long senderID, const QString& senderPath, const QString& ownPath, bool started) {
  return started && senderID != InstanceID && senderPath == ownPath;
}

// An own new appointment that a file gave another's number moved to a free one: whoever heard
// it under the old number takes it away there, before it hears of it under the new one. A
// removal names it by the title it was told with; the appointment the file holds under that
// number stays with the others unless it bears the same title: then the two cannot be told
// apart, and nothing is taken away.
void tellOldNumberGone(const File& file, const AppointmentPtr& moved, Long from, const QString& path) {
  const AppointmentPtr old = Calendar::AsTold(*moved);
  if (const AppointmentPtr there = file.Appointments()->FindByID(from); there && there->Title() == old->Title()) return;
  old->setID(from);
  NotifierHub::GetHub().SendDelete(InstanceID, *old, path);
}

}  // namespace

// Links made here to an own appointment that a catch-up gave a new number follow it; what
// was held back of it under its old number goes.
void followRenumbered(Calendar& calendar, const std::vector<std::pair<FilePtr, File::CatchUpResult>>& done) {
  for (const auto& [home, result] : done) {
    for (const auto& [from, to] : result.renumbered) {
      NotifierHub::GetHubIfAny().ForgetOldNumber(home->FileLong(), from);
      for (const FilePtr& file : calendar.LoadedFiles()) {
        for (const AppointmentPtr& entry : file->Appointments()->ConvertToCollection()) {
          // Only links made here: those read from the file lead to the appointment that
          // took the number meanwhile.
          if (entry->AppointmentType() != 2 || !file->IsOwnAdd(entry->OutsideID())) continue;
          auto& link = static_cast<AppointmentLink&>(*entry);
          if (link.DestinationFile() == home->FileLong() && link.DestinationID() == from) {
            link.setDestinationID(to);
            file->setChanged(true);
          }
        }
      }
    }
  }
}

void Calendar::Hub_BeforeLoadFile(Long senderID, Long FileLong, const QString& Path) {
  if (!concernsUs(senderID, Path, m_Path, m_Initialised)) return;
  try {
    if (const FilePtr file = GetFileByNumber(FileLong, false, true)) file->NewLoaded();
  } catch (const std::exception&) {
    // Only the number can fail here (no month of this calendar): there is nothing to write.
    // A write that fails tells its own message and keeps the month's marks.
  }
}

void Calendar::Hub_Saved(Long senderID, Long FileLong, const QString& Path) {
  if (!concernsUs(senderID, Path, m_Path, m_Initialised)) return;
  try {
    // The month as the other instance wrote it, with this process's own changes since its
    // last write on top: the file may lack them (then they stay marked and go with the
    // next save here), and this process may lack what the file holds (it missed or never
    // held it), which a later save here would otherwise take back.
    const FilePtr file = GetFileByNumber(FileLong, false, true);
    File::CatchUpResult result;
    if (!file || !file->TakeOthersFile(result)) return;
    traceCalendar(QStringLiteral("calendar follows a file"), traceMonth(*file));
    followRenumbered(*this, {{file, result}});
    // An own new entry whose number the file gives another: the others hear of its new one
    // (while this process catches up, with its other own changes once it has read every file).
    if (m_CatchingUp) return;
    for (const auto& [from, to] : result.renumbered)
      if (const AppointmentPtr moved = file->Appointments()->FindByID(to))
        NotifierHub::GetHub().SendWrite(InstanceID, *moved, m_Path);
  } catch (const std::exception&) {
    // Marks that stay set only make this process write the same month again.
  }
}

void Calendar::Hub_DoWrite(Long senderID, const AppointmentPtr& Appointment, const QString& Path) {
  if (!concernsUs(senderID, Path, m_Path, m_Initialised)) return;
  WriteAppointment(Appointment, true);
}

void Calendar::Hub_DoDelete(Long senderID, const AppointmentPtr& Appointment, const QString& Path) {
  if (!concernsUs(senderID, Path, m_Path, m_Initialised)) return;
  DeleteAppointment(Appointment, true);
}

void Calendar::Hub_DoChange(Long senderID, const AppointmentPtr& Appointment, const QString& Path) {
  if (!concernsUs(senderID, Path, m_Path, m_Initialised)) return;
  try {
    const FilePtr file = m_LoadedFiles.Find(QString::number(Appointment->File()));
    if (!file) return;
    const auto entry = std::dynamic_pointer_cast<AppointmentReal>(file->Appointments()->FindByID(Appointment->ID()));
    // An own change of the entry not told yet stays: it is told after this one, and wins.
    if (entry) entry->TakeOver(*Appointment, false);
  } catch (const std::exception&) {
    // A message of the hub always carries a stored record with its period, which copies
    // without fail; any other entry is left as it is, and nothing of it is written.
  }
}

void Calendar::Hub_AnythingChanged(Long senderID, const QString& Path) {
  if (!concernsUs(senderID, Path, m_Path, m_Initialised)) return;
  m_Notificator->RaiseChange(false);
}

void Calendar::Hub_NewLoaded(Long senderID, const QString& Path) {
  if (!concernsUs(senderID, Path, m_Path, m_Initialised)) return;
  bool written = false;
  try {
    written = WriteSpecialRemindTimes();
  } catch (const std::exception&) {
    written = false;
  }
  if (!written) TellSpecialRemindTimesNotSaved();  // they stay here and go with the next write
  // Changed months that have no file yet are written too: the new instance learns of
  // months from their files, and its queries do not look into months without one. A
  // month that cannot be written tells its own message and keeps its marks.
  const FileCollection files = m_LoadedFiles;
  for (const FilePtr& file : files)
    if (!QFileInfo::exists(file->FilePath()) && file->WantsSave() && !file->LoadFailed()) {
      Save();  // with whatever changed together with it
      break;
    }
}

void Calendar::Hub_SRTChanged(Long senderID, const QString& Path) {
  if (!concernsUs(senderID, Path, m_Path, m_Initialised)) return;
  ReadSpecialRemindTimes();
}

void Calendar::Hub_CategoriesChanged(Long senderID, const QString& Path) {
  if (!concernsUs(senderID, Path, m_Path, m_Initialised)) return;
  m_Categories.reset();
}

void Calendar::Hub_BeforeLoadTasks(Long senderID, const QString& Path) {
  if (!concernsUs(senderID, Path, m_Path, m_Initialised)) return;
  // What changed with the tasks in the months goes in the same save.
  if (!TasksWantSave()) return;
  traceCalendar(QStringLiteral("calendar writes for a load"), TraceTasks());
  Save();
}

void Calendar::Hub_TasksSaved(Long senderID, const QString& Path) {
  if (!concernsUs(senderID, Path, m_Path, m_Initialised) || !m_TaskList) return;
  // The list as the other instance wrote it, with the own changes on top (as a month).
  QSet<Long> inFile;
  try {
    if (!MergeTasksWithFile(inFile, true)) return;
  } catch (const std::exception&) {
    return;  // a reminder's month that cannot be read: the list stays as it is
  }
  for (const TaskPtr& task : *m_TaskList)
    if (!OwnTask(*task)) task->setChanged(false);
  traceCalendar(QStringLiteral("calendar follows the task file"), TraceTasks());
}

void Calendar::Hub_DoAddTask(Long senderID, const TaskPtr& Task, const QString& Path) {
  if (!concernsUs(senderID, Path, m_Path, m_Initialised)) return;
  // The list is read here too (the sender writes its own first), so that this process
  // holds all of a change that spans the list and a month (a task completed or reopened).
  if (!m_TaskList) LoadTasks();
  for (const TaskPtr& own : *m_TaskList) {
    if (own->ID() != Task->ID()) continue;
    if (m_OwnTaskAdds.contains(own->ID())) {
      // A new task of this process's own that the sender never heard of (it drew the same
      // number meanwhile): two tasks. The sender's keeps the number it told first; this
      // one's moves on, and the others hear of it under its new number.
      RenumberOwnTask(own, {});
      TellRenumbered(own);
      break;
    }
    own->TakeOver(*Task, false);  // read from the file the sender wrote for this load
    return;
  }
  // The list keeps a task of its own: the sender's object belongs to the other process.
  auto copy = std::make_shared<cycalendar::Task>();
  copy->setParentCalendar(shared_from_this());
  copy->setDateTime(std::make_shared<DateTimeNormal>());
  copy->CopyFrom(*Task);
  AddTask(copy, true);
  m_HeardTaskAdds.insert(copy->ID());
}

void Calendar::Hub_DoDeleteTask(Long senderID, const TaskPtr& Task, const QString& Path) {
  if (!concernsUs(senderID, Path, m_Path, m_Initialised)) return;
  if (m_TaskList) {
    for (const TaskPtr& own : *m_TaskList) {
      // A new task of this process's own under the number is another task than the
      // sender's when their titles differ: it stays.
      if (own->ID() != Task->ID() || !m_OwnTaskAdds.contains(own->ID()) || own->Title() == Task->Title()) continue;
      traceCalendar(QStringLiteral("calendar keeps its task under a removed number"),
                    QStringLiteral("%1 %2, nicht %3").arg(own->ID()).arg(own->Title(), Task->Title()));
      return;
    }
  }
  traceCalendar(QStringLiteral("calendar task removed elsewhere"), Task->Title() + QLatin1Char(' ') + QString::number(Task->ID()));
  DeleteTask(Task, true);  // reads the list first
}

void Calendar::Hub_DoChangeTask(Long senderID, const TaskPtr& Task, const QString& Path) {
  if (Path != m_Path || !m_Initialised) return;
  try {
    m_Notificator->RaiseTasksChange();
    if (senderID == InstanceID) return;
    if (!m_TaskList) LoadTasks();
    for (const TaskPtr& entry : *m_TaskList) {
      if (entry->ID() != Task->ID()) continue;
      // Held here: finding its reminder may read a month, and the events handled meanwhile
      // may give the list new contents.
      const TaskPtr own = entry;
      if (own->TakeOver(*Task, false))
        traceCalendar(QStringLiteral("calendar task taken over"), own->Title() + u'(' + own->Notes() + u')');
      break;
    }
  } catch (const std::exception&) {
    // The fields are copied first; only finding this calendar's copy of the reminder can
    // fail (its month cannot be read, which that month reports). The task then points at
    // its old reminder; the reminder appointment itself stays stored.
  }
}

}  // namespace cycalendar

namespace cycalendar {

void Calendar::CatchUp() {
  traceCalendar(QStringLiteral("calendar catches up"), QString());
  passStep(QStringLiteral("catching up"));
  NotifierHub& hub = NotifierHub::GetHub();
  const FileCollection files = m_LoadedFiles;
  // Each month and the task list as its file holds it now (the others write their copies
  // first), with this process's own changes on top.
  std::vector<std::pair<FilePtr, File::CatchUpResult>> done;
  QSet<Long> tasksInFile;
  bool tasksCaughtUp = false;
  {
    const QScopedValueRollback<bool> reading(m_CatchingUp, true);
    for (const FilePtr& file : files) {
      hub.SendBeforeLoadFile(InstanceID, file->FileLong(), m_Path);
      File::CatchUpResult result;
      if (file->CatchUp(result)) done.emplace_back(file, std::move(result));
    }
    followRenumbered(*this, done);
    for (const FilePtr& file : files) {
      const bool resolved = file->LinksResolved();
      file->setLinksResolved(false);
      if (resolved) file->ResolveLinks();
    }
    tasksCaughtUp = CatchUpTasks(tasksInFile);
  }
  // Told month by month from the earliest, the series without end last. An appointment
  // lies in the month of its last moment and its links in months before; the others make
  // those links themselves, each under a number free in its own month. Told before an entry
  // of such a month that they no longer hold (they caught up first), a link would take its
  // number there, and the entry (a task's reminder) would stay out of its month.
  const auto tellOrder = [](const FilePtr& file) {
    return file->FileLong() == 0 ? std::numeric_limits<Long>::max() : file->FileLong();
  };
  std::stable_sort(done.begin(), done.end(),
                   [&](const auto& x, const auto& y) { return tellOrder(x.first) < tellOrder(y.first); });
  {
    // The others hear of the own changes again (they may have read the files meanwhile),
    // all in one piece: told in parts, one whose sender died before the rest would hold
    // half of a change (an appointment moved to another month in both or in neither).
    const NotifierHub::ChangeGroup together;
    const auto tell = [&](const AppointmentPtr& a, bool written) {
      auto& real = static_cast<AppointmentReal&>(*a);
      const quint64 told = real.LatestEdit();
      if (written) hub.SendWrite(InstanceID, *a, m_Path);
      else hub.SendChange(InstanceID, *a, m_Path);
      real.MarkTold(told);
      if (const FilePtr home = GetFileByNumber(a->File(), false, true)) home->NoteOwnAddTold(real);
    };
    for (const auto& [file, result] : done) {
      for (const AppointmentPtr& a : result.removed) hub.SendDelete(InstanceID, *a, m_Path);
      for (const auto& [from, to] : result.renumbered)
        if (const AppointmentPtr moved = file->Appointments()->FindByID(to)) tellOldNumberGone(*file, moved, from, m_Path);
      for (const AppointmentPtr& a : result.written) tell(a, true);
      for (const AppointmentPtr& a : result.changed) tell(a, false);
    }
    if (tasksCaughtUp) TellOwnTaskChanges(tasksInFile);
  }
  // What changed with it goes in one save (a move between months lands whole); in the
  // middle of a change of several steps the change marks wait for the save after it.
  if (!hub.InsideChangeGroup()) Save();
  ResetReminderCache();
  if (m_Notificator) m_Notificator->RaiseChange(false);
}

}  // namespace cycalendar
