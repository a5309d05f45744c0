/*
 * Hands callers ProcessCalendar and forwards their requests for appointments and tasks to it, once
 * the constructor has run InitCalendar.
 */
#include "cycalendar/CalendarMain.h"

#include "calendar_server/modCalendar.h"
#include "cycalendar/Calendar.h"

namespace cycalendar {

CalendarMain::CalendarMain() { InitCalendar(); }

CalendarMain::~CalendarMain() = default;

CalendarPtr CalendarMain::Calendar() const { return ProcessCalendar; }
// Returns the same pointer as Calendar(), so changes made through either reach one calendar.
CalendarPtr CalendarMain::Calend() const { return ProcessCalendar; }

AppointmentPtr CalendarMain::Appointment(Date StartDateTime, Date EndDateTime, bool AllDay, bool SaveNow) {
  return ProcessCalendar->Appointment(StartDateTime, EndDateTime, AllDay, SaveNow);
}

TaskPtr CalendarMain::Task(bool SaveNow) { return ProcessCalendar->Task(SaveNow); }

}  // namespace cycalendar
