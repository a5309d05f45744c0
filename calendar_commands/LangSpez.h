#pragma once
// The German wording of calendar values: the one-line description of a repetition rule,
// month names, ordinal words, weekday lists and the short date. The description is
// read back by the command block "Serial.obc", so its wording is a fixed contract.
#include <QString>

#include "cycalendar/Types.h"

namespace calendar_commands {

// "Jeden Montag und Freitag", "Am letzten Tag jeden Monat" ...; "" without a rule or for
// an unknown repetition mode.
QString SeriesDescription(const cycalendar::DateTimeSerial* Series);
inline QString SeriesDescription(const cycalendar::DateTimeSerialPtr& Series) {
  return SeriesDescription(Series.get());
}
// "Januar" ... "Dezember"; "" outside 1..12.
QString GetMonthName(int Month);
// The ordinal after "am": "ersten", "letzten", "vorletzten" ..., "2.", "6.letzten".
QString OrdinalText(int Number);
// The weekdays of a calWeekdays mask, Monday first, the last two joined by Conjunction.
QString WeekdaysText(int Weekdays, const QString& Conjunction, bool Short);
// "05.03.2024": the program's short date (platform::ShortDate).
QString FormatDateDMY(cycalendar::Date Value);

}  // namespace calendar_commands
