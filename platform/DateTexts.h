#pragma once
// The program's texts of dates and times, in one place (German, as the windows and answers
// show them):
//   ShortDate        "14.12.2026"          ShortDateTwoDigitYear  "14.12.26"
//   LongDate         "Montag, 14. Dezember 2026"
//   DayMonthYear     "14. Dezember 2026"   WeekdayName            "Montag"
//   TwoDigitDayMonthYear "04. Januar 2027" (the day always with two digits)
//   ShortTime        "09:05"               LongTime               "09:05:30"
//   ShortDateTime    "14.12.2026 09:05"    LongDateTime           "14.12.2026 09:05:30"
//   IsoDate          "2026-12-14"          IsoDateTime            "2026-12-14 09:05"
//   (the last two for tools whose output is read by scripts)
#include <QDateTime>
#include <QString>

#include "platform/Runtime.h"

namespace platform {

QString ShortDate(Date d);
QString ShortDateTwoDigitYear(Date d);
QString LongDate(Date d);
QString DayMonthYear(Date d);
QString TwoDigitDayMonthYear(Date d);
QString WeekdayName(Date d);
QString ShortTime(Date d);
QString LongTime(Date d);
QString ShortDateTime(Date d);
QString LongDateTime(Date d);
QString IsoDate(Date d);
QString IsoDateTime(Date d);
// The moment an IsoDateTime text names ("2026-12-14 09:05"); invalid for any other text.
QDateTime FromIsoDateTime(const QString& Text);

}  // namespace platform
