#pragma once
// Process-wide state of the calendar library and its small shared routines.
#include "cycalendar/Types.h"
#include "platform/Runtime.h"

namespace cycalendar {

// Set once the start-up has run to its end.
extern bool CalendarStarted;
// Folder of the library's own file, ending in "/".
extern QString ServerPath;
// The data folder, without a trailing "/".
extern QString DataPath;
// The one Calendar of the process.
extern CalendarPtr ProcessCalendar;
// This process's identity towards the notifier hub; 0 until the start-up ends.
extern Long InstanceID;

// Folder of the library's own file, ending in "/" (the hub is started from there).
QString libraryFolder();

// Runs the start-up once per process (CalendarMain calls it); throws on failure.
void InitCalendar();

// One of the server's named shared routines; CalendarMain::CollectionItemExists answers the
// same for the library's users.
template <typename T>
bool CollectionHasKey(const Collection<T>& Coll, const QString& Key) {
  return Coll.Exists(Key);
}
// Period start <= d < Period end.
bool DateInPeriod(Date d, const DateTimeNormal& Period);
// d lies in both periods (each start inclusive, end exclusive).
bool DateInPeriods(Date d, const DateTimeNormal& Period1, const DateTimeNormal& Period2);
// The smallest whole number not below d. One of the server's named shared routines; the
// occurrence walk counts whole days its own way and does not call it.
Long RoundUpDate(Date d);
// Dates as moments (before 30 Dec 1899 the plain values do not order like the times they
// stand for): d moved by a span of days, and whether a lies before b.
inline Date MomentPlus(Date d, double days) { return platform::OleFromMoment(platform::OleMoment(d) + days); }
inline bool MomentBefore(Date a, Date b) { return platform::OleMoment(a) < platform::OleMoment(b); }

// Message boxes of the calendar: title "Calyra Calendar".
extern const QString kMessageTitle;
// Month number (year * 100 + month) of a date.
Long MonthNumberOf(Date d);
// First day of a month (month numbers overflow into the next year).
Date FirstOfMonth(Long year, Long month);
// Whether k can name a month file: 0 (series without end) or year * 100 + month for a
// year of the calendar's dates (100 to 9999) and a month 1 to 12. A reference read from
// a file that names no such month finds nothing.
bool IsMonthNumber(Long k);

// A line of the opt-in trace (platform/Trace.h) about what the calendar did with the files
// and the other instances, with the time and this process's ID before the detail: with
// several instances on one trace file their lines can be told apart and put in order.
void traceCalendar(const QString& event, const QString& detail);
// For such a line: an entry's title (a link: its number), without reading anything.
QString traceTitle(const Appointment& entry);
// For such a line: the month's number and the titles of its appointments.
QString traceMonth(const File& month);

// The ParentCalendar rule: no reference is kept for the process-wide calendar.
void storeParent(std::weak_ptr<Calendar>& slot, const CalendarPtr& calendar);
CalendarPtr readParent(const std::weak_ptr<Calendar>& slot);

}  // namespace cycalendar
