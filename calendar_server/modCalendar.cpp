/*
 * Starts the one calendar of the process and holds the small routines the library's classes share.
 * InitCalendar fills the paths first, then creates the Calendar on them, and sets CalendarStarted
 * last. From the moment ProcessCalendar is assigned, readParent answers with it for an object
 * whose own slot is empty. The trace routines describe entries and months in short text.
 */
#include "calendar_server/modCalendar.h"

#include "cycalendar/Appointment.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/File.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/Enumerations.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"
#include "platform/Trace.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>
#include <unistd.h>

#include <cmath>

namespace cycalendar {

bool CalendarStarted = false;
QString ServerPath;
QString DataPath;
CalendarPtr ProcessCalendar;
Long InstanceID = 0;

const QString kMessageTitle = QStringLiteral("Calyra Calendar");

QString libraryFolder() {
  Dl_info info{};
  QString folder;
  // The address of a function of this library leads dladdr to the file it was loaded from, which
  // need not be the program's own. Without an answer the program's folder stands in.
  if (dladdr(reinterpret_cast<void*>(&InitCalendar), &info) && info.dli_fname)
    folder = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
  else
    folder = platform::programFolder();
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

void InitCalendar() {
  if (CalendarStarted) return;
  ServerPath = libraryFolder();
  // The application-data folder always exists under XDG ($XDG_DATA_HOME/calyra/).
  DataPath = platform::appDataFolder() + QStringLiteral("calendar");
  QDir().mkpath(DataPath);  // a folder that cannot be made shows up as save failures
  // Assigned before the object is set up, so readParent finds it during InitCalendarObject. If
  // that throws, CalendarStarted stays false and the next call begins again with a new Calendar.
  ProcessCalendar = std::make_shared<Calendar>();
  ProcessCalendar->InitCalendarObject(DataPath);
  // Unique among the running instances: the process ID.
  InstanceID = Long(getpid());
  CalendarStarted = true;
}

void traceCalendar(const QString& event, const QString& detail) {
  if (!platform::traceEnabled()) return;
  // The last eight digits of the millisecond clock, which start over about every 27.8 hours.
  platform::trace(event, QStringLiteral("%1 %2 %3")
                             .arg(QDateTime::currentMSecsSinceEpoch() % 100000000)
                             .arg(qint64(getpid()))
                             .arg(detail));
}

QString traceTitle(const Appointment& entry) {
  if (entry.AppointmentType() == 1 && (entry.Flags() & calOnlyRemind))
    return entry.Title() + QStringLiteral("@%1").arg(entry.OutsideID());
  return entry.AppointmentType() == 1 ? entry.Title() : QStringLiteral("->%1").arg(entry.OutsideID());
}

QString traceMonth(const File& month) {
  if (!platform::traceEnabled()) return QString();  // the trace is off: nothing to describe
  QStringList titles;
  for (const AppointmentPtr& entry : month.Appointments()->ConvertToCollection()) titles << traceTitle(*entry);
  return QString::number(month.FileLong()) + QLatin1Char('[') + titles.join(u',') + QLatin1Char(']');
}

bool DateInPeriod(Date d, const DateTimeNormal& Period) {
  // Compared as moments, because before day 0 the fraction still counts forward: -1.25 is 06:00
  // and -1.75 is 18:00 of the same day, though the plain values order the other way.
  const double m = platform::OleMoment(d);
  return platform::OleMoment(Period.StartDateTime()) <= m && m < platform::OleMoment(Period.EndDateTime());
}

bool DateInPeriods(Date d, const DateTimeNormal& Period1, const DateTimeNormal& Period2) {
  return DateInPeriod(d, Period1) && DateInPeriod(d, Period2);
}


Long RoundUpDate(Date d) { return Long(std::ceil(d)); }

// A day in March 2024 gives 2024 * 100 + 3 = 202403.
Long MonthNumberOf(Date d) { return Long(platform::Year(d) * 100 + platform::Month(d)); }

Date FirstOfMonth(Long year, Long month) { return platform::DateSerial(year, month, 1); }

bool IsMonthNumber(Long k) {
  if (k == 0) return true;
  // 202413 fails on month 13 and 9912 on year 99; a negative number fails on its year.
  const Long year = k / 100, month = k % 100;
  return year >= 100 && year <= 9999 && month >= 1 && month <= 12;
}

void storeParent(std::weak_ptr<Calendar>& slot, const CalendarPtr& calendar) {
  // An empty slot stands for the process-wide calendar, so null and ProcessCalendar are stored
  // alike.
  if (!calendar || calendar == ProcessCalendar) slot.reset();
  else slot = calendar;
}

CalendarPtr readParent(const std::weak_ptr<Calendar>& slot) {
  // A slot whose calendar is gone falls back to ProcessCalendar too, as the slot does not keep it
  // alive.
  if (CalendarPtr c = slot.lock()) return c;
  return ProcessCalendar;
}

}  // namespace cycalendar
