/*
 * Adapters that answer the list's calls by asking the calendar object they hold. Values are read
 * afresh at each call, so a wrapper shows later changes to its appointment or task.
 */
#include "controls/ListCalendarSources.h"

#include "cycalendar/Appointment.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/DateTime.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/Task.h"

QString CalendarListAppointment::Title() const { return a_->Title(); }
bool CalendarListAppointment::AllDay() const { return a_->AllDay(); }
bool CalendarListAppointment::Remind() const { return a_->Remind(); }
qint32 CalendarListAppointment::Flags() const { return a_->Flags(); }
qint32 CalendarListAppointment::Color() const { return a_->Color(); }
platform::Date CalendarListAppointment::StartDateTime() const {
  const auto dt = a_->DateTime();
  return dt ? dt->StartDateTime() : 0;
}
platform::Date CalendarListAppointment::EndDateTime() const {
  const auto dt = a_->DateTime();
  return dt ? dt->EndDateTime() : 0;
}

int CalendarListAppointments::Count() const { return int(apps_.Count()); }
// Reorders the calendar's own collection, so an index taken before the call may name another
// appointment afterwards.
void CalendarListAppointments::Sort() { apps_.Sort(); }
// Makes a new wrapper per call, so appointments are to be compared through Object(), not by
// wrapper pointer.
std::shared_ptr<ListAppointment> CalendarListAppointments::Item(int index) const {
  return std::make_shared<CalendarListAppointment>(apps_.Item(cycalendar::Long(index)));
}

bool CalendarListTask::Completed() const { return t_->Completed(); }
QString CalendarListTask::Title() const { return t_->Title(); }
platform::Date CalendarListTask::EndDateTime() const {
  const auto dt = t_->DateTime();
  // A task without a date record falls back to its planned end, an appointment to 0.
  return dt ? dt->EndDateTime() : t_->PlannedEnd();
}
