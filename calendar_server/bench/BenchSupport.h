#pragma once
// Shared by the calendar benchmarks: a calendar on a fresh data folder below the
// benchmark's own temporary home (main() points the XDG folders there).
#include "cycalendar/cycalendar.h"

#include <QString>

namespace bench {

// A new, empty data folder.
QString freshDataFolder(const QString& name);
// A calendar on that folder (the notifier hub is started on demand).
cycalendar::CalendarPtr openCalendar(const QString& folder);

}  // namespace bench
