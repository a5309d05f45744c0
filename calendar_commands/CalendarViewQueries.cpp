/*
 * Collects the appointments that the day and week views list, and gets those views filled later if
 * the calendar was blocked. A view keeps a ViewLook alive while it runs its queries; if that look
 * missed something, its destructor starts one shared timer. The timer polls the calendar's files
 * and, once they are free, raises the change events to which the views respond.
 */
#include "calendar_commands/CalendarViewQueries.h"

#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/DateExpr.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/Factory.h"
#include "cycalendar/Notificator.h"
#include "platform/DateTexts.h"
#include "platform/Trace.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <exception>

namespace calendar_commands {

using cycalendar::Date;

namespace {

constexpr cycalendar::Long Invisible = 1;
constexpr int kTryAgainMs = 1000;

// Tries the calendar's files every second until they can be read, then lets the views fill
// themselves. One watch for the program, owned by the application.
void watchUntilReadable() {
  // QPointer turns null when the application deletes the timer, so a later call finds no dangling
  // pointer. A running watch is left alone and a stopped one restarted.
  static QPointer<QTimer> watch;
  if (watch) {
    if (!watch->isActive()) watch->start();
    return;
  }
  if (!QCoreApplication::instance()) return;  // no event loop: nothing would try again
  watch = new QTimer(QCoreApplication::instance());
  watch->setInterval(kTryAgainMs);
  QObject::connect(watch, &QTimer::timeout, [] {
    try {
      const cycalendar::CalendarPtr calendar = CommandsCalendar();
      // The timer keeps running here, so the next tick tries again.
      if (!calendar || !calendar->FilesFree()) return;
      // Stopping comes before the events: a view refilled by them may miss the calendar again and
      // restart this watch, which a later stop would cancel.
      watch->stop();
      platform::trace(QStringLiteral("calendar readable again"));
      if (const cycalendar::NotificatorPtr n = calendar->Notificator()) {
        n->RaiseChange(false);
        n->RaiseTasksChange();
      }
    } catch (const std::exception&) {
      watch->stop();  // no calendar: its failure has been told where it was asked for
    }
  });
  watch->start();
}

// The two switches select the kind: false/false for timed entries, true/true for all-day ones
// alone, true/false for both. The period runs from Day to 00:00 of the next day.
cycalendar::AppointmentsPtr dayQuery(cycalendar::DateTimeNormal& Period, Date Day, bool AlsoAllDay, bool OnlyAllDay) {
  Period.setStartDateTime(Day);
  Period.setEndDateTime(Day + 1);
  return CommandsCalendar()->AllAppointmentsInPeriod(Period, true, AlsoAllDay, OnlyAllDay, false, 0, Invisible, 0, 0,
                                                     false);
}

}  // namespace

QString CalendarUnreadText() {
  return QStringLiteral("Der Kalender kann gerade nicht gelesen werden, weil ein anderes Programm ihn speichert. "
                        "Die Einträge erscheinen hier, sobald er wieder frei ist.");
}

// Whether something was missed is known only after the queries, so the check waits until the look
// ends.
ViewLook::~ViewLook() {
  if (m_look.Missed()) {
    platform::trace(QStringLiteral("calendar unread"));
    watchUntilReadable();
  }
}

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

// Monday is used as given, not moved to the start of its week; adding 6 gives the Sunday.
QString WeekCaption(Date Monday) {
  return platform::ShortDate(Monday) + QStringLiteral(" bis ") + platform::ShortDate(Monday + 6);
}

}  // namespace calendar_commands
