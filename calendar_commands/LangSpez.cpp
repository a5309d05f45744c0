/*
 * Turns calendar values into German phrases. SeriesDescription does the main work: it takes the
 * rule's numbers, month and weekday mask, has the helpers word each part, and then joins the parts
 * that the repetition mode needs. The parts are worded before the mode is looked at, so the
 * helpers must give some text, if only an empty one, for values the mode does not use. Nothing is
 * stored between calls.
 */
#include "calendar_commands/LangSpez.h"

#include "cycalendar/DateTimeSerial.h"
#include "platform/DateTexts.h"
#include "platform/Runtime.h"

namespace calendar_commands {

QString GetMonthName(int Month) {
  static const char* const names[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                      "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
  // Also keeps the index inside the table when SeriesDescription passes the month of a rule whose
  // mode has none.
  if (Month < 1 || Month > 12) return QString();
  return QString::fromUtf8(names[Month - 1]);
}

// Negative numbers count from the end, -1 being the last. Of the positive ones only 1 has a word;
// the others, and 0, become digits with a full stop.
QString OrdinalText(int Number) {
  switch (Number) {
    case 1: return QStringLiteral("ersten");
    case -1: return QStringLiteral("letzten");
    case -2: return QStringLiteral("vorletzten");
    case -3: return QStringLiteral("drittletzten");
    case -4: return QStringLiteral("viertletzten");
    case -5: return QStringLiteral("fünftletzten");
    default: break;
  }
  if (Number >= 0) return QString::number(Number) + u'.';
  // Widened before the sign is turned, since the smallest int has no positive counterpart in int.
  // -6 gives "6.letzten".
  return QString::number(-qint64(Number)) + QStringLiteral(".letzten");
}

QString WeekdaysText(int Weekdays, const QString& Conjunction, bool Short) {
  static const char* const longNames[] = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                          "Freitag", "Samstag",  "Sonntag"};
  static const char* const shortNames[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
  // Built from Sunday backwards: the conjunction before the last name, ", " before the rest.
  QString text;
  int count = 0;
  // Bit 0 is Monday, bit 6 Sunday. Mask 21 (1 + 4 + 16) grows from "Freitag" to "Mittwoch und
  // Freitag" to "Montag, Mittwoch und Freitag". Mask 0 leaves the text empty.
  for (int day = 6; day >= 0; --day) {
    if (!(Weekdays & (1 << day))) continue;
    const QString name = QString::fromUtf8(Short ? shortNames[day] : longNames[day]);
    ++count;
    if (count == 1) text = name;
    else if (count == 2) text = name + Conjunction + text;
    else text = name + QStringLiteral(", ") + text;
  }
  return text;
}

QString FormatDateDMY(cycalendar::Date Value) {
  return platform::ShortDate(Value);
}

QString SeriesDescription(const cycalendar::DateTimeSerial* Series) {
  if (!Series) return QString();
  const int n = Series->n(), m = Series->m();
  const QString N = QString::number(n), M = QString::number(m);
  const QString O = OrdinalText(m), Month = GetMonthName(Series->InMonth());
  // Mode 2 joins its days with "und", modes 6 to 8 with "oder": "Jeden Montag und Freitag", but
  // "Am ersten Montag oder Freitag im Monat".
  const QString und = WeekdaysText(Series->Weekdays(), QStringLiteral(" und "), false);
  const QString oder = WeekdaysText(Series->Weekdays(), QStringLiteral(" oder "), false);
  const bool one = n == 1;
  switch (Series->RepetitionMode()) {
    case 1: return one ? QStringLiteral("Jeden Tag") : QStringLiteral("Alle ") + N + QStringLiteral(" Tage");
    case 2: return one ? QStringLiteral("Jeden ") + und : QStringLiteral("Jeden ") + N + QStringLiteral(". ") + und;
    case 3:
      return QStringLiteral("Am ") + O + QStringLiteral(" Tag ") +
             (one ? QStringLiteral("jeden Monat") : QStringLiteral("alle ") + N + QStringLiteral(" Monate"));
    case 4: {
      const QString head = one ? QStringLiteral("Jedes Jahr") : QStringLiteral("Alle ") + N + QStringLiteral(" Jahre");
      // Below 1 the day is counted from the month's end: m = -1 in month 2 gives "Jedes Jahr am
      // letzten Tag im Februar". Otherwise the plain number is used, because OrdinalText would
      // turn 1 into "ersten" where a date needs "1. Januar".
      if (m < 1) return head + QStringLiteral(" am ") + O + QStringLiteral(" Tag im ") + Month;
      return head + QStringLiteral(" am ") + M + QStringLiteral(". ") + Month;
    }
    case 5:
      return QStringLiteral("Am ") + O + QStringLiteral(" Tag ") +
             (one ? QStringLiteral("jedes Jahr") : QStringLiteral("alle ") + N + QStringLiteral(" Jahre"));
    case 6:
      if (one) return QStringLiteral("Am ") + O + u' ' + oder + QStringLiteral(" im Monat");
      return QStringLiteral("Alle ") + N + QStringLiteral(" Monate am ") + O + u' ' + oder;
    case 7:
      if (one) return QStringLiteral("Am ") + O + u' ' + oder + QStringLiteral(" im Jahr");
      return QStringLiteral("Alle ") + N + QStringLiteral(" Jahre am ") + O + u' ' + oder;
    case 8:
      if (one) return QStringLiteral("Jedes Jahr am ") + O + u' ' + oder + QStringLiteral(" im ") + Month;
      return QStringLiteral("Alle ") + N + QStringLiteral(" Jahre am ") + O + u' ' + oder + QStringLiteral(" im ") + Month;
    default: return QString();
  }
}

}  // namespace calendar_commands
