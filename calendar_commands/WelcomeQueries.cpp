#include "calendar_commands/WelcomeQueries.h"

#include <exception>

#include "calendar_commands/CalendarQueries.h"
#include "calendar_commands/CalendarViewQueries.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTime.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/Task.h"
#include "platform/DateTexts.h"

namespace calendar_commands {

QString WelcomeGreeting(const QTime& Time) {
  const int s = Time.msecsSinceStartOfDay() / 1000;
  if (s >= 4 * 3600 && s <= 11 * 3600 + 30 * 60) return QStringLiteral("Guten Morgen!");
  if (s >= 17 * 3600 + 30 * 60 && s <= 23 * 3600 + 30 * 60) return QStringLiteral("Guten Abend!");
  return QStringLiteral("Herzlich Willkommen!");
}

QString WelcomeDateLine(cycalendar::Date Today) {
  return QStringLiteral("Es ist ") + platform::WeekdayName(Today) + QStringLiteral(", der ") +
         platform::DayMonthYear(Today) + u'.';
}

QString WelcomeAppointmentsHeading(int Count) {
  if (Count == 1) return QStringLiteral("Folgender Eintrag findet sich heute in Ihrem Terminplan:");
  if (Count > 1) return QStringLiteral("Folgende Einträge finden sich heute in Ihrem Terminplan:");
  return QStringLiteral("Es befinden sich für heute keine Einträge in Ihrem Terminplan.");
}

QString WelcomePictureCaption(const cycalendar::AppointmentPtr& Appointment, cycalendar::Date Today) {
  if (!Appointment) return QString();
  if (Appointment->AllDay()) return Appointment->Title();
  const cycalendar::DateTimePtr period = Appointment->DateTime();
  if (!period) return QString();
  const cycalendar::Date start = period->StartDateTime();
  const QString time = platform::ShortTime(start);
  if (start < Today)
    return QStringLiteral("seit ") + platform::ShortDate(start) + u' ' + time + QStringLiteral("  ") +
           Appointment->Title();
  return time + QStringLiteral("  ") + Appointment->Title();
}

WelcomeDay QueryWelcomeDay(const cycalendar::CalendarPtr& Calendar, cycalendar::Date Today) {
  WelcomeDay day;
  if (!Calendar) return day;
  const ViewLook look;
  // The query answers what it could read; a month file it could not read has told the user.
  day.Appointments = Calendar->AllAppointmentsInPeriod(cycalendar::DateTimeNormal(Today, Today + 1), true, true, false,
                                                       false, 0, 1, 0, 0, false);
  if (day.Appointments) {
    // In the order the list shows them: all-day entries first, then by start.
    day.Appointments->Sort();
    for (const cycalendar::AppointmentPtr& a : *day.Appointments) {
      if (!a) continue;
      int flags = -1;
      const QString path = GetAppointmentTags(*a, flags);
      if (path.isEmpty()) continue;
      day.PictureFiles << path;
      day.PictureAppointments << a;
    }
  }
  try {
    day.Tasks = Calendar->IncompleteTasksBefore(Today + 1);
  } catch (const std::exception&) {
    // The task file has reported its own failure to the user; the day shows no tasks.
    day.Tasks.Clear();
  }
  if (day.Tasks.Count() > 0) Calendar->SortTasks(day.Tasks);
  day.Unread = look.Unread();
  if (day.Unread) {
    // Nothing of a day read in part is shown as the day's.
    day.PictureFiles.clear();
    day.PictureAppointments.clear();
    day.Tasks.Clear();
  }
  return day;
}

}  // namespace calendar_commands
