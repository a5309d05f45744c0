#pragma once
// Appointments, reminders, series and tasks from typed input. The command files hand the
// handlers date and time expressions and the title; the handlers work out the period, ask
// when a typed day or time lies in the past, create the entry unsaved, run the appointment
// rules and open the follow-up bubble. True = handled (also when a question was cancelled).
#include <QString>

#include "cycalendar/Types.h"

namespace calendar_commands {

// Made (when given) receives the new appointment; it stays empty when nothing was made.
bool MakeAppointment(const QString& StartDateExpr, const QString& StartTimeExpr, const QString& EndDateExpr,
                     const QString& EndTimeExpr, const QString& Title, bool OnlyRemind,
                     cycalendar::AppointmentPtr* Made = nullptr);
// Start 0 = now (whole minutes); opens the new appointment in the editor.
bool MakeEmptyAppointment(cycalendar::Date& Start, bool DontClosePrevious);
bool MakeTask(const QString& StartDateExpr, const QString& EndDateExpr, const QString& Title);
bool MakeEmptyTask();
// False when the series expression gives no rule. OnlyRemind: a series of reminders ("erinnere
// mich täglich um 7 Uhr an Tabletten"), each at its time, as MakeAppointment makes one.
bool MakeAppointmentSeries(const QString& SeriesStartDateExpr, const QString& SeriesEndDateExpr,
                           const QString& SeriesExpr, const QString& StartTimeExpr, const QString& EndTimeExpr,
                           const QString& Title, bool OnlyRemind = false);

}  // namespace calendar_commands
