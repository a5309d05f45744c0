#pragma once
// The figure's way to the calendar: one application object made on first use and kept
// for the life of the process.
#include "cycalendar/Types.h"

namespace figure {

// The process-wide calendar; null while it cannot be started (the next call tries again).
cycalendar::CalendarPtr FigureCalendar();
// The calendar when it was started; null otherwise (nothing is started).
cycalendar::CalendarPtr FigureCalendarIfStarted();

}  // namespace figure
