#include "cycalendar/Task.h"

#include "calendar_server/NotifierHub.h"
#include "calendar_server/RemindTimeFile.h"
#include "calendar_server/TaskReminder.h"
#include "calendar_server/modCalendar.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/Enumerations.h"
#include "cycalendar/File.h"
#include "platform/Clock.h"

#include <algorithm>

namespace cycalendar {

namespace {

const QString kPlannedEndName = QStringLiteral("PlannedEnd");
const QString kTaskData = QStringLiteral("TaskData");

// Position of the planned-end tag of a completed task's appointment, 0 when it has none.
Long plannedEndTag(const Appointment& apm) {
  for (Long i = 1; i <= apm.TagsCount(); ++i)
    if (apm.TagName(i) == kPlannedEndName && apm.TagType(i) == kTaskData) return i;
  return 0;
}

Calendar& calendarOf(const CalendarPtr& calendar) {
  if (!calendar) throw CalendarError("Der Kalender ist nicht gestartet.");
  return *calendar;
}

Appointment& connected(const AppointmentPtr& apm) {
  if (!apm) throw CalendarError("Objektvariable nicht festgelegt");
  return *apm;
}

}  // namespace

Task::~Task() = default;

void Task::setRemindAppointment(const AppointmentPtr& value) {
  if (m_Completed) return;
  m_ConnectedAppointment = value;
  m_Edits.Edited();
}

AppointmentPtr Task::RemindAppointment() const { return m_Completed ? AppointmentPtr() : m_ConnectedAppointment; }

Date Task::PlannedEnd() {
  if (!m_Completed) return m_DateTime ? m_DateTime->EndDateTime() : 0;
  if (m_PlannedEndCache == 0) {
    Appointment& apm = connected(m_ConnectedAppointment);
    const Long tag = plannedEndTag(apm);
    if (tag == 0) return 0;
    double value = 0;
    if (remindtimefile::parseNumber(apm.TagData(tag), value)) m_PlannedEndCache = value;
  }
  return m_PlannedEndCache;
}

void Task::setPlannedEnd(Date value) {
  if (!m_Completed) {
    if (!m_DateTime) m_DateTime = std::make_shared<DateTimeNormal>();
    m_DateTime->setEndDateTime(value);
    m_Edits.Edited();
    return;
  }
  m_PlannedEndCache = value;
  Appointment& apm = connected(m_ConnectedAppointment);
  const QString text = remindtimefile::formatNumber(value);
  const Long tag = plannedEndTag(apm);
  if (tag != 0)
    apm.setTagData(tag, text);
  else
    apm.AddTag(kPlannedEndName, kTaskData, text);
}

DateTimeNormalPtr Task::DateTime() const {
  if (!m_Completed) return m_DateTime;
  return std::dynamic_pointer_cast<DateTimeNormal>(connected(m_ConnectedAppointment).DateTime());
}

void Task::setDateTime(const DateTimeNormalPtr& value) {
  if (m_Completed) {
    connected(m_ConnectedAppointment).setDateTime(value);
    return;
  }
  m_DateTime = value;
  m_Edits.Edited();
}

void Task::AfterDateTimeChange() {
  if (!m_Completed)
    NotifyChange();
  else
    connected(m_ConnectedAppointment).AfterDateTimeChange();
}

void Task::BeforeDateTimeChange() {
  if (m_Completed) connected(m_ConnectedAppointment).BeforeDateTimeChange();
}

void Task::NotifyChange() {
  if (m_Completed) {
    connected(m_ConnectedAppointment).NotifyChange();
    return;
  }
  m_Changed = true;
  if (m_ID != 0) {
    // The fields changed are this process's own since their setters ran (EditMarks).
    NotifierHub::Order order;
    Calendar& calendar = calendarOf(ParentCalendar());
    const quint64 told = LatestEdit();
    calendar.NoteOwnTaskTold(*this);
    NotifierHub::GetHub().SendChangeTask(InstanceID, *this, calendar.Path());
    MarkTold(told);
  } else {
    AddToTaskList();
  }
}

bool Task::Changed() const { return m_Completed ? connected(m_ConnectedAppointment).Changed() : m_Changed; }

QString Task::Title() const { return m_Completed ? connected(m_ConnectedAppointment).Title() : m_Title; }
void Task::setTitle(const QString& value) {
  if (m_Completed) {
    connected(m_ConnectedAppointment).setTitle(value);
    return;
  }
  setOwnTitle(value);
  m_Edits.Edited();
}

QString Task::Notes() const { return m_Completed ? connected(m_ConnectedAppointment).Notes() : m_Notes; }
void Task::setNotes(const QString& value) {
  if (m_Completed) {
    connected(m_ConnectedAppointment).setNotes(value);
    return;
  }
  m_Notes = value;
  m_Edits.Edited();
}

QString Task::Project() const { return m_Completed ? connected(m_ConnectedAppointment).Project() : m_Project; }
void Task::setProject(const QString& value) {
  if (m_Completed) {
    connected(m_ConnectedAppointment).setProject(value);
    return;
  }
  m_Project = value;
  m_Edits.Edited();
}

void Task::Remove() {
  if (m_Completed) {
    connected(m_ConnectedAppointment).Remove();
    return;
  }
  // The task and its reminder go as one change for the other instances.
  const NotifierHub::ChangeGroup change;
  Calendar& calendar = calendarOf(ParentCalendar());
  calendar.NoteOwnTaskRemoval(m_ID, m_Known, m_KnownOnDisk);
  if (m_ConnectedAppointment) m_ConnectedAppointment->Remove();
  calendar.DeleteTask(shared_from_this(), false);
}

void Task::Complete() {
  if (m_Completed) return;
  Calendar& calendar = calendarOf(ParentCalendar());
  // Its appointment stored and the task removed: one change for the other instances.
  const NotifierHub::ChangeGroup change;
  const Date start = m_DateTime ? m_DateTime->StartDateTime() : 0;
  m_PlannedEndCache = m_DateTime ? m_DateTime->EndDateTime() : 0;
  const AppointmentPtr apm = calendar.Appointment(start, platform::Clock::nowOle(), false, false);
  apm->setTitle(m_Title);
  apm->setNotes(m_Notes);
  apm->setProject(m_Project);
  apm->setFlags(calInvisible | calNoEdit | calNoDTChange | calTask);
  apm->AddTag(kPlannedEndName, kTaskData, remindtimefile::formatNumber(m_PlannedEndCache));
  apm->AfterDateTimeChange();
  const Long id = m_ID;
  Remove();
  calendar.NoteTaskCompletedAs(id, apm);
  m_Completed = true;
  m_ConnectedAppointment = apm;
}

void Task::InComplete() {
  if (!m_Completed) return;
  // Its appointment removed and the task added: one change for the other instances.
  const NotifierHub::ChangeGroup change;
  const AppointmentPtr apm = m_ConnectedAppointment;
  Appointment& a = connected(apm);
  setOwnTitle(a.Title());
  m_Notes = a.Notes();
  m_Project = a.Project();
  m_PlannedEndCache = 0;
  auto period = std::make_shared<DateTimeNormal>();
  period->setStartDateTime(a.DateTime()->StartDateTime());
  period->setEndDateTime(PlannedEnd());
  m_DateTime = period;
  a.Remove();
  m_ConnectedAppointment.reset();
  m_Completed = false;
  m_Changed = true;
  AddToTaskList();
}

Long Task::ID() const { return m_Completed ? 0 : m_ID; }

Date Task::RemindAt() const {
  if (m_Completed || !m_ConnectedAppointment) return 0;
  return m_ConnectedAppointment->DateTime()->StartDateTime();
}

void Task::setRemindAt(Date value) {
  if (m_Completed) return;
  // The reminder and the task that names it change as one for the other instances.
  const NotifierHub::ChangeGroup change;
  if (value == 0) {
    if (!m_ConnectedAppointment) return;
    // The task changes from here on (EditMarks): a catch-up while its reminder is out of its
    // month keeps the task's own reminder rather than taking the file's copy of it.
    m_Edits.Edited();
    m_ConnectedAppointment->Remove();
    setRemindAppointment(nullptr);
    ReminderMoved();
    return;
  }
  if (!m_ConnectedAppointment) {
    if (m_ID == 0) AddToTaskList();
    // The task's own from here on (as above): storing the reminder waits for the others, and
    // a task file another program writes meanwhile must not take the new reminder back.
    m_Edits.Edited();
    const AppointmentPtr reminder = calendarOf(ParentCalendar()).Appointment(value, value, false, false);
    reminder->setTitle(QStringLiteral("Erinnerung an Aufgabe \"") + m_Title + QLatin1Char('"'));
    reminder->setRemind(true);
    reminder->setRemindAt(0);
    reminder->setFlags(calInvisible | calNoEdit | calNoDTChange | calOnlyRemind | calTask);
    reminder->AddTag(kTaskReminderTagName, kTaskReminderTagType, QString::number(m_ID));
    setRemindAppointment(reminder);
    reminder->AfterDateTimeChange();
    ReminderMoved();
    return;
  }
  const AppointmentPtr reminder = m_ConnectedAppointment;
  if (value == reminder->DateTime()->StartDateTime()) return;
  m_Edits.Edited();  // (as above: the task's own from here on)
  reminder->BeforeDateTimeChange();
  reminder->DateTime()->setStartDateTime(value);
  reminder->DateTime()->setEndDateTime(value);
  reminder->AfterDateTimeChange();
  ReminderMoved();
}

void Task::ReminderMoved() {
  // The task file names the reminder by its month and number, which change with it.
  m_Edits.Edited();
  if (m_ID != 0) NotifyChange();
}

void Task::setChanged(bool value) {
  if (m_Completed)
    connected(m_ConnectedAppointment).setChanged(value);
  else
    m_Changed = value;
}

CalendarPtr Task::ParentCalendar() const { return readParent(m_ParentCalendar); }

void Task::setParentCalendar(const CalendarPtr& calendar) {
  if (!m_Completed) storeParent(m_ParentCalendar, calendar);
}

void Task::setID(Long value) {
  if (!m_Completed) m_ID = value;
}

void Task::setOwnTitle(QString title) {
  if (title == m_Title) return;
  if (!m_Title.isEmpty()) {
    std::erase(m_FormerTitles, m_Title);
    m_FormerTitles.push_back(m_Title);
    // A task retitled again and again: the files of the others are never many titles behind.
    constexpr size_t kKept = 8;
    if (m_FormerTitles.size() > kKept) m_FormerTitles.erase(m_FormerTitles.begin());
  }
  m_Title = std::move(title);
}

bool Task::HadTitle(const QString& title) const {
  return title == Title() || title == m_WrittenTitle ||
         std::find(m_FormerTitles.begin(), m_FormerTitles.end(), title) != m_FormerTitles.end();
}

void Task::AddToTaskList() { calendarOf(ParentCalendar()).AddTask(shared_from_this(), false); }

void Task::CopyFrom(Task& Source) {
  setOwnTitle(Source.Title());
  m_Changed = true;
  if (!m_DateTime) m_DateTime = std::make_shared<DateTimeNormal>();
  if (const DateTimeNormalPtr period = Source.DateTime()) m_DateTime->CopyFrom(*period);
  m_Notes = Source.Notes();
  m_ID = Source.ID();
  m_Project = Source.Project();
  if (!m_Completed) {
    const AppointmentPtr reminder = Source.RemindAppointment();
    if (!reminder) {
      m_ConnectedAppointment.reset();
    } else if (const FilePtr file = calendarOf(ParentCalendar()).GetFileByNumber(reminder->File(), true)) {
      // Point at this calendar's own copy of the reminder.
      m_ConnectedAppointment = findTaskReminder(*file, reminder->ID(), m_ID);
    }
  }
  MarkInStep();
}

void Task::TakeRead(Long id, QString title, QString notes, QString project, DateTimeNormalPtr period,
                    AppointmentPtr reminder) {
  if (m_Completed) return;
  m_ID = id;
  setOwnTitle(std::move(title));
  m_Notes = std::move(notes);
  m_Project = std::move(project);
  m_DateTime = std::move(period);
  m_ConnectedAppointment = std::move(reminder);
  m_WrittenTitle = m_Title;
  RememberKnown();
  m_KnownOnDisk.reset();
}

void Task::RememberKnown() {
  if (m_Completed || m_ID == 0) return;
  m_Known = std::make_shared<const hub::TaskFields>(NotifierHub::fieldsOf(*this));
}

void Task::Renumber(Long id) {
  if (m_Completed) return;
  const Long was = m_ID;
  m_ID = id;
  if (!m_ConnectedAppointment) return;
  Appointment& reminder = *m_ConnectedAppointment;
  const QString from = QString::number(was);
  for (Long i = 1; i <= reminder.TagsCount(); ++i)
    if (reminder.TagName(i) == kTaskReminderTagName && reminder.TagType(i) == kTaskReminderTagType &&
        reminder.TagData(i) == from)
      reminder.setTagData(i, QString::number(id));
  reminder.NotifyChange();
}

quint64 Task::LatestEdit() const {
  return std::max(m_Edits.Last(), m_DateTime ? m_DateTime->LastEdit() : quint64(0));
}

bool Task::TakeOver(Task& Theirs, bool fromFile) {
  if (KeepsOwn(fromFile)) {
    // The own version stays; what the file or the others hold of it is theirs now.
    if (m_Known) {
      if (fromFile) m_KnownOnDisk.reset();
      else if (!m_KnownOnDisk) m_KnownOnDisk = m_Known;
      m_Known = std::make_shared<const hub::TaskFields>(NotifierHub::fieldsOf(Theirs));
    }
    traceCalendar(QStringLiteral("calendar task keeps its own"),
                  QStringLiteral("%1 (%2) over %3 (%4)%5")
                      .arg(m_Title, m_Notes, Theirs.Title(), Theirs.Notes(), fromFile ? QString() : QStringLiteral(" told")));
    return false;
  }
  // Heard from another program, not written yet: the task file still holds what it held,
  // and a copy kept at the end may find that there (the other may leave it unwritten).
  std::shared_ptr<const hub::TaskFields> onDisk = fromFile ? nullptr : m_KnownOnDisk ? m_KnownOnDisk : m_Known;
  CopyFrom(Theirs);
  m_KnownOnDisk = std::move(onDisk);
  return true;
}

}  // namespace cycalendar
