#pragma once
// What the follow-up bubbles after a typed appointment, series, reminder or task say and
// offer, and the conversions they perform. The bubbles themselves are windows of the
// calendar views; this is their logic without widgets.
#include <QList>
#include <QString>

#include "cycalendar/Types.h"

namespace calendar_commands {

struct FollowUpAction {
  QString Text;  // "den Termin bearbeiten?"
  QString Word;  // "edit", "gotoday", "task", "tasks", "appmnt", "note", "undo"
};

// "Ein Termin wurde erstellt:", "Eine Erinnerung …", "Eine Terminserie …".
QString NewAppointmentHeadline(const cycalendar::Appointment& Apm);
// Title, day, time, duration or series description, as the bubble shows them.
QString NewAppointmentInformation(const cycalendar::Appointment& Apm);
QList<FollowUpAction> NewAppointmentActions(const cycalendar::Appointment& Apm);
QString NewAppointmentHelpTopic(const cycalendar::Appointment& Apm);

QString NewTaskHeadline();
QString NewTaskInformation(const cycalendar::Task& Tsk);
QList<FollowUpAction> NewTaskActions();
QString NewTaskHelpTopic();

// "Dauer: 1 Stunde und 30 Minuten"; "" for no duration.
QString DurationLine(cycalendar::Date Start, cycalendar::Date End);

// "task": a task with the appointment's title, start and end takes its place; the new
// task, added to the task list (the appointment is removed once the task exists).
cycalendar::TaskPtr AppointmentToTask(const cycalendar::AppointmentPtr& Apm);
// "appmnt": an appointment for the task's days takes its place. The task is removed only
// when the appointment was made; False (task kept) otherwise.
bool TaskToAppointment(const cycalendar::TaskPtr& Tsk);

}  // namespace calendar_commands
