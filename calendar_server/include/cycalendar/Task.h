#pragma once
// A to-do item. An open task lives in the task list ("tasks.ktf"); a completed task lives
// in an appointment of the month files (flag calTask) that keeps its planned end in a tag.
#include "cycalendar/EditMarks.h"
#include "cycalendar/Types.h"

#include <vector>

namespace hub {
struct TaskFields;
}

namespace cycalendar {

class Task : public std::enable_shared_from_this<Task> {
 public:
  Task() = default;
  ~Task();

  bool Completed() const { return m_Completed; }
  AppointmentPtr ConnectedAppointment() const { return m_ConnectedAppointment; }
  void setRemindAppointment(const AppointmentPtr& value);
  AppointmentPtr RemindAppointment() const;
  Date PlannedEnd();
  // A published member for the library's users; the program itself does not call it.
  void setPlannedEnd(Date value);
  DateTimeNormalPtr DateTime() const;
  void setDateTime(const DateTimeNormalPtr& value);
  void AfterDateTimeChange();
  void BeforeDateTimeChange();
  void NotifyChange();
  bool Changed() const;
  QString Title() const;
  void setTitle(const QString& value);
  QString Notes() const;
  void setNotes(const QString& value);
  QString Project() const;
  void setProject(const QString& value);
  void Remove();
  void Complete();
  void InComplete();
  Long ID() const;
  Date RemindAt() const;
  void setRemindAt(Date value);

  // ---- used inside the calendar library ----
  void setCompleted(bool value) { m_Completed = value; }
  void setConnectedAppointment(const AppointmentPtr& value) { m_ConnectedAppointment = value; }
  void setChanged(bool value);
  CalendarPtr ParentCalendar() const;
  void setParentCalendar(const CalendarPtr& calendar);
  void setID(Long value);
  void AddToTaskList();
  // Takes over another task's fields; the task is then in step (EditMarks).
  void CopyFrom(Task& Source);

  // This process's own changes of an open task (EditMarks), as of an appointment: its
  // fields, its period and its reminder.
  quint64 LatestEdit() const;
  // Whether a version of another instance's is not taken over this one: one from the task
  // file (fromFile) when the task changed here since it was last told or written, one
  // another instance reports when it changed here since it was last told.
  bool KeepsOwn(bool fromFile) const {
    return fromFile ? m_Edits.Own(LatestEdit()) : m_Edits.Untold(LatestEdit());
  }
  // CopyFrom unless KeepsOwn; false when this process's own version stays.
  bool TakeOver(Task& Theirs, bool fromFile);
  void MarkTold(quint64 latest) { m_Edits.Told(latest); }
  void MarkWritten() {
    m_Edits.Written(LatestEdit());
    m_WrittenTitle = m_Title;
    RememberKnown();
    m_KnownOnDisk.reset();
  }
  void MarkInStep() {
    m_Edits.InStep(LatestEdit());
    m_WrittenTitle = m_Title;
    RememberKnown();
  }
  // The open task as this process last knew it from the task file and the others (no
  // object for one new here): a copy kept at the end replaces it only while the file still
  // holds that. Taken whenever the task is read, written or taken over, and when another's
  // version is not taken over an own change.
  const std::shared_ptr<const hub::TaskFields>& Known() const { return m_Known; }
  // What the task file still holds where that differs (what Known holds was heard from
  // another program and not written since): a chain of changes of two programs is taken
  // over the file.
  const std::shared_ptr<const hub::TaskFields>& KnownOnDisk() const { return m_KnownOnDisk; }
  // The title as the task file was last known to hold it.
  QString WrittenTitle() const { return m_WrittenTitle; }
  // Whether the task had this title while this process held it (its last few titles): a
  // file written by a program that heard one of them names this task by it.
  bool HadTitle(const QString& title) const;
  // The titles of task (a copy of it as it is now, kept for its removal, stands for it).
  void KeepTitlesOf(const Task& task) {
    m_WrittenTitle = task.m_WrittenTitle;
    m_FormerTitles = task.m_FormerTitles;
  }
  void setWrittenTitle(const QString& title) { m_WrittenTitle = title; }
  // The fields of a record as the task file holds them: reading is no change of this
  // process's own, so no setter runs; the task is in step with the file and the others.
  void TakeRead(Long id, QString title, QString notes, QString project, DateTimeNormalPtr period,
                AppointmentPtr reminder);
  // Another number for the task, which another one took: its reminder's tag names the
  // new one. The reminder appointment then holds a change to be told and written.
  void Renumber(Long id);

 private:
  // After the reminder was set, moved or cleared: the task counts as changed.
  void ReminderMoved();
  void RememberKnown();

  bool m_Completed = false;
  Date m_PlannedEndCache = 0;
  AppointmentPtr m_ConnectedAppointment;
  bool m_Changed = false;
  DateTimeNormalPtr m_DateTime;
  std::weak_ptr<Calendar> m_ParentCalendar;
  Long m_ID = 0;
  QString m_Title;
  QString m_Notes;
  QString m_Project;
  EditMarks m_Edits;
  QString m_WrittenTitle;
  std::vector<QString> m_FormerTitles;  // HadTitle, oldest first
  void setOwnTitle(QString title);
  std::shared_ptr<const hub::TaskFields> m_Known, m_KnownOnDisk;
};

}  // namespace cycalendar
