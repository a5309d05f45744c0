#include "calendar_commands/CalendarViewQueries.h"

#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/DateExpr.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/Factory.h"
#include "platform/DateTexts.h"

namespace calendar_commands {

using cycalendar::Date;

namespace {

constexpr cycalendar::Long Invisible = 1;

cycalendar::AppointmentsPtr dayQuery(cycalendar::DateTimeNormal& Period, Date Day, bool AlsoAllDay, bool OnlyAllDay) {
  Period.setStartDateTime(Day);
  Period.setEndDateTime(Day + 1);
  return CommandsCalendar()->AllAppointmentsInPeriod(Period, true, AlsoAllDay, OnlyAllDay, false, 0, Invisible, 0, 0,
                                                     false);
}

}  // namespace

cycalendar::AppointmentsPtr DayScheduleAppointments(Date Day) {
  return dayQuery(*cycalendar::New<cycalendar::DateTimeNormal>(), DateOnly(Day), false, false);
}

cycalendar::AppointmentsPtr DayAllDayAppointments(Date Day) {
  return dayQuery(*cycalendar::New<cycalendar::DateTimeNormal>(), DateOnly(Day), true, true);
}

std::vector<Date> WeekDays(Date Day) {
  const Date monday = DateOnly(WeekStart(Day));
  std::vector<Date> days;
  for (int i = 0; i < 7; ++i) days.push_back(monday + i);
  return days;
}

std::vector<cycalendar::AppointmentsPtr> WeekAppointments(const std::vector<Date>& Days) {
  // One period object serves the seven queries.
  const auto period = cycalendar::New<cycalendar::DateTimeNormal>();
  std::vector<cycalendar::AppointmentsPtr> result;
  for (Date day : Days) result.push_back(dayQuery(*period, day, true, false));
  return result;
}

QString DayCaption(Date Day) { return platform::LongDate(Day); }

QString WeekCaption(Date Monday) {
  return platform::ShortDate(Monday) + QStringLiteral(" bis ") + platform::ShortDate(Monday + 6);
}

}  // namespace calendar_commands
