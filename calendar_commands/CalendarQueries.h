#pragma once
// Calendar actions that answer questions about dates, times and spans, or open the
// calendar windows for a typed day or appointment.
#include <QString>

#include "cycalendar/Types.h"

namespace calendar_commands {

// Finds the appointment of that title nearest to now (direction 0 both ways, 1 after,
// -1 before) and opens it in the editor.
bool ShowAppointmentByName(const QString& Name, int Direction);
// Out text: the start (or, for one already begun, the end) of the appointment of that title
// nearest to the reference moment, as "m/d/yyyy<Tab>h:n:s".
bool GetDateOfAppointment(const QString& Name, const QString& DateExpr, const QString& TimeExpr, int Direction,
                          QString& OutText, bool StartBefore);
// The value of an expression on a base of 0 as short date or short time.
bool ReturnDateText(const QString& Expr, bool IsTime, QString& OutText);
// "am 24.12.2026 um 12:30", "um 12:30", "am 24.12.2026 (ganztägig)" or, with Midnight,
// "am 24.12.2026 um 00:00".
bool ReturnDateTimeText(const QString& DateExpr, const QString& TimeExpr, QString& OutText, bool Midnight);
// The span between two moments in a bubble, in the unit "y", "m", "w", "d", "h", "min" or "s".
bool TimeBetweenText(const QString& Unit, const QString& StartDateExpr, const QString& StartTimeExpr,
                     const QString& EndDateExpr, const QString& EndTimeExpr);
// The lines of that span text (each preceded by CR LF), for the bubble and for tests.
QString TimeBetweenLines(const QString& Unit, cycalendar::Date Start, cycalendar::Date End);
bool ShowDayOf(const QString& DateExpr);
bool ShowWeekNow(int Weeks);
bool ShowWeekOf(const QString& DateExpr);

// The advice bubble of a day with very many appointments; nothing once the user ticked
// "Hinweis nicht erneut anzeigen".
void ShowStressAdvice(cycalendar::Date Day, int Count, bool NoShowOtherAtEnd, bool DontClosePreviousBubble);
// The picture path of the program's tags on an appointment; Flags -1 asks for the picture
// only, otherwise it receives the "OrbelinFlags" tag.
QString GetAppointmentTags(const cycalendar::Appointment& Apm, int& Flags);

}  // namespace calendar_commands
