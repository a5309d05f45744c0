/*
 * Declares the calendar commands with one calling pattern: text expressions go in, a bool comes
 * back, and a resulting text or moment leaves through a non-const reference. The functions share
 * no state and need no order of calls.
 */
#pragma once
// Stand-ins for the calendar commands reached by the command engine, until they are built.
// Date and time arguments are date/time expressions produced by the command files.
#include <QString>

namespace calendar_commands {

bool MakeAppointment(const QString& StartDateExpr, const QString& StartTimeExpr, const QString& EndDateExpr,
                     const QString& EndTimeExpr, const QString& Title, bool OnlyRemind);
bool MakeAppointmentSeries(const QString& SeriesStartDateExpr, const QString& SeriesEndDateExpr,
                           const QString& SeriesExpr, const QString& StartTimeExpr, const QString& EndTimeExpr,
                           const QString& Title);
// Start is a non-const reference, so the call needs a double variable; a literal or a temporary
// does not bind.
bool MakeEmptyAppointment(double& Start, bool Flag);
bool MakeTask(const QString& StartDateExpr, const QString& EndDateExpr, const QString& Title);
bool MakeEmptyTask();
bool ReturnDateText(const QString& DateExpr, bool IsTime, QString& OutText);
bool ReturnDateTimeText(const QString& DateExpr, const QString& TimeExpr, QString& OutText, bool Flag);
bool TimeBetweenText(const QString& Units, const QString& StartDateExpr, const QString& StartTimeExpr,
                     const QString& EndDateExpr, const QString& EndTimeExpr);
bool ShowDayOf(const QString& DateExpr);
bool ShowWeekNow(int Offset);
bool ShowWeekOf(const QString& DateExpr);
bool ShowTasks();
// Give OutText a value beforehand if it is read whatever the result: the definition in
// CalendarCommandsStub.cpp does not assign it.
bool GetDateOfAppointment(const QString& Name, const QString& StartDateExpr, const QString& StartTimeExpr,
                          int Direction, QString& OutText, bool StartBefore);
bool ShowAppointmentByName(const QString& Name, int Direction);

}  // namespace calendar_commands
