/*
 * Offers Basic-style functions for dates, numbers, strings and patterns with German text
 * conventions. Dates are doubles counting days from 30 December 1899; most date arithmetic turns
 * them into whole seconds with toSeconds, works there or on a QDate, and returns through
 * fromSeconds. For date text, numericDate rewrites the input into one numeric form that
 * parseGerman checks, while FormatDate cuts a pattern into runs that tokenText fills in. String
 * positions are 1-based, with 0 for not found. A failed conversion gives 0, and functions with an
 * ok pointer report it there.
 */
#include "platform/Runtime.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Clock.h"
#include "platform/Win1252.h"

namespace platform {

namespace {

constexpr qint64 kDaySeconds = 86400;
const QDate kBase(1899, 12, 30);

// C++ division cuts towards zero, which would put moments before the base date into the wrong day:
// -1 / 86400 is 0, but second -1 belongs to day -1. So the quotient is lowered by one when there
// is a remainder and the signs differ.
qint64 floorDiv(qint64 a, qint64 b) {
  qint64 q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Values beyond this many days from 30 Dec 1899 (some 2.7 million years either way) count
// as this far: far beyond any calendar, yet every day and second count stays clear of an
// overflow, and so does a year times 12.
constexpr double kMaxOleDays = 1e9;

// A whole number of Limit or less either way from a double (not a number: 0).
qint64 clampedWhole(double x, qint64 limit) {
  if (std::isnan(x)) return 0;
  return qint64(std::clamp(std::trunc(x), -double(limit), double(limit)));
}

// An OLE value as seconds on a straight time line (day number * 86400 + seconds of the
// day), rounded to the nearest second. Negative values keep their time counted forwards.
// Defined for every double: not a number is 30 Dec 1899, the infinities and values beyond
// kMaxOleDays count as kMaxOleDays.
qint64 toSeconds(Date d) {
  if (std::isnan(d)) return 0;
  d = std::clamp(d, -kMaxOleDays, kMaxOleDays);
  const double dayPart = std::trunc(d);
  const qint64 day = qint64(dayPart);
  // The fraction counts forwards from midnight for negative values too: -1.25 is day -1 plus 0.25
  // * 86400 = 21600 seconds, which is 29 December 1899, 06:00, or -64800 on the time line.
  const qint64 secs = qint64(std::llround(std::fabs(d - dayPart) * double(kDaySeconds)));
  return day * kDaySeconds + secs;  // a rounded-up 86400 carries into the next day
}

// Reverses toSeconds: -64800 gives day -1 and 21600 seconds, and as the fraction is subtracted
// below day 0, the result is -1.25. Adding it would give -0.75, which reads back as 18:00 on day
// 0.
Date fromSeconds(qint64 total) {
  const qint64 day = floorDiv(total, kDaySeconds);
  const qint64 secs = total - day * kDaySeconds;
  const double frac = double(secs) / double(kDaySeconds);
  return day >= 0 ? double(day) + frac : double(day) - frac;
}

// The day comes from the rounded seconds, not from the double itself, so a time less than half a
// second before midnight counts as the next day here and in secondOfDay alike.
qint64 dayNumber(Date d) { return floorDiv(toSeconds(d), kDaySeconds); }
qint64 secondOfDay(Date d) {
  const qint64 t = toSeconds(d);
  return t - floorDiv(t, kDaySeconds) * kDaySeconds;
}
QDate dateOfDay(qint64 day) { return kBase.addDays(day); }

// Weekday with Sunday = 1.
int sundayWeekday(qint64 day) {
  const int qtDow = dateOfDay(day).dayOfWeek();  // Monday = 1 ... Sunday = 7
  return qtDow % 7 + 1;
}

int normalisedFirstDay(int firstDayOfWeek) {
  if (firstDayOfWeek < 1 || firstDayOfWeek > 7) return 2;  // system setting: Monday here
  return firstDayOfWeek;
}

// Moves the date by whole months and keeps the time of day. Months are counted from 0 across
// years: December 2025 is 2025 * 12 + 11 = 24311, and two more give 24313, which is year 2026 and
// month index 1, February.
Date addMonths(Date d, qint64 months) {
  const QDate date = oleToDate(d);
  qint64 m0 = qint64(date.year()) * 12 + (date.month() - 1) + months;
  const int year = int(floorDiv(m0, 12));
  const int month = int(m0 - qint64(year) * 12) + 1;
  const QDate first(year, month, 1);
  // A day that the target month lacks becomes its last day: 31 January plus one month is 28 or 29
  // February.
  const int day = std::min(date.day(), first.daysInMonth());
  const qint64 dayNum = kBase.daysTo(QDate(year, month, day));
  return fromSeconds(dayNum * kDaySeconds + secondOfDay(d));
}

const QLocale& german() {
  static const QLocale loc(QLocale::German, QLocale::Germany);
  return loc;
}

// Both day tables start with Sunday at 0, so they are indexed by dayOfWeek() % 7.
const char* const kDayNames[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
const char* const kDayShort[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
const char* const kMonthNames[] = {"Januar", "Februar", "März", "April", "Mai", "Juni",
                                   "Juli", "August", "September", "Oktober", "November", "Dezember"};
const char* const kMonthShort[] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                   "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};

}  // namespace

// ---- OLE dates -------------------------------------------------------------------------

QDateTime oleToDateTime(Date d) {
  const qint64 t = toSeconds(d);
  const qint64 day = floorDiv(t, kDaySeconds);
  const int secs = int(t - day * kDaySeconds);
  return QDateTime(dateOfDay(day), QTime(0, 0).addSecs(secs));
}

Date dateTimeToOle(const QDateTime& dt) {
  const qint64 day = kBase.daysTo(dt.date());
  const QTime t = dt.time();
  // Half a second or more rounds up, so 23:59:59.500 gives 86400 seconds and fromSeconds carries
  // it to midnight of the next day. An invalid time counts as midnight.
  const qint64 secs = t.isValid() ? t.msecsSinceStartOfDay() / 1000 + ((t.msec() >= 500) ? 1 : 0) : 0;
  return fromSeconds(day * kDaySeconds + secs);
}

Date dateToOle(const QDate& d) { return double(kBase.daysTo(d)); }

QDate oleToDate(Date d) { return dateOfDay(dayNumber(d)); }

// Years 0 to 29 mean 2000 to 2029, and 30 to 99 mean 1930 to 1999. Month and day may lie outside
// their ranges and carry over: month 14 of 2025 is February 2026, and day 0 is the last day of the
// month before.
Date DateSerial(int year, int month, int day) {
  if (year >= 0 && year < 30) year += 2000;
  else if (year >= 30 && year < 100) year += 1900;
  const qint64 m0 = qint64(month) - 1;
  const int y = year + int(floorDiv(m0, 12));
  const int m = int(m0 - floorDiv(m0, 12) * 12) + 1;
  return dateToOle(QDate(y, m, 1).addDays(qint64(day) - 1));
}

Date TimeSerial(int hour, int minute, int second) {
  const qint64 total = qint64(hour) * 3600 + qint64(minute) * 60 + second;
  return double(total) / double(kDaySeconds);
}

Date DateValueOf(Date d) { return double(dayNumber(d)); }

Date TimeValueOf(Date d) { return double(secondOfDay(d)) / double(kDaySeconds); }

qint64 OleSeconds(Date d) { return toSeconds(d); }

Date OleFromSeconds(qint64 seconds) { return fromSeconds(seconds); }

// Drops the time of day that day carries and adds time as a length, whole days included: 1.5 moves
// on by a day and a half. When time is not finite, day comes back as it was, with its own time of
// day.
Date DatePlusTime(Date day, Date time) {
  if (!std::isfinite(time)) return day;
  // Far beyond any calendar, yet clear of an overflow.
  const double span = std::clamp(time, -1e8, 1e8);
  return fromSeconds(dayNumber(day) * kDaySeconds + qint64(std::llround(span * double(kDaySeconds))));
}

int Year(Date d) { return oleToDate(d).year(); }
int Month(Date d) { return oleToDate(d).month(); }
int Day(Date d) { return oleToDate(d).day(); }
int Hour(Date d) { return int(secondOfDay(d) / 3600); }
int Minute(Date d) { return int(secondOfDay(d) / 60 % 60); }
int Second(Date d) { return int(secondOfDay(d) % 60); }

int Weekday(Date d, int firstDayOfWeek) {
  const int first = normalisedFirstDay(firstDayOfWeek);
  // The added 7 keeps the remainder from going negative: for a Sunday in weeks that start on
  // Monday, (1 - 2 + 7) % 7 + 1 is 7.
  return (sundayWeekday(dayNumber(d)) - first + 7) % 7 + 1;
}

// Years, quarters and months go through addMonths because their length varies; the other units are
// fixed numbers of seconds. The fraction of number is cut off, so 1.9 days adds one day, and an
// unknown interval returns d unchanged.
Date DateAdd(const QString& interval, double number, Date d) {
  const QString iv = interval.trimmed().toLower();
  // Steps beyond twice the time line's length end beyond it all the same.
  const qint64 maxMonths = qint64(2 * kMaxOleDays / 28);
  if (iv == QLatin1String("yyyy")) return addMonths(d, clampedWhole(number, maxMonths / 12) * 12);
  if (iv == QLatin1String("q")) return addMonths(d, clampedWhole(number, maxMonths / 3) * 3);
  if (iv == QLatin1String("m")) return addMonths(d, clampedWhole(number, maxMonths));
  qint64 unit = 0;
  // All three mean single days here, whereas DateDiff counts whole weeks for "w".
  if (iv == QLatin1String("d") || iv == QLatin1String("y") || iv == QLatin1String("w")) unit = kDaySeconds;
  else if (iv == QLatin1String("ww")) unit = 7 * kDaySeconds;
  else if (iv == QLatin1String("h")) unit = 3600;
  else if (iv == QLatin1String("n")) unit = 60;
  else if (iv == QLatin1String("s")) unit = 1;
  else return d;
  // The limit shrinks as the unit grows, so n * unit stays within about 1.7e14 seconds and cannot
  // overflow.
  const qint64 n = clampedWhole(number, qint64(2 * kMaxOleDays) * kDaySeconds / unit);
  return fromSeconds(toSeconds(d) + n * unit);
}

// Years, quarters and months compare calendar fields only, so 31 December to 1 January is one year
// although a single day has passed. The result is negative when d2 lies before d1, and 0 for an
// unknown interval.
qint64 DateDiff(const QString& interval, Date d1, Date d2, int firstDayOfWeek) {
  const QString iv = interval.trimmed().toLower();
  const QDate a = oleToDate(d1);
  const QDate b = oleToDate(d2);
  if (iv == QLatin1String("yyyy")) return qint64(b.year()) - a.year();
  if (iv == QLatin1String("q"))
    return (qint64(b.year()) * 4 + (b.month() - 1) / 3) - (qint64(a.year()) * 4 + (a.month() - 1) / 3);
  if (iv == QLatin1String("m")) return (qint64(b.year()) * 12 + b.month()) - (qint64(a.year()) * 12 + a.month());
  const qint64 day1 = dayNumber(d1);
  const qint64 day2 = dayNumber(d2);
  if (iv == QLatin1String("d") || iv == QLatin1String("y")) return day2 - day1;
  if (iv == QLatin1String("w")) return (day2 - day1) / 7;  // whole weeks, towards zero
  if (iv == QLatin1String("ww")) {
    const int first = normalisedFirstDay(firstDayOfWeek);
    // Each day is moved back to the start of its week, so the difference counts the week starts
    // crossed: Saturday to the Monday after it is 1 when weeks start on Monday, though only two
    // days lie between.
    auto weekStart = [first](qint64 day) { return day - ((sundayWeekday(day) - first + 7) % 7); };
    return (weekStart(day2) - weekStart(day1)) / 7;
  }
  // Hours, minutes, seconds: unit boundaries crossed on the time line.
  qint64 unit = 0;
  if (iv == QLatin1String("h")) unit = 3600;
  else if (iv == QLatin1String("n")) unit = 60;
  else if (iv == QLatin1String("s")) unit = 1;
  else return 0;
  // Both ends are cut down to whole units before subtracting: 10:59 to 11:01 is one hour, 11:01 to
  // 11:59 is none.
  return floorDiv(toSeconds(d2), unit) - floorDiv(toSeconds(d1), unit);
}

// ---- numbers -----------------------------------------------------------------------------

double RoundEven(double x) {
  if (!std::isfinite(x)) return x;
  const double r = std::nearbyint(x);  // default rounding mode: to nearest, ties to even
  // nearbyint gives -0.0 for values such as -0.4; this makes it a plain 0.
  return r == 0.0 ? 0.0 : r;
}

qint64 CLng(double x) {
  const double r = RoundEven(x);
  if (!(r >= double(std::numeric_limits<qint64>::min()) && r <= double(std::numeric_limits<qint64>::max())))
    return 0;
  return qint64(r);
}

// Differs from Fix below zero: -2.5 gives -3 here and -2 there.
double Int(double x) { return std::floor(x); }
double Fix(double x) { return std::trunc(x); }

double RoundTo(double x, int decimals) {
  if (decimals <= 0) return RoundEven(x);
  // Work on the shortest decimal text so that 2.675 is treated as the written value.
  const QString text = QString::number(x, 'g', 15);
  bool ok = false;
  const double scale = std::pow(10.0, decimals);
  const double scaled = text.toDouble(&ok) * scale;
  const double nearest = std::nearbyint(scaled);
  // Correct binary noise: a value within a tiny distance of a half is a half.
  double result = nearest;
  const double diff = scaled - std::floor(scaled);
  if (std::fabs(diff - 0.5) < 1e-9 * std::max(1.0, std::fabs(scaled))) {
    const double lower = std::floor(scaled);
    // The even neighbour wins: 2.665 with two decimals has lower 266 and becomes 2.66, while 2.675
    // has lower 267 and becomes 2.68.
    result = (std::fmod(lower, 2.0) == 0.0) ? lower : lower + 1.0;
  }
  const double out = result / scale;
  return out == 0.0 ? 0.0 : out;
}

// Tries the German locale's own reading first, then a looser one that drops the dots wherever they
// stand among the digits. The dot is therefore never a decimal sign: "3.14" is read as 314.
double CDblGerman(const QString& text, bool* ok) {
  QString t = text.trimmed();
  bool good = false;
  double value = 0;
  if (!t.isEmpty()) {
    value = german().toDouble(t, &good);
    if (!good) {
      // Thousands dots in free positions ("1.5000,5") or none at all are accepted as well.
      static const QRegularExpression re(QStringLiteral("^[+-]?(\\d[\\d.]*)?(,\\d*)?([eE][+-]?\\d+)?$"));
      // Each part of the pattern is optional, so a lone sign or comma would fit it; the second
      // test asks for at least one digit.
      if (re.match(t).hasMatch() && t.contains(QRegularExpression(QStringLiteral("\\d")))) {
        QString c = t;
        c.remove(QLatin1Char('.'));
        c.replace(QLatin1Char(','), QLatin1Char('.'));
        value = c.toDouble(&good);
      }
    }
  }
  if (!good) value = 0;
  if (ok) *ok = good;
  return value;
}

// Reads the number at the start of the text and ignores what follows: "12abc" gives 12, "abc"
// gives 0. Blanks, tabs and line breaks are removed everywhere first, so "1 2 3" is 123. The
// decimal sign is the point, unlike in CDblGerman, and "1,5" gives 1.
double Val(const QString& text) {
  QString s;
  s.reserve(text.size());
  for (QChar c : text)
    if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
      s.append(c);
  if (s.startsWith(QLatin1String("&h"), Qt::CaseInsensitive) || s.startsWith(QLatin1String("&o"), Qt::CaseInsensitive)) {
    const int base = s.at(1).toLower() == QLatin1Char('h') ? 16 : 8;
    qsizetype i = 2;
    while (i < s.size()) {
      bool ok = false;
      // Each digit is tested alone in its base, so "&hFFxy" stops at the x and gives 255, and
      // "&o78" stops at the 8 and gives 7.
      QString(s.at(i)).toInt(&ok, base);
      if (!ok) break;
      ++i;
    }
    bool ok = false;
    // Without a digit, or with more than a qint64 can hold, the conversion fails and the result is
    // 0.
    const qint64 v = s.mid(2, i - 2).toLongLong(&ok, base);
    return ok ? double(v) : 0.0;
  }
  qsizetype i = 0;
  QString num;
  if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) num.append(s[i++]);
  bool digits = false;
  // isDigit is also true for digits of other scripts; the bound of 128 leaves only 0 to 9.
  while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) { num.append(s[i++]); digits = true; }
  if (i < s.size() && s[i] == QLatin1Char('.')) {
    num.append(s[i++]);
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) { num.append(s[i++]); digits = true; }
  }
  if (!digits) return 0.0;
  // The exponent may be marked by e or d and is passed on as "e". It counts only with a digit
  // behind it, so "1e+" is read as 1.
  if (i < s.size() && (s[i].toLower() == QLatin1Char('e') || s[i].toLower() == QLatin1Char('d'))) {
    QString expo = QStringLiteral("e");
    qsizetype j = i + 1;
    if (j < s.size() && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-'))) expo.append(s[j++]);
    bool expDigits = false;
    while (j < s.size() && s[j].isDigit() && s[j].unicode() < 128) { expo.append(s[j++]); expDigits = true; }
    if (expDigits) num.append(expo);
  }
  bool ok = false;
  const double v = num.toDouble(&ok);
  return ok ? v : 0.0;
}

QString StrGerman(double x) {
  if (x == 0.0) return QStringLiteral("0");
  QString t = QString::number(x, 'g', 15);
  if (t.contains(QLatin1Char('e'))) {
    // Large or tiny numbers: plain digits when that stays readable.
    const double a = std::fabs(x);
    // The decimals are chosen to keep 15 significant digits: for 0.00002 the floor of the
    // logarithm is -5, which gives 15 + 5 - 1 = 19 places, and once the closing zeros are cut the
    // text is "0,00002".
    if (a >= 1e-5 && a < 1e15) t = QString::number(x, 'f', 15 - int(std::floor(std::log10(a))) - 1);
    if (t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('e'))) {
      while (t.endsWith(QLatin1Char('0'))) t.chop(1);
      if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    t.replace(QLatin1Char('e'), QLatin1Char('E'));
  }
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  return t;
}

QString FormatGerman(double x, int decimals, bool grouping) {
  QLocale loc = german();
  loc.setNumberOptions(grouping ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
  QString t = loc.toString(x, 'f', std::max(0, decimals));
  // No "-0,00".
  if (t.startsWith(QLatin1Char('-'))) {
    bool nonZero = false;
    // A negative value that rounds to nothing, such as -0.001 with two decimals, has no digit but
    // 0 and loses its sign.
    for (QChar c : t)
      if (c.isDigit() && c != QLatin1Char('0')) nonZero = true;
    if (!nonZero) t.remove(0, 1);
  }
  return t;
}

bool IsNumericGerman(const QString& text) {
  bool ok = false;
  CDblGerman(text, &ok);
  return ok;
}

// ---- 1-based strings ---------------------------------------------------------------------

QString Left(const QString& s, qsizetype n) { return n <= 0 ? QString() : s.left(n); }
QString Right(const QString& s, qsizetype n) { return n <= 0 ? QString() : s.right(n); }

// A start below 1 becomes 1 without shortening length, and a negative length means the rest of the
// string.
QString Mid(const QString& s, qsizetype start, qsizetype length) {
  if (start < 1) start = 1;
  if (start > s.size() || length == 0) return QString();
  if (length < 0) return s.mid(start - 1);
  return s.mid(start - 1, length);
}

qsizetype InStr(qsizetype start, const QString& s, const QString& what, bool caseInsensitive) {
  if (start < 1) start = 1;
  // The order of these tests settles the edge cases: an empty s gives 0 even when what is empty
  // too, and otherwise an empty what is found at start, even past the end of s.
  if (s.isEmpty()) return 0;
  if (what.isEmpty()) return start;
  if (start > s.size()) return 0;
  const qsizetype i = s.indexOf(what, start - 1, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
  return i < 0 ? 0 : i + 1;
}

qsizetype InStr(const QString& s, const QString& what, bool caseInsensitive) {
  return InStr(1, s, what, caseInsensitive);
}

qsizetype InStrRev(const QString& s, const QString& what, qsizetype start, bool caseInsensitive) {
  if (start == -1) start = s.size();
  if (start < 1 || start > s.size()) return 0;
  if (what.isEmpty()) return start;
  // A match must lie wholly within the first start characters. For "bc" in "abcabc" with start 5
  // the last allowed index is 3, so the match at index 4 is passed over and the result is 2.
  const qsizetype from = start - what.size();
  if (from < 0) return 0;
  const qsizetype i = s.lastIndexOf(what, from, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
  return i < 0 ? 0 : i + 1;
}

QString Replace(const QString& s, const QString& find, const QString& with, bool caseInsensitive) {
  if (find.isEmpty()) return s;
  QString r = s;
  r.replace(find, with, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
  return r;
}

// The three trims remove blanks only; tabs and line breaks stay, unlike with QString::trimmed.
QString LTrim(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && s[i] == QLatin1Char(' ')) ++i;
  return s.mid(i);
}

QString RTrim(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s[n - 1] == QLatin1Char(' ')) --n;
  return s.left(n);
}

QString Trim(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s[b] == QLatin1Char(' ')) ++b;
  while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
  return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

QString Space(qsizetype n) { return n <= 0 ? QString() : QString(n, QLatin1Char(' ')); }
QString StringOf(qsizetype n, QChar c) { return n <= 0 ? QString() : QString(n, c); }

int Asc(const QString& s) {
  if (s.isEmpty()) return 0;
  const QChar c = s.at(0);
  const QByteArray b = toWin1252(QString(c));
  // A "?" byte counts only when the character is a question mark itself. Otherwise it is taken as
  // a sign that the code page lacks the character, and the UTF-16 code is returned.
  if (b.size() == 1 && (b.at(0) != '?' || c == QLatin1Char('?'))) return quint8(b.at(0));
  return c.unicode();
}

QString Chr(int code) {
  if (code >= 0 && code <= 255) {
    const char byte = char(quint8(code));
    return fromWin1252(&byte, 1);
  }
  if (code > 255 && code <= 0xFFFF) return QString(QChar(char16_t(code)));
  return QString();
}

namespace {

bool sameChar(QChar a, QChar b, bool ci) {
  if (a == b) return true;
  return ci && a.toCaseFolded() == b.toCaseFolded();
}

// Parses a [charlist] starting at pattern[p] == '['. Sets end to the index after ']' and
// tells whether c matches. Returns false when the bracket is not closed.
bool matchCharList(const QString& pattern, qsizetype p, QChar c, bool ci, qsizetype& end, bool& matches) {
  qsizetype i = p + 1;
  bool negate = false;
  if (i < pattern.size() && pattern[i] == QLatin1Char('!')) {
    negate = true;
    ++i;
  }
  bool found = false;
  bool first = true;
  while (i < pattern.size() && (pattern[i] != QLatin1Char(']') || first)) {
    if (pattern[i] == QLatin1Char(']') && first) break;  // "[]" matches nothing
    first = false;
    QChar lo = pattern[i];
    // A hyphen makes a range only with a character on both sides, so in "[a-]" it stands for
    // itself. A range with its ends reversed, such as "[z-a]", matches nothing.
    if (i + 2 < pattern.size() && pattern[i + 1] == QLatin1Char('-') && pattern[i + 2] != QLatin1Char(']')) {
      QChar hi = pattern[i + 2];
      QChar cc = c;
      if (ci) {
        lo = lo.toCaseFolded();
        hi = hi.toCaseFolded();
        cc = c.toCaseFolded();
      }
      if (cc >= lo && cc <= hi) found = true;
      i += 3;
    } else {
      if (sameChar(c, lo, ci)) found = true;
      ++i;
    }
  }
  // end and matches are not set in this case, so they may be used only after a result of true.
  if (i >= pattern.size()) return false;
  end = i + 1;
  matches = negate ? !found : found;
  return true;
}

// Walks through text and pattern together, each element other than "*" taking exactly one
// character. Unless the pattern ends in "*", both have to be used up at the same time for a match.
bool likeAt(const QString& s, qsizetype si, const QString& pattern, qsizetype pi, bool ci) {
  while (pi < pattern.size()) {
    const QChar pc = pattern[pi];
    if (pc == QLatin1Char('*')) {
      while (pi < pattern.size() && pattern[pi] == QLatin1Char('*')) ++pi;
      if (pi == pattern.size()) return true;
      // Tries the rest of the pattern at one position after another: for "*b" on "abab" the first
      // b leaves text over and fails, and the second one fits.
      for (qsizetype k = si; k <= s.size(); ++k)
        if (likeAt(s, k, pattern, pi, ci)) return true;
      return false;
    }
    if (si >= s.size()) return false;
    const QChar c = s[si];
    if (pc == QLatin1Char('?')) {
      ++pi;
    } else if (pc == QLatin1Char('#')) {
      if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9'))) return false;
      ++pi;
    } else if (pc == QLatin1Char('[')) {
      qsizetype end = 0;
      bool m = false;
      if (!matchCharList(pattern, pi, c, ci, end, m)) {
        if (!sameChar(c, pc, ci)) return false;  // unclosed "[" stands for itself
        ++pi;
      } else {
        if (!m) return false;
        pi = end;
      }
    } else {
      if (!sameChar(c, pc, ci)) return false;
      ++pi;
    }
    ++si;
  }
  return si == s.size();
}

}  // namespace

bool Like(const QString& s, const QString& pattern, bool caseInsensitive) {
  return likeAt(s, 0, pattern, 0, caseInsensitive);
}

// ---- dates as German text ----------------------------------------------------------------

namespace {

QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

bool isDateLetter(QChar lc) {
  return lc == u'd' || lc == u'm' || lc == u'q' || lc == u'w' || lc == u'y' || lc == u'h' || lc == u'n' || lc == u's';
}

QString dayText(qsizetype r, Date d, const QDate& date) {
  const int wd = date.dayOfWeek() % 7;  // Sunday = 0
  if (r == 1) return QString::number(date.day());
  if (r == 2) return twoDigits(date.day());
  if (r == 3) return QString::fromUtf8(kDayShort[wd]);
  if (r == 4) return QString::fromUtf8(kDayNames[wd]);
  // These patterns hold runs of at most four letters, so the call back into FormatDate does not
  // nest any further.
  if (r == 5) return FormatDate(d, QStringLiteral("dd.mm.yyyy"));  // short date
  return FormatDate(d, QStringLiteral("dddd, d. mmmm yyyy"));       // long date
}

QString monthText(qsizetype r, const QDate& date, const QTime& time, bool afterHour) {
  if (afterHour && r <= 2) return r == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
  if (r == 1) return QString::number(date.month());
  if (r == 2) return twoDigits(date.month());
  if (r == 3) return QString::fromUtf8(kMonthShort[date.month() - 1]);
  return QString::fromUtf8(kMonthNames[date.month() - 1]);
}

QString weekText(qsizetype r, const QDate& date) {
  if (r == 1) return QString::number(date.dayOfWeek() % 7 + 1);  // weekday, Sunday = 1
  // Week of the year, the week of 1 January being the first (weeks start on Sunday).
  const QDate jan1(date.year(), 1, 1);
  // The days from the Sunday on or before 1 January up to it. In 2026 that day is a Thursday,
  // offset 4, so 3 January is (2 + 4) / 7 + 1 = week 1, and Sunday, 4 January, is (3 + 4) / 7 + 1
  // = week 2.
  const int offset = jan1.dayOfWeek() % 7;
  return QString::number((jan1.daysTo(date) + offset) / 7 + 1);
}

// The text of a run of R pattern letters Lc; "m" or "mm" right after an hour is the minute.
QString tokenText(QChar lc, qsizetype r, Date d, const QDate& date, const QTime& time, bool afterHour) {
  switch (lc.unicode()) {
    case u'd': return dayText(r, d, date);
    case u'm': return monthText(r, date, time, afterHour);
    case u'q': return QString::number((date.month() - 1) / 3 + 1);
    case u'w': return weekText(r, date);
    case u'y':
      if (r == 1) return QString::number(date.dayOfYear());
      if (r == 2) return twoDigits(date.year() % 100);
      return QString::number(date.year());
    default: {
      const int v = lc == u'h' ? time.hour() : lc == u'n' ? time.minute() : time.second();
      return r == 1 ? QString::number(v) : twoDigits(v);
    }
  }
}

}  // namespace

// Copies the pattern and replaces date letters of either case. Literal text with d, m, q, w, y, h,
// n or s in it has to stand in double quotes or behind backslashes: an unquoted "Uhr" would show
// the hour in place of its h.
QString FormatDate(Date d, const QString& pattern) {
  const QDateTime dt = oleToDateTime(d);
  QString out;
  bool afterHour = false;
  qsizetype i = 0;
  const qsizetype n = pattern.size();
  while (i < n) {
    const QChar c = pattern[i];
    const QChar lc = c.toLower();
    if (c == QLatin1Char('"')) {
      const qsizetype close = pattern.indexOf(QLatin1Char('"'), i + 1);
      if (close < 0) {
        out += pattern.mid(i + 1);
        break;
      }
      out += pattern.mid(i + 1, close - i - 1);
      i = close + 1;
      continue;
    }
    if (c == QLatin1Char('\\') && i + 1 < n) {
      out += pattern[i + 1];
      i += 2;
      continue;
    }
    if (!isDateLetter(lc)) {
      out += c;
      ++i;
      continue;
    }
    // A run of the same letter is one token; a quarter is one letter each.
    qsizetype r = 1;
    if (lc != u'q')
      while (i + r < n && pattern[i + r].toLower() == lc) ++r;
    out += tokenText(lc, r, d, dt.date(), dt.time(), afterHour);
    // Only tokens change this: the colon in "hh:mm" leaves it true, so mm is the minute, while in
    // "hh:nn mm" the n clears it and mm is the month.
    afterHour = lc == u'h';
    i += r;
  }
  return out;
}

namespace {

// Reads "d.m.yyyy", "d.m.yy", "d.m." / "d.m", "h:mm", "h:mm:ss" and a date followed by a time.
// "24. Dezember 2026", "24 Dez" and "2026-12-24" in the numeric form "24.12.2026".
QString numericDate(const QString& text) {
  static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(.*)$"));
  if (const auto m = iso.match(text); m.hasMatch())
    return m.captured(3) + QLatin1Char('.') + m.captured(2) + QLatin1Char('.') + m.captured(1) + m.captured(4);
  // The lookahead keeps an hour from being taken for a year: in "24 Dez 12:30" a colon follows the
  // 12, so the result is "24.12. 12:30" with no year.
  static const QRegularExpression named(QStringLiteral("^(\\d{1,2})\\.?\\s*(\\p{L}+)\\.?(?:\\s*(\\d{4}|\\d{2})(?!:))?(.*)$"));
  const auto m = named.match(text);
  if (!m.hasMatch()) return text;
  const QString word = m.captured(2).toLower();
  int month = 0;
  for (int i = 0; i < 12 && month == 0; ++i) {
    const QString full = QString::fromUtf8(kMonthNames[i]).toLower();
    // Three letters are enough, as no two of the month names begin with the same three; "Sept" is
    // read as September.
    if (word == full || (word.size() >= 3 && full.startsWith(word)) || word == QString::fromUtf8(kMonthShort[i]).toLower())
      month = i + 1;
  }
  if (month == 0 && word == QLatin1String("jän")) month = 1;
  // With an unknown word the text stays as it is, and parseGerman rejects it because its pattern
  // allows no letters.
  if (month == 0) return text;
  QString out = m.captured(1) + QLatin1Char('.') + QString::number(month) + QLatin1Char('.') + m.captured(3);
  return out + m.captured(4);
}

bool parseGerman(const QString& text, Date& result) {
  const QString t = numericDate(text.trimmed());
  if (t.isEmpty()) return false;
  static const QRegularExpression re(QStringLiteral(
      "^(?:(\\d{1,2})\\.(\\d{1,2})(?:\\.(\\d{2}|\\d{4})?)?)?\\s*(?:(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"));
  const QRegularExpressionMatch m = re.match(t);
  if (!m.hasMatch()) return false;
  const bool hasDate = !m.captured(1).isEmpty();
  const bool hasTime = !m.captured(4).isEmpty();
  if (!hasDate && !hasTime) return false;
  if (hasDate && hasTime && !t.contains(QLatin1Char(' '))) {
    // "24.12.202612:30" is no date; a blank must separate date and time.
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    const QString before = t.left(colon);
    if (!before.contains(QLatin1Char(' '))) return false;
  }
  double dateValue = 0;
  if (hasDate) {
    const int day = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    // A date without a year takes the current one, so "29.2." is accepted only in a leap year.
    int year = Clock::now().date().year();
    if (!m.captured(3).isEmpty()) {
      year = m.captured(3).toInt();
      if (m.captured(3).size() == 2) year += year < 30 ? 2000 : 1900;
    }
    if (!QDate::isValid(year, month, day)) return false;
    dateValue = dateToOle(QDate(year, month, day));
  }
  double timeValue = 0;
  if (hasTime) {
    const int h = m.captured(4).toInt();
    const int mi = m.captured(5).toInt();
    const int s = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
    if (h > 23 || mi > 59 || s > 59) return false;
    timeValue = double(h * 3600 + mi * 60 + s) / double(kDaySeconds);
  }
  // Before the base date the time is subtracted, as in fromSeconds: "29.12.1899 06:00" is -1 -
  // 0.25 = -1.25.
  result = dateValue >= 0 ? dateValue + timeValue : dateValue - timeValue;
  return true;
}

}  // namespace

bool IsDateGerman(const QString& text) {
  Date d = 0;
  return parseGerman(text, d);
}

// The 0.0 returned on failure is also the value of "30.12.1899" and of "0:00", so only ok tells
// them apart.
Date CDateGerman(const QString& text, bool* ok) {
  Date d = 0;
  const bool good = parseGerman(text, d);
  if (ok) *ok = good;
  return good ? d : 0.0;
}

}  // namespace platform
