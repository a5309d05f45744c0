#pragma once
// What the day and week views list: the appointments of a day (timed ones for the
// schedule, all-day ones for the list above it), the seven days of a week with their
// appointments, and the captions of both views. Invisible appointments are left out and
// each occurrence of a series is an entry of its own whose period is that occurrence.
#include <QString>
#include <vector>

#include "calendar_server/CalendarWait.h"
#include "cycalendar/Types.h"

namespace calendar_commands {

// Timed appointments and occurrences overlapping the day (Day at 00:00).
cycalendar::AppointmentsPtr DayScheduleAppointments(cycalendar::Date Day);
// All-day appointments and occurrences of the day.
cycalendar::AppointmentsPtr DayAllDayAppointments(cycalendar::Date Day);
// Monday to Sunday of the week that holds Day (each at 00:00).
std::vector<cycalendar::Date> WeekDays(cycalendar::Date Day);
// The appointments of each of those days, all-day ones included, in the same order.
std::vector<cycalendar::AppointmentsPtr> WeekAppointments(const std::vector<cycalendar::Date>& Days);

// What a view shows in place of its entries while the calendar cannot be read (another
// program keeps its files): the view fills itself once it can.
QString CalendarUnreadText();

// A view's look at the calendar while it fills itself: a month or the task list that another
// program keeps from this process is given up at once (the window does not wait for it), and
// Unread() says that the view must show CalendarUnreadText instead of entries. The calendar is
// then tried again every second; once it can be read, its change events (Change and
// TasksChange) make every open view fill itself.
class ViewLook {
 public:
  ViewLook() = default;
  ~ViewLook();
  ViewLook(const ViewLook&) = delete;
  ViewLook& operator=(const ViewLook&) = delete;
  bool Unread() const { return m_look.Missed(); }

 private:
  cycalendar::CalendarLook m_look{true};
};

// "Mittwoch, 15. Mai 2024".
QString DayCaption(cycalendar::Date Day);
// "13.05.2024 bis 19.05.2024" for the week starting on Monday.
QString WeekCaption(cycalendar::Date Monday);

}  // namespace calendar_commands
