#include "calendar_commands/CalendarAccess.h"

#include "cycalendar/CalendarMain.h"

namespace calendar_commands {

cycalendar::Date CalendarDayContext = 0;

namespace {
cycalendar::CalendarPtr& chosenCalendar() {
  static cycalendar::CalendarPtr calendar;
  return calendar;
}
}  // namespace

cycalendar::CalendarPtr CommandsCalendar() {
  if (chosenCalendar()) return chosenCalendar();
  static cycalendar::CalendarMain main;  // starts the calendar library on first use
  return main.Calend();
}

void setCommandsCalendar(const cycalendar::CalendarPtr& calendar) { chosenCalendar() = calendar; }

}  // namespace calendar_commands
