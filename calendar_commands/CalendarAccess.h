#pragma once
// The calendar the typed commands work on and the day an open day view shows.
#include "cycalendar/Types.h"

namespace calendar_commands {

// The day shown by the open day view (0 = none): an appointment typed without a day lands
// on it. The day view sets it and clears it when it closes.
extern cycalendar::Date CalendarDayContext;

// The process-wide calendar, or the one a test tool has set. Throws when the calendar cannot
// start (no notifier hub can run); the next call tries again. Callers tell the user once.
cycalendar::CalendarPtr CommandsCalendar();
// Uses another calendar (a test tool's own data folder); no object goes back to the
// process-wide one.
void setCommandsCalendar(const cycalendar::CalendarPtr& calendar);

}  // namespace calendar_commands
