/*
 * Words a reminder's title and due line and turns a chosen postpone span into a moment. Dates
 * count in days, so differences between them are fractions of a day, which the due line converts
 * to seconds for DurationText. In the other direction PostponeMoment has ParseDateTimeText read a
 * span text and adds the result to the current moment.
 */
#include "calendar_commands/ReminderTexts.h"

#include <algorithm>
#include <cmath>

#include "calendar_commands/DateTimeText.h"
#include "platform/DateTexts.h"

namespace calendar_commands {

namespace {

// The first date after the calendar's last day (31 Dec 9999).
const platform::Date kBeyondCalendar = platform::DateSerial(9999, 12, 31) + 1;

}  // namespace

QString ReminderTitleText(int Index, int Count) {
  if (Count < 2) return QStringLiteral("Erinnerung");
  return QStringLiteral("Erinnerung (%1 von %2)").arg(Index).arg(Count);
}

QString ReminderDueLine(platform::Date Start, platform::Date End, platform::Date Now) {
  QString date = platform::ShortDate(Start);
  if (platform::Hour(Start) != 0 || platform::Minute(Start) != 0 || platform::Second(Start) != 0)
    date += u' ' + platform::LongTime(Start);
  // Capped before the cast because a larger value does not fit a qint32; the cap is about 68
  // years, and a start further away shows that span.
  const auto spanText = [](double days) {
    const double seconds = std::min(platform::RoundEven(days * 86400.0), 2147483647.0);
    return DurationText(qint32(seconds), true);
  };
  // The order decides the wording: a start ahead comes first, then an end already past, and what
  // remains is running. A start equal to Now counts as begun, an end equal to Now as still
  // running.
  if (Start > Now) return date + QStringLiteral(" (in ") + spanText(Start - Now) + u')';
  if (End < Now) return date + QStringLiteral(" (Termin bereits vorbei)");
  return date + QStringLiteral(" (vor ") + spanText(Now - Start) + u')';
}

QStringList PostponeChoices() {
  return {QStringLiteral("30 Sekunden"), QStringLiteral("1 Minute"),   QStringLiteral("2 Minuten"),
          QStringLiteral("3 Minuten"),   QStringLiteral("4 Minuten"),  QStringLiteral("5 Minuten"),
          QStringLiteral("10 Minuten"),  QStringLiteral("15 Minuten"), QStringLiteral("20 Minuten"),
          QStringLiteral("30 Minuten"),  QStringLiteral("45 Minuten"), QStringLiteral("1 Stunde"),
          QStringLiteral("1 Stunde 30 Min."), QStringLiteral("2 Stunden"), QStringLiteral("2 Stunden 30 Min."),
          QStringLiteral("3 Stunden"),   QStringLiteral("4 Stunden"),  QStringLiteral("5 Stunden"),
          QStringLiteral("6 Stunden"),   QStringLiteral("7 Stunden"),  QStringLiteral("8 Stunden"),
          QStringLiteral("9 Stunden"),   QStringLiteral("10 Stunden"), QStringLiteral("11 Stunden"),
          QStringLiteral("12 Stunden"),  QStringLiteral("24 Stunden")};
}

// Out_RemindAt is written only on success. "3 Minuten" is 3/1440 of a day added to Now.
bool PostponeMoment(const QString& SpanText, platform::Date Now, platform::Date& Out_RemindAt) {
  const platform::Date span = ParseDateTimeText(SpanText, KindDuration);
  // A span that could not be read, that is no span forward, or that ends beyond the
  // calendar's last day would never bring the reminder back.
  if (!std::isfinite(span) || span <= 0) return false;
  const platform::Date at = Now + span;
  // The negated comparison also turns away a result that is not a number. The second test catches
  // a span so small that adding it to Now changes nothing.
  if (!(at < kBeyondCalendar) || at <= Now) return false;
  Out_RemindAt = at;
  return true;
}

}  // namespace calendar_commands
