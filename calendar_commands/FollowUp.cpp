/*
 * Builds the German texts and follow-up questions for a newly created appointment or task, and
 * turns either kind of entry into the other. An appointment counts as a series, a reminder or an
 * ordinary one, and the headline and the questions follow that choice, while its details are
 * worded by series, all-day or timed entry. Both conversions create the new entry before they
 * remove the old one, so that order has to stay.
 */
#include "calendar_commands/FollowUp.h"

#include <cmath>

#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/DateExpr.h"
#include "calendar_commands/LangSpez.h"
#include "calendar_commands/TypedEntries.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTime.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/DateTimeSerial.h"
#include "cycalendar/Task.h"
#include "platform/DateTexts.h"
#include "platform/Runtime.h"

namespace calendar_commands {

using platform::LongDate;
using platform::ShortTime;

namespace {

const QString CRLF = QStringLiteral("\r\n");

// An appointment without a DateTime is no series, and by the same test no reminder, so it gets the
// wording of an ordinary appointment.
bool isSeries(const cycalendar::Appointment& Apm) {
  return Apm.DateTime() && Apm.DateTime()->DateTimeType() == 2;
}

// A reminder is an appointment of zero length. Series are excluded first, so one whose start and
// end coincide is still treated as a series.
bool isReminder(const cycalendar::Appointment& Apm) {
  return !isSeries(Apm) && Apm.DateTime() && Apm.DateTime()->StartDateTime() == Apm.DateTime()->EndDateTime();
}

// The unit names passed in bring their own leading blank, because nothing is put between number
// and name here. Only exactly 1 takes the singular.
QString unit(qint64 n, const char* one, const char* many) {
  return QString::number(n) + QString::fromUtf8(n == 1 ? one : many);
}

}  // namespace

QString DurationLine(cycalendar::Date Start, cycalendar::Date End) {
  // Dates are fractions of a day held as doubles, so a span of 30 minutes can come out slightly
  // below 30; the small addition stops floor from turning it into 29. Left-over seconds are
  // dropped, and a span under one minute or a negative one gives no line. From 10:00 to 11:30 is
  // 0.0625 * 1440 = 90, hence h = 1 and m = 30: "Dauer: 1 Stunde und 30 Minuten".
  const qint64 d = qint64(std::floor((End - Start) * 1440.0 + 1e-7));
  if (d <= 0) return QString();
  const qint64 h = d / 60, m = d % 60;
  if (h >= 1 && m == 0) return QStringLiteral("Dauer: ") + unit(h, " Stunde", " Stunden");
  if (h >= 1) return QStringLiteral("Dauer: ") + unit(h, " Stunde", " Stunden") + QStringLiteral(" und ") +
                     unit(m, " Minute", " Minuten");
  return QStringLiteral("Dauer: ") + unit(m, " Minute", " Minuten");
}

QString NewAppointmentHeadline(const cycalendar::Appointment& Apm) {
  if (isSeries(Apm)) return QStringLiteral("Eine Terminserie wurde erstellt:");
  if (isReminder(Apm)) return QStringLiteral("Eine Erinnerung wurde erstellt:");
  return QStringLiteral("Ein Termin wurde erstellt:");
}

QString NewAppointmentInformation(const cycalendar::Appointment& Apm) {
  QString text = Apm.Title() + CRLF + CRLF;
  const cycalendar::DateTimePtr dt = Apm.DateTime();
  if (!dt) return text;
  const cycalendar::Date start = dt->StartDateTime(), end = dt->EndDateTime();
  // The series is tested before the all-day flag because a series can be all-day as well; it then
  // keeps its description and just loses the time and duration lines.
  if (const cycalendar::DateTimeSerialPtr series = dt->Series()) {
    text += QStringLiteral("Ab ") + LongDate(series->FirstOccurency()) + CRLF + SeriesDescription(series);
    if (!Apm.AllDay()) {
      text += CRLF + QStringLiteral("um ") + ShortTime(start);
      const QString duration = DurationLine(start, end);
      // DurationLine is empty for a zero-length entry, so the line break is added only together
      // with a text.
      if (!duration.isEmpty()) text += CRLF + duration;
    }
  } else if (Apm.AllDay()) {
    // The end of an all-day entry is the midnight after its last day: start + 1 is a single day,
    // and from the 4th at 00:00 to the 7th at 00:00 is "3 Tage". The tolerance and the rounding
    // absorb floating-point error.
    if (std::fabs(start + 1 - end) < 1e-9)
      text += QStringLiteral("Am ") + LongDate(start);
    else
      text += QStringLiteral("Ab ") + LongDate(start) + CRLF + QStringLiteral("Dauer: ") +
              QString::number(qint64(std::llround(end - start))) + QStringLiteral(" Tage");
  } else {
    text += QStringLiteral("Am ") + LongDate(start) + QStringLiteral(" um ") + ShortTime(start) + CRLF +
            DurationLine(start, end);
  }
  return text;
}

// Each action pairs a question with a short key. The keys "edit", "gotoday" and "undo" are the
// same for all three kinds of appointment, and only the wording differs.
QList<FollowUpAction> NewAppointmentActions(const cycalendar::Appointment& Apm) {
  if (isSeries(Apm))
    return {{QStringLiteral("die Terminserie bearbeiten?"), QStringLiteral("edit")},
            {QStringLiteral("den Anfangstag der Terminserie betrachten?"), QStringLiteral("gotoday")},
            {QStringLiteral("die Terminserienerstellung rückgängig machen?"), QStringLiteral("undo")}};
  if (isReminder(Apm))
    return {{QStringLiteral("den Erinnerungstermin bearbeiten?"), QStringLiteral("edit")},
            {QStringLiteral("den Tag der Erinnerung betrachten?"), QStringLiteral("gotoday")},
            {QStringLiteral("die Erinnerungserstellung rückgängig machen?"), QStringLiteral("undo")}};
  QList<FollowUpAction> actions{{QStringLiteral("den Termin bearbeiten?"), QStringLiteral("edit")},
                                {QStringLiteral("den Tag des Termins betrachten?"), QStringLiteral("gotoday")}};
  const cycalendar::DateTimePtr dt = Apm.DateTime();
  // The task is offered only when start and end both lie at midnight, as an appointment with clock
  // times would lose them in a task text that shows days alone. It is inserted here so that undo
  // stays last.
  if (dt && platform::TimeValueOf(dt->StartDateTime()) == 0 && platform::TimeValueOf(dt->EndDateTime()) == 0)
    actions.append({QStringLiteral("statt des Termins eine Aufgabe erstellen?"), QStringLiteral("task")});
  actions.append({QStringLiteral("die Terminerstellung rückgängig machen?"), QStringLiteral("undo")});
  return actions;
}

QString NewAppointmentHelpTopic(const cycalendar::Appointment& Apm) {
  return isSeries(Apm) ? QStringLiteral("features_calendar_createser_input")
                       : QStringLiteral("features_calendar_create_input");
}

QString NewTaskHeadline() { return QStringLiteral("Eine Aufgabe wurde erstellt:"); }

// The task must have a DateTime, since it is used without a null check, unlike in
// NewAppointmentInformation.
QString NewTaskInformation(const cycalendar::Task& Tsk) {
  return Tsk.Title() + CRLF + CRLF + QStringLiteral("Beginnt am: ") + LongDate(Tsk.DateTime()->StartDateTime()) +
         CRLF + QStringLiteral("Fertigzustellen bis: ") + LongDate(Tsk.DateTime()->EndDateTime());
}

QList<FollowUpAction> NewTaskActions() {
  return {{QStringLiteral("die Aufgabe bearbeiten?"), QStringLiteral("edit")},
          {QStringLiteral("die Aufgabenliste betrachten?"), QStringLiteral("tasks")},
          {QStringLiteral("statt der Aufgabe einen Termin erstellen?"), QStringLiteral("appmnt")},
          {QStringLiteral("statt der Aufgabe eine Notiz erstellen?"), QStringLiteral("note")},
          {QStringLiteral("die Aufgabenerstellung rückgängig machen?"), QStringLiteral("undo")}};
}

QString NewTaskHelpTopic() { return QStringLiteral("features_tasks_create_input"); }

cycalendar::TaskPtr AppointmentToTask(const cycalendar::AppointmentPtr& Apm) {
  const cycalendar::TaskPtr task = CommandsCalendar()->Task(false);
  task->setTitle(Apm->Title());
  task->DateTime()->setStartDateTime(Apm->DateTime()->StartDateTime());
  task->DateTime()->setEndDateTime(Apm->DateTime()->EndDateTime());
  // The change is announced once title and both dates are set, and the appointment is removed only
  // after that. Apm and its DateTime must not be null.
  task->NotifyChange();
  Apm->Remove();
  return task;
}

bool TaskToAppointment(const cycalendar::TaskPtr& Tsk) {
  cycalendar::AppointmentPtr made;
  // The dates travel as "month/day/year" expressions with empty time expressions, so any time of
  // day in the task is not passed on.
  MakeAppointment(DateToExpr(Tsk->DateTime()->StartDateTime()), QString(),
                  DateToExpr(Tsk->DateTime()->EndDateTime()), QString(), Tsk->Title(), false, &made);
  // Without a new appointment the task stays in place, so a failed conversion loses nothing.
  if (!made) return false;
  Tsk->Remove();
  return true;
}

}  // namespace calendar_commands
