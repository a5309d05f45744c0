#pragma once
// Series expressions: "mode;n;m;InMonth;weekdays", the machine form of a recurrence that
// "Serial.obc" gives a German repetition sentence, turned into a calendar rule.
#include <QString>

#include "cycalendar/Types.h"

namespace calendar_commands {

// A new rule from the expression, or no object when a "*" field needs a start date and
// StartDate is 0. With a template its times, series range and Eternal are taken first.
cycalendar::DateTimeSerialPtr SeriesFromExpression(const QString& SeriesExpr, cycalendar::Date StartDate,
                                                   const cycalendar::DateTimeSerial* Template = nullptr);
// The answer for a series on a day that does not exist ("jährlich am 31.6.": "den 31. Juni gibt
// es nicht."), as for a single typed date; empty when the day exists (29 February does, in
// leap years) or the expression names no such day.
QString ImpossibleSeriesDay(const QString& SeriesExpr);
// calWeekdays flag of a weekday counted 1 = Monday .. 7 = Sunday; 0 for other numbers.
int WeekdayFlag(int Weekday);
// Flags of one weekday item of a series expression: "wd1" (Sunday) .. "wd7" (Saturday) or a
// range "wdA-wdB" stepping through the week (at most seven days).
int WeekdayItemFlags(const QString& Item);

}  // namespace calendar_commands
