/*
 * Routes requests for calendar views and editors to whichever CalendarWindows object is installed,
 * or to a built-in one that answers that the window is not available. The free functions are the
 * entry points: they fetch the current object through calendarWindows() on each call, so a change
 * of installation takes effect at once. The openers for a single appointment or task reject null
 * before forwarding.
 */
#include "calendar_commands/CalendarWindows.h"

#include "cycalendar/Appointment.h"
#include "engine/NotAvailableAnswer.h"

namespace calendar_commands {

CalendarWindows::~CalendarWindows() = default;

bool CalendarWindows::ShowCalendarDay(cycalendar::Date, const cycalendar::AppointmentPtr&) {
  return engine::AnswerNotAvailable(QStringLiteral("die Tagesansicht"));
}

bool CalendarWindows::ShowCalendarWeek(cycalendar::Date, const cycalendar::AppointmentPtr&) {
  return engine::AnswerNotAvailable(QStringLiteral("die Wochenansicht"));
}

bool CalendarWindows::ShowTasks() { return engine::AnswerNotAvailable(QStringLiteral("die Aufgabenliste")); }

bool CalendarWindows::ShowAppointment(const cycalendar::AppointmentPtr&, bool, bool, bool, bool) {
  return engine::AnswerNotAvailable(QStringLiteral("der Termineditor"));
}

bool CalendarWindows::ShowTask(const cycalendar::TaskPtr&, bool, bool, bool) {
  return engine::AnswerNotAvailable(QStringLiteral("der Aufgabeneditor"));
}

bool CalendarWindows::ShowRemindSettings(bool) {
  return engine::AnswerNotAvailable(QStringLiteral("die Erinnerungseinstellungen"));
}

namespace {
// Returns a reference to the pointer itself, so setCalendarWindows can assign through it. As a
// local static it is ready at first use, even during the program's start.
CalendarWindows*& installed() {
  static CalendarWindows* windows = nullptr;
  return windows;
}
}  // namespace

CalendarWindows& calendarWindows() {
  static CalendarWindows quiet;
  return installed() ? *installed() : quiet;
}

// Only the pointer is stored, so the owner must install nullptr or another object before
// destroying this one; otherwise the next opener would use a dead object.
void setCalendarWindows(CalendarWindows* windows) { installed() = windows; }

bool ShowCalendarDay(cycalendar::Date Day, const cycalendar::AppointmentPtr& Select) {
  return calendarWindows().ShowCalendarDay(Day, Select);
}

bool ShowCalendarWeek(cycalendar::Date Day, const cycalendar::AppointmentPtr& Select) {
  return calendarWindows().ShowCalendarWeek(Day, Select);
}

bool ShowTasks() { return calendarWindows().ShowTasks(); }

bool ShowAppointment(const cycalendar::AppointmentPtr& Apm, bool DontClosePrevious, bool OnModal, bool IsNew,
                     bool NoPicture) {
  if (!Apm) return false;
  // The editor works on the stored appointment behind an occurrence or a link.
  cycalendar::AppointmentPtr real = Apm->getAppointment();
  // An appointment with no stored one behind it is passed on as it is.
  return calendarWindows().ShowAppointment(real ? real : Apm, DontClosePrevious, OnModal, IsNew, NoPicture);
}

bool ShowTask(const cycalendar::TaskPtr& Tsk, bool DontClosePrevious, bool OnModal, bool IsNew) {
  if (!Tsk) return false;
  return calendarWindows().ShowTask(Tsk, DontClosePrevious, OnModal, IsNew);
}

}  // namespace calendar_commands
