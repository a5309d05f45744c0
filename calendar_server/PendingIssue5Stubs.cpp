// Placeholder bodies for the members of series rules, tasks, reminders, categories,
// change events and the about window. Each entry is deleted here when its real body lands
// in its own file.
#include "calendar_server/modCalendar.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/Categories.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/DateTimeSerial.h"
#include "cycalendar/Notificator.h"
#include "cycalendar/SpecialRemindTime.h"
#include "cycalendar/Task.h"
#include "platform/MessageBox.h"

namespace cycalendar {

namespace {
// The argument becomes the subject of a fixed German sentence, so callers pass a noun phrase with
// its article: "Das Löschen von Aufgaben" gives "Das Löschen von Aufgaben ist noch nicht
// verfügbar." It is decoded as UTF-8, which the umlauts in the literals need.
void notAvailable(const char* what) {
  platform::messageBox(QStringLiteral("%1 ist noch nicht verfügbar.").arg(QString::fromUtf8(what)), kMessageTitle);
}
}  // namespace

// ---- DateTimeSerial ----
DateTimeSerial::~DateTimeSerial() = default;
// Stored unchecked, and the start date is not adjusted here.
void DateTimeSerial::setN(Long value) { m_n = value; }
void DateTimeSerial::AdjustStartDate() {}
Integer DateTimeSerial::DateTimeType() const { return 2; }
bool DateTimeSerial::OverLapsWith(const DateTimeNormal&, PeriodCollection*, bool) { return false; }
Date DateTimeSerial::GetFirstDate() { return m_SeriesStartDateTime + m_StartDateTime; }
// A series without end answers -1 and its end fields are not read. Test for this before comparing:
// as a plain number, -1 lies before any positive first date.
Date DateTimeSerial::GetLastDate() { return m_Eternal ? -1 : m_SeriesEndDateTime + m_EndDateTime; }
// Works only while a shared pointer already owns the object; called from a constructor or on a
// stack object, shared_from_this() throws std::bad_weak_ptr.
DateTimeSerialPtr DateTimeSerial::Series() { return shared_from_this(); }
// The same sum as GetFirstDate(), so a change to one belongs in the other. With 38000 as series
// start and 0.375 as start, both give 38000.375.
Date DateTimeSerial::FirstOccurency() { return m_SeriesStartDateTime + m_StartDateTime; }
// Reads through the getters but writes the members directly, so no setter runs on the target. A
// field added to the series rule has to be added here too, or copies silently keep their old
// value.
void DateTimeSerial::CopyFrom(const DateTimeSerial& Source) {
  m_StartDateTime = Source.StartDateTime();
  m_EndDateTime = Source.EndDateTime();
  m_SeriesStartDateTime = Source.SeriesStartDateTime();
  m_SeriesEndDateTime = Source.SeriesEndDateTime();
  m_RepetitionMode = Source.RepetitionMode();
  m_m = Source.m();
  m_n = Source.n();
  m_InMonth = Source.InMonth();
  m_Weekdays = Source.Weekdays();
  m_Eternal = Source.Eternal();
}

// ---- Task ----
Task::~Task() = default;
// Ignored without a message once the task is completed; the earlier link stays in the member.
void Task::setRemindAppointment(const AppointmentPtr& value) {
  if (!m_Completed) m_ConnectedAppointment = value;
}
// Completion only hides the link: the member keeps its value, so the appointment shows again if
// m_Completed is cleared.
AppointmentPtr Task::RemindAppointment() const { return m_Completed ? nullptr : m_ConnectedAppointment; }
// 0 stands for "no period set" and cannot be told from an end that really is 0.
Date Task::PlannedEnd() { return m_DateTime ? m_DateTime->EndDateTime() : 0; }
// Without a period the value is dropped, so setDateTime() has to come first.
void Task::setPlannedEnd(Date value) {
  if (m_DateTime) m_DateTime->setEndDateTime(value);
}
DateTimeNormalPtr Task::DateTime() const { return m_DateTime; }
void Task::setDateTime(const DateTimeNormalPtr& value) { m_DateTime = value; }
void Task::AfterDateTimeChange() {}
void Task::BeforeDateTimeChange() {}
// The text setters below do not raise this flag; whoever changes a title, notes or project has to
// call this or setChanged(true).
void Task::NotifyChange() { m_Changed = true; }
bool Task::Changed() const { return m_Changed; }
QString Task::Title() const { return m_Title; }
void Task::setTitle(const QString& value) { m_Title = value; }
QString Task::Notes() const { return m_Notes; }
void Task::setNotes(const QString& value) { m_Notes = value; }
QString Task::Project() const { return m_Project; }
void Task::setProject(const QString& value) { m_Project = value; }
void Task::Remove() { notAvailable("Das Löschen von Aufgaben"); }
void Task::Complete() { notAvailable("Das Erledigen von Aufgaben"); }
void Task::InComplete() { notAvailable("Das Wiederöffnen von Aufgaben"); }
// A completed task reports 0 whatever m_ID holds, so completed tasks cannot be told apart by ID.
Long Task::ID() const { return m_Completed ? 0 : m_ID; }
Date Task::RemindAt() const { return 0; }
void Task::setRemindAt(Date) { notAvailable("Die Erinnerung an Aufgaben"); }
void Task::setChanged(bool value) { m_Changed = value; }
CalendarPtr Task::ParentCalendar() const { return readParent(m_ParentCalendar); }
// Fixed once the task is completed, yet ParentCalendar() still answers then, unlike ID() and
// RemindAppointment().
void Task::setParentCalendar(const CalendarPtr& calendar) {
  if (!m_Completed) storeParent(m_ParentCalendar, calendar);
}
void Task::setID(Long value) {
  if (!m_Completed) m_ID = value;
}
void Task::AddToTaskList() {}
void Task::CopyFrom(Task&) {}

// ---- Categories ----
Categories::Categories() = default;
Categories::~Categories() = default;
CalendarPtr Categories::Calendar() const { return readParent(m_ParentCalendar); }
// Agrees with Count() and Names(): no name exists, the count is 0 and the list is empty, so a loop
// over the names does nothing.
bool Categories::CategoryExists(const QString&) const { return false; }
Long Categories::Color(const QString&) const { return 0; }
void Categories::setColor(const QString&, Long) {}
void Categories::Add(const QString&, Long) {}
void Categories::Remove(const QString&) {}
Long Categories::Count() const { return 0; }
void Categories::Save() {}
QStringList Categories::Names() const { return {}; }
void Categories::setParentCalendar(const CalendarPtr& calendar) { storeParent(m_ParentCalendar, calendar); }
void Categories::ReadCategories() {}
void Categories::WriteCategories() {}
void Categories::ResetColorCaches(const QString&, Long) {}

// ---- SpecialRemindTime ----
SpecialRemindTime::~SpecialRemindTime() = default;

// ---- Notificator ----
Notificator::Notificator() = default;
Notificator::~Notificator() = default;
// The argument is not passed on: Change() carries no value, so listeners cannot tell the two cases
// apart.
void Notificator::RaiseChange(bool) { emit Change(); }
void Notificator::RaiseTasksChange() { emit TasksChange(); }
CalendarPtr Notificator::ParentCalendar() const { return readParent(m_ParentCalendar); }
void Notificator::setParentCalendar(const CalendarPtr& calendar) { storeParent(m_ParentCalendar, calendar); }

// ---- Calendar: reminders, categories, tasks, about ----
bool Calendar::GetRemindAppointments(AppointmentCollection&) { return false; }
// Callers have to test for null before using the result.
CategoriesPtr Calendar::Categories() { return nullptr; }
void Calendar::SaveSpecialRemindTimes() {}
void Calendar::ShowAbout() { notAvailable("Das Info-Fenster des Kalenders"); }
// Created empty on the first call, then the same collection each time. The reference leads to the
// member itself, so what a caller adds stays for the next one; the period queries below return
// separate collections by value.
TaskCollection& Calendar::IncompleteTasks() {
  if (!m_TaskList) m_TaskList.emplace();
  return *m_TaskList;
}
TaskCollection Calendar::IncompleteTasksInPeriod(const DateTimeNormal&) { return {}; }
TaskCollection Calendar::IncompleteTasksBefore(Date) { return {}; }
TaskCollection Calendar::CompleteTasksInPeriod(const DateTimeNormal&) { return {}; }
TaskPtr Calendar::Task(bool) { return nullptr; }
void Calendar::SortTasks(TaskCollection&) {}
TaskPtr Calendar::IncompleteTaskFromID(Long) { return nullptr; }
void Calendar::LoadTasks() {}
void Calendar::SaveTasksIfChanged() {}
void Calendar::SaveTasks() {}
void Calendar::AddTask(const TaskPtr&, bool) {}
void Calendar::DeleteTask(const TaskPtr&, bool) {}
// Null means "not found", as in IncompleteTaskFromID() and TaskFromAppointment().
TaskPtr Calendar::FindTaskByID(Long) { return nullptr; }
TaskPtr Calendar::TaskFromAppointment(const AppointmentPtr&) { return nullptr; }
void Calendar::RemoveSpecialRemindTimesOf(const AppointmentPtr&) {}
void Calendar::ResetReminderCache() {}
void Calendar::ReadSpecialRemindTimes() {}
void Calendar::WriteSpecialRemindTimes() {}
void Calendar::Notificator_Change() {}

// ---- Calendar: notifier events ----
void Calendar::Hub_BeforeLoadFile(Long, Long, const QString&) {}
void Calendar::Hub_BeforeLoadTasks(Long, const QString&) {}
void Calendar::Hub_DoDelete(Long, const AppointmentPtr&, const QString&) {}
void Calendar::Hub_DoChange(Long, const AppointmentPtr&, const QString&) {}
void Calendar::Hub_AnythingChanged(Long, const QString&) {}
void Calendar::Hub_DoWrite(Long, const AppointmentPtr&, const QString&) {}
void Calendar::Hub_Saved(Long, Long, const QString&) {}
void Calendar::Hub_SRTChanged(Long, const QString&) {}
void Calendar::Hub_CategoriesChanged(Long, const QString&) {}
void Calendar::Hub_NewLoaded(Long, const QString&) {}
void Calendar::Hub_TasksSaved(Long, const QString&) {}
void Calendar::Hub_DoDeleteTask(Long, const TaskPtr&, const QString&) {}
void Calendar::Hub_DoChangeTask(Long, const TaskPtr&, const QString&) {}
// Leaves m_TaskList as it is, so the event does not change what IncompleteTasks() returns.
void Calendar::Hub_DoAddTask(Long, const TaskPtr&, const QString&) {}

}  // namespace cycalendar
