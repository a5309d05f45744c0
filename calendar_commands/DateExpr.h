#pragma once
// Date and time expressions: the machine form that the command files give every typed
// date or time phrase. Steps separated by ";" are applied in order to one value, either
// in the date domain or in the time domain. Values are OLE dates (days since
// 30 December 1899, the time of day as fraction).
#include <QString>

#include "platform/Runtime.h"

namespace calendar_commands {

using platform::Date;

// Bits of the float flags: the month (1) or the year (2) was not given and taken from today.
constexpr int FloatMonth = 1;
constexpr int FloatYear = 2;

enum class DateExprResult { Ok, Failed, OutOfRange, Impossible };

// Applies every step of Expr to Value like EvalDateExpr, and tells a step that would leave
// the calendar (a date before 1.1.100 or from 1.1.10000 on, a number too large for any
// date) apart from one that was not understood.
// With Impossible given, the expression is what a user typed: a day or time of day that
// does not exist (a day the month does not have, a month above 12, an hour above 24, 24
// other than 24:00, minutes or seconds above 59) is not carried over into the next month
// or day but gives Impossible, and Impossible receives the answer that names it ("den
// 31. April gibt es nicht."). A day whose month is left open ("fm") only has to exist in
// some month. Without it, such values carry over as the expression language says.
// Besides the steps of the expression language, the date domain knows "iswd" and a weekday
// (1 = Sunday ... 7 = Saturday, as "wd"): it leaves the value as it is and fails when the
// value falls on another weekday; typed, it gives Impossible with the answer that names
// both ("der 19. Dezember 2026 ist ein Samstag, kein Freitag."). The command files add it
// where a weekday is written beside a date ("17.12. Do.", "Freitag, 18.12.").
// It also knows "ahead": when the steps before it give a day before today, they are taken
// again with "ty" and "fy" one year on, so a feast is the next one ahead ("11/27/ty;wd1;ahead"
// is the first Sunday in Advent still to come, "12/24/ty;ahead" the next Christmas Eve).
// And "easter": the Easter Sunday of the value's year, from which the feasts that move with it
// are counted ("1/1/ty;easter;+1d;ahead" is the next Easter Monday).
DateExprResult EvaluateDateExpr(const QString& Expr, bool IsTime, Date& Value, int& FloatFlags,
                                QString* Impossible = nullptr);

// The answer for a day or time of day of a typed expression that does not exist (see
// EvaluateDateExpr); empty when every one exists.
QString ImpossibleTypedDate(const QString& Expr, bool IsTime);

// A day as a sentence names it: "24. Dezember 2026".
QString SpokenDay(Date Value);

// Whether a moment lies in the calendar: 1 January 100, 00:00 up to the end of 31 December 9999.
bool InCalendar(Date Value);
// The answer for a date outside the calendar (joined to an apology, so it starts in lower case).
QString OutsideCalendarAnswer();

// Applies every step of Expr to Value; False at the first step that fails (Value then holds
// what the steps before it made) and for an empty expression (Value unchanged).
// FloatFlags only gets bits set.
bool EvalDateExpr(const QString& Expr, bool IsTime, Date& Value, int& FloatFlags);

// A day of the month alone ("fm/4/fy", "am 4.") is its next occurrence on or after From:
// this month while it is still ahead, else the next month that has such a day. Value is
// left as it is for any other expression.
void NextOccurrenceOfDay(const QString& Expr, Date From, Date& Value);
// A day asked for without its year (or month) is the next such day on or after From: a day
// of the month alone as above, a day and month whose year was taken from today and that has
// passed this year is the one of the next year. Value, the expression's value with
// FloatFlags, is left as it is for any other expression.
void NextSuchDay(const QString& Expr, int FloatFlags, Date From, Date& Value);

// "month/day/year" without leading zeros: evaluated in the date domain it gives the date.
QString DateToExpr(Date Value);
// The date at 00:00.
Date DateOnly(Date Value);
// The time of day (whole seconds) with date part 0. One of the named date routines; the
// program itself does not call it.
Date TimeOnly(Date Value);
// The Monday of the value's week, its time of day kept.
Date WeekStart(Date Value);

// Today at 00:00 and the current time of day, from the program's clock.
Date Today();
Date TimeNow();

// A number as the command files and users write it: decimal comma or decimal point.
bool ParseDecimal(const QString& Text, double& Out);

}  // namespace calendar_commands
