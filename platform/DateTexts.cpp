/*
 * Turns dates into text by handing FormatDate one fixed pattern per function, and reads the
 * IsoDateTime form back through QDateTime, whose pattern letters differ.
 */
#include "platform/DateTexts.h"

namespace platform {

QString ShortDate(Date d) { return FormatDate(d, QStringLiteral("dd.mm.yyyy")); }
QString ShortDateTwoDigitYear(Date d) { return FormatDate(d, QStringLiteral("dd.mm.yy")); }
QString LongDate(Date d) { return FormatDate(d, QStringLiteral("dddd, d. mmmm yyyy")); }
QString DayMonthYear(Date d) { return FormatDate(d, QStringLiteral("d. mmmm yyyy")); }
QString TwoDigitDayMonthYear(Date d) { return FormatDate(d, QStringLiteral("dd. mmmm yyyy")); }
QString WeekdayName(Date d) { return FormatDate(d, QStringLiteral("dddd")); }
// Minutes are nn in these patterns, since mm is the month.
QString ShortTime(Date d) { return FormatDate(d, QStringLiteral("hh:nn")); }
QString LongTime(Date d) { return FormatDate(d, QStringLiteral("hh:nn:ss")); }
QString ShortDateTime(Date d) { return FormatDate(d, QStringLiteral("dd.mm.yyyy hh:nn")); }
QString LongDateTime(Date d) { return FormatDate(d, QStringLiteral("dd.mm.yyyy hh:nn:ss")); }
QString IsoDate(Date d) { return FormatDate(d, QStringLiteral("yyyy-mm-dd")); }
QString IsoDateTime(Date d) { return FormatDate(d, QStringLiteral("yyyy-mm-dd hh:nn")); }

// Qt's letters apply here: MM is the month, mm the minutes. Outer blanks are trimmed, but
// "2026-12-14 09:05:30" is invalid because the seconds match nothing.
QDateTime FromIsoDateTime(const QString& Text) {
  return QDateTime::fromString(Text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm"));
}

}  // namespace platform
