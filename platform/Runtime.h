#pragma once
// The runtime semantics the program's algorithms are written in: dates as OLE doubles
// (days since 30 Dec 1899, time as the fraction; negative values count back from that
// day with the time still added forwards), date arithmetic, German number texts,
// rounding halves to even, and 1-based string functions. One tested place for all of it.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <cmath>

namespace platform {

using Date = double;  // OLE date

// ---- OLE dates ---------------------------------------------------------------------
// Exact to the second (a value is rounded to the nearest second when converted).
QDateTime oleToDateTime(Date d);
Date dateTimeToOle(const QDateTime& dt);
Date dateToOle(const QDate& d);  // time 00:00:00
QDate oleToDate(Date d);

Date DateSerial(int year, int month, int day);  // month/day overflow carries like BASIC
Date TimeSerial(int hour, int minute, int second);  // fraction of a day (may exceed 1)
Date DateValueOf(Date d);  // date part (time 0), correct for negative values
Date TimeValueOf(Date d);  // time part as a fraction in [0, 1)
// A moment as whole seconds on a straight time line (0 = 30 Dec 1899 00:00), and back.
// Compare and subtract moments this way: before 30 Dec 1899 the plain values do not
// order like the moments they stand for.
qint64 OleSeconds(Date d);
Date OleFromSeconds(qint64 seconds);
// The same straight time line in days, not rounded: the value itself from 30 Dec 1899 on;
// before it the day plus the time counted forwards (-1.25, 29 Dec 1899 06:00, is -0.75).
// Compare, order and shift moments this way; OleFromMoment turns a moment back.
// Inline: the calendar's queries compare every entry this way.
inline double OleMoment(Date d) {
  if (!(d < 0)) return d;
  const double day = std::trunc(d);
  return day + (day - d);
}
inline Date OleFromMoment(double moment) {
  if (!(moment < 0)) return moment;
  const double day = std::floor(moment);
  return day - (moment - day);
}
// The calendar's range, as moments: from 1 Jan 100 00:00 to the end of 31 Dec 9999.
// Every reader of stored dates refuses (or moves into it) a date outside it.
inline constexpr Date kFirstCalendarMoment = -657434.0;
inline constexpr Date kPastLastCalendarMoment = 2958466.0;
// Whether the date lies in the calendar's range (not a number and the infinities do not).
inline bool InCalendarRange(Date d) {
  const double m = OleMoment(d);
  return m >= kFirstCalendarMoment && m <= kPastLastCalendarMoment;
}
// The date itself when it lies in the range, else the range's nearer edge (not a number:
// 30 Dec 1899).
inline Date ClampToCalendarRange(Date d) {
  if (std::isnan(d)) return 0;
  if (InCalendarRange(d)) return d;
  return d < 0 ? kFirstCalendarMoment : kPastLastCalendarMoment;
}
// The day of Day (its time dropped) plus Time, a time of day or span in days (may be
// more than one day or negative), to the second.
Date DatePlusTime(Date day, Date time);

int Year(Date d);
int Month(Date d);
int Day(Date d);
int Hour(Date d);
int Minute(Date d);
int Second(Date d);
// 1 = firstDayOfWeek ... 7; with the default firstDayOfWeek 1, Sunday = 1 ... Saturday = 7.
int Weekday(Date d, int firstDayOfWeek = 1);

// Interval texts as in BASIC: "yyyy" year, "q" quarter, "m" month, "y"/"d"/"w" day
// ("w" in DateAdd = day too), "ww" week, "h" hour, "n" minute, "s" second.
// Adding months keeps the day but clamps it to the month's last day.
Date DateAdd(const QString& interval, double number, Date d);
// Counts boundaries crossed: "d" days between the dates, "ww" Sunday boundaries
// (or firstDayOfWeek), "m" month boundaries, "yyyy" year boundaries, "h"/"n"/"s" hour, minute
// and second boundaries, "w" whole weeks.
qint64 DateDiff(const QString& interval, Date d1, Date d2, int firstDayOfWeek = 1);

// ---- numbers ----------------------------------------------------------------------
double RoundEven(double x);  // halves to the even neighbour (CLng/CInt rounding)
qint64 CLng(double x);       // RoundEven to an integer
double Int(double x);        // floor
double Fix(double x);        // truncate towards zero
double RoundTo(double x, int decimals);  // Round(x, n), halves to even

// German number text: decimal comma, optional thousands dots.
// ok = false when the text is not a number.
double CDblGerman(const QString& text, bool* ok = nullptr);
// Like BASIC Val: reads a leading number with a decimal point, ignoring blanks; 0 if none.
double Val(const QString& text);
// Shortest German text for a number ("3,5", "-2", "1234,125"), no thousands separator.
QString StrGerman(double x);
// Fixed decimals with a decimal comma ("3,50"); thousands dots when grouping is set.
QString FormatGerman(double x, int decimals, bool grouping = false);
bool IsNumericGerman(const QString& text);

// ---- 1-based strings ------------------------------------------------------------------
QString Left(const QString& s, qsizetype n);
QString Right(const QString& s, qsizetype n);
QString Mid(const QString& s, qsizetype start, qsizetype length = -1);  // start is 1-based
// 1-based position of what in s from start, 0 when absent; caseInsensitive = vbTextCompare.
qsizetype InStr(qsizetype start, const QString& s, const QString& what, bool caseInsensitive = false);
qsizetype InStr(const QString& s, const QString& what, bool caseInsensitive = false);
// Search backwards; start -1 = from the end.
qsizetype InStrRev(const QString& s, const QString& what, qsizetype start = -1, bool caseInsensitive = false);
QString Replace(const QString& s, const QString& find, const QString& with, bool caseInsensitive = false);
QString Trim(const QString& s);   // blanks (spaces) only, like BASIC
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString Space(qsizetype n);
QString StringOf(qsizetype n, QChar c);
int Asc(const QString& s);  // code of the first character (Windows-1252 code for ANSI chars)
QString Chr(int code);      // character for a Windows-1252 code 0..255 (or a UTF-16 code above)
// "Like" with *, ?, #, [charlist] and [!charlist]
bool Like(const QString& s, const QString& pattern, bool caseInsensitive = false);

// ---- dates as German text -------------------------------------------------------------
// Format(d, pattern) with BASIC date tokens (d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn
// s ss, ":" and "/" literal) in German names ("Montag", "Januar").
QString FormatDate(Date d, const QString& pattern);
// IsDate/CDate for German date and time texts ("24.12.2026", "24.12.", "12:30", "24.12.2026 12:30").
bool IsDateGerman(const QString& text);
Date CDateGerman(const QString& text, bool* ok = nullptr);

}  // namespace platform
