/*
 * Does the date arithmetic and builds the German texts behind editing appointments, series and
 * rules. A Date counts days with the time of day as its fraction, and an all-day period ends at
 * the start of the day after its last one. Functions that change a period write to the values
 * handed in and round them to whole seconds, so that later comparisons can be exact.
 * SeriesFromSingle and SingleFromSeries convert between the two kinds of appointment, the latter
 * aligning the series start first.
 */
#include "calendar_commands/AppointmentEditing.h"

#include <cmath>

#include "calendar_commands/DateTimeText.h"
#include "calendar_commands/SeriesExpr.h"
#include "cycalendar/DateTime.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/DateTimeSerial.h"
#include "cycalendar/Factory.h"
#include "platform/Runtime.h"

namespace calendar_commands {

using cycalendar::Date;

namespace {

constexpr Date OneHour = 1.0 / 24.0;

// 9.75 is day 9 at 18:00: dateOf gives 9, timeOf 0.75.
Date dateOf(Date x) { return std::floor(x); }
Date timeOf(Date x) { return x - std::floor(x); }
// Values are kept to whole seconds, so that sums of spans compare exactly.
Date toSeconds(Date x) { return platform::RoundEven(x * 86400.0) / 86400.0; }

// Below one minute the text is empty; 90 becomes "1 Stunde 30 Min.".
QString hoursMinutesText(qint64 minutes) {
  const qint64 h = minutes / 60, m = minutes % 60;
  QString text;
  if (h > 0) {
    text = QString::number(h) + (h == 1 ? QStringLiteral(" Stunde") : QStringLiteral(" Stunden"));
    if (m > 0) text += u' ' + QString::number(m) + QStringLiteral(" Min.");
  } else if (m >= 1) {
    text = QString::number(m) + (m == 1 ? QStringLiteral(" Minute") : QStringLiteral(" Minuten"));
  }
  return text;
}

QString daysText(qint64 days) {
  return days == 1 ? QStringLiteral("1 Tag") : QString::number(days) + QStringLiteral(" Tage");
}

}  // namespace

// All-day from 10 to 12 is "2 Tage", as the end day no longer counts. Times equal to the second
// read "0 Minuten"; a timed end before the start gives an empty text.
QString PeriodDurationText(Date Start, Date End, bool AllDay) {
  if (AllDay) return daysText(qint64(dateOf(End) - dateOf(Start)));
  if (toSeconds(End) == toSeconds(Start)) return QStringLiteral("0 Minuten");
  if (End < Start) return QString();
  const QString text = hoursMinutesText(platform::DateDiff(QStringLiteral("n"), Start, End));
  return text.isEmpty() ? QString() : text;
}

// Value is a whole day for KindDate, a fraction of a day for KindTime and a span in days for
// KindDuration. A combination without a branch, such as a duration for the start, changes nothing.
void ApplyDateTimeValue(Date& Start, Date& End, Date Value, int Kind, bool IsEnd, bool AllDay) {
  Date S = Start, E = End;
  if (!IsEnd && (Kind == KindDate || Kind == KindTime)) {
    // Moving the start takes the end along: 9:00 to 10:30 with a new start of 14:00 becomes 14:00
    // to 15:30.
    const Date length = E - S;
    S = Kind == KindDate ? Value + timeOf(S) : dateOf(S) + Value;
    E = S + length;
  } else if (IsEnd && Kind == KindDate && !AllDay) {
    E = Value + timeOf(E);
    // An end put before the start pulls the start down to it, leaving a length of zero.
    if (E < S) S = E;
  } else if (IsEnd && Kind == KindDate) {
    // Value is the last day included, so the end is the day after. With a start of 15 and a value
    // of 12 the end becomes 13 and the start 12, a single day.
    E = Value + 1;
    if (E <= S) S = E - 1;
  } else if (IsEnd && Kind == KindTime) {
    E = dateOf(E) + Value;
    if (E < S) S = E;
  } else if (IsEnd && Kind == KindDuration) {
    E = AllDay ? dateOf(S) + Value : S + Value;
  } else {
    return;
  }
  Start = toSeconds(S);
  End = toSeconds(E);
}

// Moves the end by one day, between lying within the last day and lying after it. Switching off
// Start 10, End 11 gives End 10, equal to the start, so the appointment gets an hour instead of no
// length.
void ApplyAllDaySwitch(Date Start, Date& End, bool On) {
  if (On) {
    End = toSeconds(End + 1);
    return;
  }
  End = toSeconds(End - 1);
  if (End == toSeconds(Start)) End = toSeconds(Start + OneHour);
}

// A timed period may have length zero, an all-day one needs an end after its start. True tells the
// caller that End was replaced.
bool MendPeriodEnd(Date Start, Date& End, bool AllDay) {
  if (AllDay ? End > Start : End >= Start) return false;
  End = AllDay ? dateOf(Start) + 1 : toSeconds(Start + OneHour);
  return true;
}

QStringList DurationListItems(bool AllDay) {
  QStringList items;
  if (AllDay) {
    for (int d = 1; d <= 100; ++d) items << daysText(d);
    return items;
  }
  // The helper is the one PeriodDurationText uses, so 90 minutes read the same in the list and for
  // a period.
  for (int m : {5, 10, 15, 20, 30, 45, 60, 90, 120, 150}) items << hoursMinutesText(m);
  for (int h = 3; h <= 12; ++h) items << hoursMinutesText(h * 60);
  items << QStringLiteral("24 Stunden");
  return items;
}

QStringList RemindTimeItems() {
  QStringList items{QStringLiteral("30 Sekunden"), QStringLiteral("1 Minute")};
  for (int m : {2, 3, 4, 5, 10, 15, 20, 30, 45}) items << QString::number(m) + QStringLiteral(" Minuten");
  items << QStringLiteral("1 Stunde") << QStringLiteral("1 Stunde 30 Minuten") << QStringLiteral("2 Stunden")
        << QStringLiteral("2 Stunden 30 Minuten");
  for (int h = 3; h <= 12; ++h) items << QString::number(h) + QStringLiteral(" Stunden");
  items << QStringLiteral("24 Stunden");
  return items;
}

// Seconds is written even when the text is refused. Empty text counts as 0 and is invalid; 86400
// passes, 86401 is too long.
RemindCheck CheckRemindTime(const QString& Text, qint32& Seconds) {
  Seconds = Text.isEmpty() ? 0 : ParseDurationSeconds(Text);
  if (Seconds < 1) return RemindInvalid;
  if (Seconds > 86400) return RemindTooLong;
  return RemindOk;
}

QString RemindInvalidText() {
  return QStringLiteral(
      "die von ihnen eingegebene Erinnerungszeit ist ungültig. Gültige Eingaben wären z.B.: \"2 Stunden 5 Min.\" oder "
      "\"2 Minuten 30 Sekunden\" oder auch \"2,5 Minuten\".");
}

QString RemindTooLongText() {
  return QStringLiteral("die Erinnerungszeit darf maximal einen Tag vor bzw. nach dem Termin liegen.");
}

// The cast relies on type 2 being a series. From any other source only start and end are carried
// over.
cycalendar::DateTimePtr CopyPeriod(const cycalendar::DateTime& Source) {
  if (Source.DateTimeType() == 2) {
    auto copy = cycalendar::New<cycalendar::DateTimeSerial>();
    copy->CopyFrom(static_cast<const cycalendar::DateTimeSerial&>(Source));
    return copy;
  }
  auto copy = cycalendar::New<cycalendar::DateTimeNormal>();
  copy->setStartDateTime(Source.StartDateTime());
  copy->setEndDateTime(Source.EndDateTime());
  return copy;
}

// Once the types are known to be equal, testing A is enough for both casts. A series field left
// out of the comparison would let a change to it go unnoticed.
bool PeriodChanged(const cycalendar::DateTime& A, const cycalendar::DateTime& B) {
  if (A.DateTimeType() != B.DateTimeType()) return true;
  if (A.StartDateTime() != B.StartDateTime() || A.EndDateTime() != B.EndDateTime()) return true;
  if (A.DateTimeType() != 2) return false;
  const auto& a = static_cast<const cycalendar::DateTimeSerial&>(A);
  const auto& b = static_cast<const cycalendar::DateTimeSerial&>(B);
  return a.SeriesStartDateTime() != b.SeriesStartDateTime() || a.SeriesEndDateTime() != b.SeriesEndDateTime() ||
         a.Eternal() != b.Eternal() || a.InMonth() != b.InMonth() || a.m() != b.m() || a.n() != b.n() ||
         a.RepetitionMode() != b.RepetitionMode() || a.Weekdays() != b.Weekdays();
}

// Start and end of a series hold the time of day without the date: 22:00 to 2:00 becomes 22/24 and
// 26/24. The date goes into the series start, and only its weekday is flagged.
cycalendar::DateTimeSerialPtr SeriesFromSingle(Date Start, Date End) {
  auto series = cycalendar::New<cycalendar::DateTimeSerial>();
  const Date startTime = toSeconds(timeOf(Start));
  series->setStartDateTime(startTime);
  // The occurrence keeps the appointment's length, also past midnight and for all day.
  series->setEndDateTime(toSeconds(startTime + qMax<Date>(0, End - Start)));
  series->setEternal(true);
  series->setSeriesStartDateTime(dateOf(Start));
  series->setN(1);
  series->setRepetitionMode(2);
  series->setWeekdays(WeekdayFlag(platform::Weekday(Start, 2)));
  return series;
}

// Changes Series too: its start is aligned before the first occurrence is asked for. The end is
// that occurrence plus the series' length, so 22/24 to 26/24 gives four hours.
cycalendar::DateTimeNormalPtr SingleFromSeries(cycalendar::DateTimeSerial& Series) {
  AlignSeriesStart(Series);
  auto single = cycalendar::New<cycalendar::DateTimeNormal>();
  const Date start = Series.FirstOccurency();
  single->setStartDateTime(start);
  single->setEndDateTime(toSeconds(start + (Series.EndDateTime() - Series.StartDateTime())));
  return single;
}

// From 17 May, modes 3 and 6 go back to 1 May and modes 4, 5, 7 and 8 to 1 January; other modes
// keep the day. AdjustStartDate runs last in every mode, so it works on the moved date.
void AlignSeriesStart(cycalendar::DateTimeSerial& Series) {
  const Date start = Series.SeriesStartDateTime();
  switch (Series.RepetitionMode()) {
    case 3:
    case 6: Series.setSeriesStartDateTime(platform::DateSerial(platform::Year(start), platform::Month(start), 1)); break;
    case 4:
    case 5:
    case 7:
    case 8: Series.setSeriesStartDateTime(platform::DateSerial(platform::Year(start), 1, 1)); break;
    default: break;
  }
  Series.AdjustStartDate();
}

// Tries the text as typed, then with "Am " in front, so "Montag" is also tried as "Am Montag".
// Accepted receives the wording that was read and stays untouched when neither was.
QString ReadSeriesSentence(const QString& Text, QString* Accepted) {
  const QString trimmed = platform::Trim(Text);
  QString expr;
  if (!trimmed.isEmpty() && ReadPhrase(QStringLiteral("Serial.obc"), trimmed, expr)) {
    if (Accepted) *Accepted = trimmed;
    return expr;
  }
  const QString withAm = QStringLiteral("Am ") + trimmed;
  if (ReadPhrase(QStringLiteral("Serial.obc"), withAm, expr)) {
    if (Accepted) *Accepted = withAm;
    return expr;
  }
  return QString();
}

// Negative numbers count from the end: -2 takes last[1], "vorletzten". Beyond five, digits are
// used, 7 giving "7." and -7 "7.-letzten"; 0 has no text.
QString OrdinalEditText(int Number) {
  static const char* const first[] = {"ersten", "zweiten", "dritten", "vierten", "fünften"};
  static const char* const last[] = {"letzten", "vorletzten", "drittletzten", "viertletzten", "fünftletzten"};
  if (Number >= 1 && Number <= 5) return QString::fromUtf8(first[Number - 1]);
  if (Number <= -1 && Number >= -5) return QString::fromUtf8(last[-Number - 1]);
  if (Number >= 6) return QString::number(Number) + u'.';
  // Widened before the sign is turned, since the smallest int has no positive counterpart.
  if (Number <= -6) return QString::number(-qint64(Number)) + QStringLiteral(".-letzten");
  return QString();
}

// A number outside int gives 0; it is caught before the cast, which would be undefined for it.
int FieldNumber(const QString& Text) {
  const double value = platform::RoundEven(platform::Val(Text));
  if (value > 2147483647.0 || value < -2147483648.0) return 0;
  return int(value);
}

// Red is the lowest byte and blue the highest of three: Rot is 255, Blau 255 * 65536 = 16711680.
// The -1 of "Standard" lies outside that range and stays distinct from black, which is 0.
const QList<CategoryColour>& CategoryColours() {
  static const QList<CategoryColour> colours{
      {QStringLiteral("Standard"), -1},         {QStringLiteral("Schwarz"), 0},
      {QStringLiteral("Dunkelblau"), 8388608},  {QStringLiteral("Dunkelgrün"), 32768},
      {QStringLiteral("Grünblau (Cyan)"), 8421376}, {QStringLiteral("Dunkelrot"), 128},
      {QStringLiteral("Violett"), 8388736},     {QStringLiteral("Gold"), 32896},
      {QStringLiteral("Dunkelgrau"), 8421504},  {QStringLiteral("Hellgrau"), 12632256},
      {QStringLiteral("Blau"), 16711680},       {QStringLiteral("Grün"), 65280},
      {QStringLiteral("Hellcyan"), 16776960},   {QStringLiteral("Rot"), 255},
      {QStringLiteral("Orange"), 33023},        {QStringLiteral("Magenta"), 16711935},
      {QStringLiteral("Gelb"), 65535},          {QStringLiteral("Blassblau"), 16771302},
      {QStringLiteral("Blassgrün"), 12648384},  {QStringLiteral("Blassrot"), 12632319},
      {QStringLiteral("Blassgelb"), 12648447},  {QStringLiteral("Weiß"), 16777215},
  };
  return colours;
}

// 2 reads "2 Tage" but 1.5 reads "36 Stunden", as only whole days are counted in days.
QString RuleDurationText(double Days) {
  if (Days == std::floor(Days)) return daysText(qint64(Days));
  return hoursMinutesText(platform::DateDiff(QStringLiteral("n"), 0, toSeconds(Days)));
}

QString AppmntRuleDescription(const CAppmntRule& Rule) {
  const QString quoted = u'"' + Rule.CriterionText + u'"';
  QString head;
  switch (Rule.CriterionType) {
    case -2: head = QStringLiteral("Alle ganztägigen Termine"); break;
    case -1: head = QStringLiteral("Alle Termine"); break;
    case 1: head = QStringLiteral("Termine, deren Name ") + quoted + QStringLiteral(" enthält"); break;
    case 2: head = QStringLiteral("Termine, deren Name mit ") + quoted + QStringLiteral(" beginnt"); break;
    case 3: head = QStringLiteral("Termine, deren Name mit ") + quoted + QStringLiteral(" endet"); break;
    case 4: head = QStringLiteral("Termine mit dem Namen ") + quoted; break;
    default: break;
  }
  // The conditions match those in CAppmntRule::Apply, so a value the rule would not set is not
  // listed.
  QStringList settings;
  if (Rule.Duration > 0) settings << QStringLiteral("Dauer: ") + RuleDurationText(Rule.Duration);
  if (Rule.RemindSet) {
    switch (RemindKind(Rule.Remind, Rule.RemindAt)) {
      case RemindNever: settings << QStringLiteral("Erinnern: nie"); break;
      case RemindOnTime: settings << QStringLiteral("Erinnern: pünktlich"); break;
      case RemindAfter:
        settings << QStringLiteral("Erinnern: ") + DurationText(Rule.RemindAt, false) + QStringLiteral(" danach");
        break;
      default:
        // RemindAt is negative before the start, so -900 is turned into 900 seconds for the text.
        settings << QStringLiteral("Erinnern: ") + DurationText(-Rule.RemindAt, false) + QStringLiteral(" vorher");
        break;
    }
  }
  if (!Rule.Category.isEmpty()) settings << QStringLiteral("Kategorie: ") + Rule.Category;
  if (settings.isEmpty()) settings << QStringLiteral("Keine Einstellungen");
  return head + QStringLiteral(":\r\n") + settings.join(QStringLiteral("; "));
}

// Counts the leading rules with a negative type, up to the first other or empty one: types -1, -2,
// 1, -1 give 2.
int FixedRuleRows(const QList<AppmntRulePtr>& Rules) {
  int fixed = 0;
  while (fixed < Rules.size() && Rules[fixed] && Rules[fixed]->CriterionType < 0) ++fixed;
  return fixed;
}

}  // namespace calendar_commands
