#include "calendar_commands/DateExpr.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <limits>

#include "platform/Clock.h"

namespace calendar_commands {

using namespace platform;

namespace {

// 1 January 100 and 1 January 10000: the calendar's range.
constexpr Date kFirstDay = -657434.0;
constexpr Date kPastLastDay = 2958466.0;

bool inRange(Date d) { return InCalendar(d); }

// A step that failed for a date outside the calendar is told apart from one that was
// not understood: the first is answered, the second only fails. A typed day or time that
// does not exist is answered as well.
enum class Step { Ok, Bad, OutOfRange, Impossible };

QString germanMonth(int month) { return QLocale(QLocale::German).standaloneMonthName(month, QLocale::LongFormat); }

// The answer for a typed day that does not exist, or empty when it exists. Month 0 stands
// for a month left open: the day must then exist in some month.
QString impossibleDay(int day, int month, int year) {
  if (month == 0) {
    if (day >= 1 && day <= 31) return {};
    return QStringLiteral("den %1. gibt es in keinem Monat.").arg(day);
  }
  if (month < 1 || month > 12)
    return QStringLiteral("den %1.%2. gibt es nicht: Ein Jahr hat nur 12 Monate.").arg(day).arg(month);
  const int days = QDate(year, month, 1).daysInMonth();
  if (day >= 1 && day <= days) return {};
  if (month == 2 && day == 29)
    return QStringLiteral("den 29. Februar gibt es %1 nicht: Es ist kein Schaltjahr.").arg(year);
  return QStringLiteral("den %1. %2 gibt es nicht.").arg(day).arg(germanMonth(month));
}

// What the steps of a typed expression check. A typed day of the current month ("tm",
// "nächsten Monat am 31.") belongs to the month the month steps after it reach: it waits
// on the first of that month until they are done.
struct Typed {
  QString answer;
  int pendingDay = 0;
};

// Puts a waiting typed day on the month reached; False (with the answer) when that month
// does not have it.
bool settleDay(Date& value, Typed& typed) {
  if (typed.pendingDay == 0) return true;
  const int day = typed.pendingDay;
  typed.pendingDay = 0;
  typed.answer = impossibleDay(day, Month(value), Year(value));
  if (!typed.answer.isEmpty()) return false;
  value = DateSerial(Year(value), Month(value), day);
  return true;
}

bool isMonthStep(const QString& step) {
  return step.size() > 1 && (step[0] == u'+' || step[0] == u'-') &&
         (step.back() == u'm' || step.back() == u'q' || step.back() == u'y');
}

// The answer for a typed time of day that does not exist ("25:00", "24:30", "9:75"), or empty.
QString impossibleTime(int h, int m, int s) {
  const bool exists = h >= 0 && m >= 0 && s >= 0 && m <= 59 && s <= 59 && (h < 24 || (h == 24 && m == 0 && s == 0));
  if (exists) return {};
  QString text = QStringLiteral("%1:%2").arg(h).arg(m, 2, 10, QLatin1Char('0'));
  if (s != 0) text += QStringLiteral(":%1").arg(s, 2, 10, QLatin1Char('0'));
  return QStringLiteral("die Uhrzeit %1 gibt es nicht.").arg(text);
}

// A whole number that fits a 16-bit signed integer ("5", "-3", "+12", blanks around).
bool parseShort(const QString& text, int& out) {
  const QString t = text.trimmed();
  qsizetype i = 0;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
  if (i == t.size()) return false;
  qint64 v = 0;
  for (qsizetype k = i; k < t.size(); ++k) {
    if (!t[k].isDigit() || t[k].unicode() >= 128) return false;
    v = v * 10 + (t[k].unicode() - '0');
    if (v > 32768) return false;
  }
  if (t[0] == u'-') v = -v;
  if (v < -32768 || v > 32767) return false;
  out = int(v);
  return true;
}

Step relativeDate(Date& value, const QString& step) {
  const QChar unit = step.back();
  if (unit != u'd' && unit != u'w' && unit != u'm' && unit != u'q' && unit != u'y') return Step::Bad;
  double number = 0;
  if (!ParseDecimal(step.left(step.size() - 1), number)) return Step::Bad;
  const double rounded = RoundEven(number);
  if (rounded < std::numeric_limits<qint32>::min() || rounded > std::numeric_limits<qint32>::max())
    return Step::OutOfRange;
  const int n = int(rounded);
  if (!inRange(value)) return Step::OutOfRange;
  Date result = 0;
  switch (unit.unicode()) {
    case 'd': result = OleFromSeconds(OleSeconds(value) + qint64(n) * 86400); break;
    case 'w': result = OleFromSeconds(OleSeconds(value) + qint64(n) * 7 * 86400); break;
    default: {
      const qint64 months = unit == u'm' ? qint64(n) : unit == u'q' ? 3LL * n : 12LL * n;
      if (std::llabs(months) > 12LL * 10000) return Step::OutOfRange;
      result = DateAdd(QStringLiteral("m"), double(months), value);
      break;
    }
  }
  if (!inRange(result)) return Step::OutOfRange;
  value = result;
  return Step::Ok;
}

// Easter Sunday of a year of the Gregorian calendar (the computus of Meeus, Jones and Butcher).
QDate easterSunday(int year) {
  const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
  const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
  const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
  return QDate(year, month, day);
}

// "easter": the Easter Sunday of the working value's year, at 00:00. The feasts that move with
// Easter are counted from it in days ("1/1/ty;easter;-2d" is Good Friday).
Step easterStep(Date& value) {
  if (!inRange(value)) return Step::OutOfRange;
  const QDate easter = easterSunday(Year(value));
  const Date result = DateSerial(easter.year(), easter.month(), easter.day());
  if (!inRange(result)) return Step::OutOfRange;
  value = result;
  return Step::Ok;
}

Step weekdayStep(Date& value, const QString& step) {
  int d = 0;
  if (!parseShort(step.mid(2), d) || d < 1 || d > 7) return Step::Bad;
  if (!inRange(value)) return Step::OutOfRange;
  const int w = Weekday(value);
  int days = 0;
  if (d > w) days = d - w;
  else if (d < w) days = d - w + 7;
  const Date result = OleFromSeconds(OleSeconds(value) + qint64(days) * 86400);
  if (!inRange(result)) return Step::OutOfRange;
  value = result;
  return Step::Ok;
}

// A check that the day falls on the weekday the user named with it ("17.12. Do."): "iswd" and
// the weekday, 1 = Sunday ... 7 = Saturday as in "wd". The value stays as it is, except for
// a day whose year was left open and that has passed this year: that is next year's day
// ("Di. 5.1." typed in December), which the weekday must fit. A typed day on another
// weekday is answered: neither of the two is taken for the other.
Step weekdayCheck(Date& value, const QString& step, int floatFlags, Typed* typed) {
  int d = 0;
  if (!parseShort(step.mid(4), d) || d < 1 || d > 7) return Step::Bad;
  if (!inRange(value)) return Step::OutOfRange;
  Date day = value;
  if ((floatFlags & FloatYear) && day < Today()) day = DateAdd(QStringLiteral("yyyy"), 1, day);
  if (!inRange(day)) return Step::OutOfRange;
  const int w = Weekday(day);
  if (w == d) {
    value = day;
    return Step::Ok;
  }
  if (!typed) return Step::Bad;
  const QLocale german(QLocale::German);
  const auto name = [&german](int weekday) { return german.dayName(weekday == 1 ? 7 : weekday - 1); };
  typed->answer = QStringLiteral("der %1. %2 %3 ist ein %4, kein %5.")
                      .arg(Day(day))
                      .arg(germanMonth(Month(day)))
                      .arg(Year(day))
                      .arg(name(w), name(d));
  return Step::Impossible;
}

// A year field of digits only that is too long for a number: a year outside the calendar.
bool farYear(const QString& field) {
  QString t = field;
  if (t.startsWith(u'+') || t.startsWith(u'-')) t.remove(0, 1);
  if (t.isEmpty()) return false;
  for (const QChar c : t)
    if (!c.isDigit() || c.unicode() >= 128) return false;
  return true;
}

Step absoluteDate(Date& value, const QString& step, int& floatFlags, Typed* typed, int yearsOn) {
  const QStringList fields = step.split(u'/');
  if (fields.size() != 3) return Step::Bad;
  const QDate today = Clock::now().date();
  const QString mField = Trim(fields[0]), dField = Trim(fields[1]), yField = Trim(fields[2]);
  int month = 0, day = 0, year = 0, flags = 0;
  if (mField == u"tm") month = today.month();
  else if (mField == u"fm") { month = today.month(); flags |= FloatMonth; }
  else if (!parseShort(mField, month)) return Step::Bad;
  if (dField == u"td") day = today.day();
  else if (!parseShort(dField, day)) return Step::Bad;
  if (yField == u"ty") year = today.year() + yearsOn;
  else if (yField == u"fy") { year = today.year() + yearsOn; flags |= FloatYear; }
  else {
    if (!parseShort(yField, year)) return farYear(yField) ? Step::OutOfRange : Step::Bad;
    if (year >= 0 && year <= 29) year += 2000;
    else if (year >= 30 && year <= 99) year += 1900;
  }
  if (year < 100 || year > 9999) return Step::OutOfRange;
  if (typed && mField == u"tm" && dField != u"td") {
    typed->pendingDay = day;
    day = 1;
  } else if (typed) {
    typed->answer = impossibleDay(day, (flags & FloatMonth) ? 0 : month, year);
    if (!typed->answer.isEmpty()) return Step::Impossible;
  }
  const Date result = DateSerial(year, month, day);
  if (!inRange(result)) return Step::OutOfRange;
  value = result;
  floatFlags |= flags;
  return Step::Ok;
}

Step relativeTime(Date& value, const QString& step) {
  const QChar unit = step.back();
  if (unit != u'h' && unit != u'm' && unit != u's') return Step::Bad;
  double parsed = 0;
  if (!ParseDecimal(step.left(step.size() - 1), parsed)) return Step::Bad;
  const float n = float(parsed);
  if (!std::isfinite(n) || std::fabs(n) > 1e9f) return Step::OutOfRange;
  const double w = std::floor(double(n));
  const double frac = double(n) - w;
  double seconds = 0;
  switch (unit.unicode()) {
    case 'h': seconds = w * 3600 + (frac > 0 ? RoundEven(frac * 60) * 60 : 0); break;
    case 'm': seconds = w * 60 + (frac > 0 ? RoundEven(frac * 60) : 0); break;
    default: seconds = w; break;
  }
  // Times are plain fractions of a day (a span, or a time of day before its date is added).
  const Date result = value + seconds / 86400.0;
  if (!inRange(result)) return Step::OutOfRange;
  value = result;
  return Step::Ok;
}

Step clockTime(Date& value, const QString& step, Typed* typed) {
  const QStringList fields = step.split(u':');
  if (fields.size() != 3) return Step::Bad;
  const QTime now = Clock::now().time();
  const QString hField = Trim(fields[0]), mField = Trim(fields[1]), sField = Trim(fields[2]);
  int h = 0, m = 0, s = 0;
  if (hField == u"th") h = now.hour();
  else if (!parseShort(hField, h)) return Step::Bad;
  if (mField == u"tm") m = now.minute();
  else if (!parseShort(mField, m)) return Step::Bad;
  if (sField == u"ts") s = now.second();
  else if (!parseShort(sField, s)) return Step::Bad;
  if (typed) {
    typed->answer = impossibleTime(h, m, s);
    if (!typed->answer.isEmpty()) return Step::Impossible;
  }
  value = (double(h) * 3600 + double(m) * 60 + s) / 86400.0;
  return Step::Ok;
}

Step evalStep(Date& Value, const QString& Step_, bool IsTime, int& FloatFlags, Typed* typed, int yearsOn) {
  const QString step = Trim(Step_).toLower();
  if (typed && !IsTime && !isMonthStep(step) && !settleDay(Value, *typed)) return Step::Impossible;
  if (IsTime) {
    if (!step.isEmpty() && (step[0] == u'+' || step[0] == u'-')) return relativeTime(Value, step);
    if (step == u"now") {
      Value = TimeNow();
      return Step::Ok;
    }
    return clockTime(Value, step, typed);
  }
  if (!step.isEmpty() && (step[0] == u'+' || step[0] == u'-')) return relativeDate(Value, step);
  if (step.startsWith(u"wd")) return weekdayStep(Value, step);
  if (step.startsWith(u"iswd")) return weekdayCheck(Value, step, FloatFlags, typed);
  if (step == u"tdy") {
    Value = Today();
    return Step::Ok;
  }
  if (step == u"easter") return easterStep(Value);
  if (step == u"fdow") {
    if (Value == 0) Value = Today();
    if (!inRange(Value)) return Step::OutOfRange;
    // German regional settings start the week on Monday.
    const Date result = OleFromSeconds(OleSeconds(Value) - qint64(Weekday(Value, 2) - 1) * 86400);
    if (!inRange(result)) return Step::OutOfRange;
    Value = result;
    return Step::Ok;
  }
  return absoluteDate(Value, step, FloatFlags, typed, yearsOn);
}

// Whether a step is "ahead": the day the steps before it give, in the year in which it still
// lies ahead.
bool isAheadStep(const QString& step) { return Trim(step).compare(u"ahead", Qt::CaseInsensitive) == 0; }

}  // namespace

bool ParseDecimal(const QString& Text, double& Out) {
  const QString t = Text.trimmed();
  qsizetype i = 0;
  const qsizetype n = t.size();
  bool negative = false;
  if (i < n && (t[i] == u'+' || t[i] == u'-')) negative = t[i++] == u'-';
  double value = 0;
  int digits = 0;
  while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
    value = value * 10 + (t[i++].unicode() - '0');
    ++digits;
  }
  if (i < n && (t[i] == u',' || t[i] == u'.')) {
    ++i;
    double scale = 0.1;
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
      value += scale * (t[i++].unicode() - '0');
      scale /= 10;
      ++digits;
    }
  }
  // A number too long for a double is no number here.
  if (i != n || digits == 0 || !std::isfinite(value)) return false;
  Out = negative ? -value : value;
  return true;
}

Date Today() { return dateToOle(Clock::now().date()); }

Date TimeNow() {
  const QTime t = Clock::now().time();
  return (t.hour() * 3600.0 + t.minute() * 60.0 + t.second()) / 86400.0;
}

bool InCalendar(Date Value) {
  if (!std::isfinite(Value) || std::fabs(Value) > 3e6) return false;
  const qint64 s = OleSeconds(Value);
  return s >= OleSeconds(kFirstDay) && s < OleSeconds(kPastLastDay);
}

QString OutsideCalendarAnswer() {
  return QStringLiteral("das Datum liegt außerhalb des Kalenders: Er reicht vom 1.1.100 bis zum 31.12.9999.");
}

DateExprResult EvaluateDateExpr(const QString& Expr, bool IsTime, Date& Value, int& FloatFlags,
                                QString* Impossible) {
  if (Expr.isEmpty()) return DateExprResult::Failed;
  Typed typed;
  Typed* const check = Impossible ? &typed : nullptr;
  const auto impossible = [&] {
    *Impossible = typed.answer;
    return DateExprResult::Impossible;
  };
  const QStringList pieces = Expr.split(u';');
  const Date base = Value;
  int yearsOn = 0;
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    if (!IsTime && isAheadStep(pieces[i])) {
      // A day that has passed: the steps before are taken again with this year's "ty" and
      // "fy" one year on ("12/24/ty;ahead" on 25 December is next year's Christmas Eve).
      if (yearsOn == 0 && Value < Today()) {
        yearsOn = 1;
        Value = base;
        typed = Typed();
        i = -1;
      }
      continue;
    }
    const Step r = evalStep(Value, pieces[i], IsTime, FloatFlags, check, yearsOn);
    if (r == Step::Impossible) return impossible();
    if (r == Step::OutOfRange) return DateExprResult::OutOfRange;
    if (r == Step::Bad) return DateExprResult::Failed;
  }
  if (check && !settleDay(Value, typed)) return impossible();
  return DateExprResult::Ok;
}

QString SpokenDay(Date Value) {
  return QStringLiteral("%1. %2 %3").arg(Day(Value)).arg(germanMonth(Month(Value))).arg(Year(Value));
}

QString ImpossibleTypedDate(const QString& Expr, bool IsTime) {
  if (Expr.isEmpty()) return {};
  Date scratch = 0;
  int flags = 0;
  QString answer;
  return EvaluateDateExpr(Expr, IsTime, scratch, flags, &answer) == DateExprResult::Impossible ? answer : QString();
}

bool EvalDateExpr(const QString& Expr, bool IsTime, Date& Value, int& FloatFlags) {
  return EvaluateDateExpr(Expr, IsTime, Value, FloatFlags) == DateExprResult::Ok;
}

namespace {

// The day of an expression that names only a day of the month ("fm/4/fy", "am 4."); 0 for any
// other expression.
int dayOfOpenMonth(const QString& expr) {
  const QStringList fields = Trim(expr).toLower().split(u'/');
  if (fields.size() != 3 || Trim(fields[0]) != u"fm") return 0;
  bool ok = false;
  const int day = Trim(fields[1]).toInt(&ok);
  return ok && day >= 1 && day <= 31 ? day : 0;
}

}  // namespace

void NextOccurrenceOfDay(const QString& Expr, Date From, Date& Value) {
  const int day = dayOfOpenMonth(Expr);
  if (day == 0) return;
  for (int k = 0; k < 24; ++k) {
    const Date first = DateAdd(QStringLiteral("m"), k, DateSerial(Year(From), Month(From), 1));
    const Date candidate = DateSerial(Year(first), Month(first), day);
    if (Month(candidate) == Month(first) && candidate >= From) {
      Value = candidate;
      return;
    }
  }
}

void NextSuchDay(const QString& Expr, int FloatFlags, Date From, Date& Value) {
  if (dayOfOpenMonth(Expr) != 0) {
    NextOccurrenceOfDay(Expr, From, Value);
    return;
  }
  if (!(FloatFlags & FloatYear)) return;
  for (int years = 1; years <= 8 && Value < From; ++years) {
    const Date later = DateAdd(QStringLiteral("yyyy"), 1, Value);
    if (!InCalendar(later)) return;
    Value = later;
  }
}

QString DateToExpr(Date Value) {
  return QStringLiteral("%1/%2/%3").arg(Month(Value)).arg(Day(Value)).arg(Year(Value));
}

Date DateOnly(Date Value) { return DateSerial(Year(Value), Month(Value), Day(Value)); }

Date TimeOnly(Date Value) { return TimeSerial(Hour(Value), Minute(Value), Second(Value)); }

Date WeekStart(Date Value) { return OleFromSeconds(OleSeconds(Value) - qint64(Weekday(Value, 2) - 1) * 86400); }

}  // namespace calendar_commands
