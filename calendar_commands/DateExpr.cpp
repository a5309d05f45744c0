#include "calendar_commands/DateExpr.h"

#include <QDateTime>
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

bool inRange(Date d) { return std::isfinite(d) && d >= kFirstDay && d < kPastLastDay; }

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

bool relativeDate(Date& value, const QString& step) {
  const QChar unit = step.back();
  double number = 0;
  if (!ParseDecimal(step.left(step.size() - 1), number)) return false;
  const double rounded = RoundEven(number);
  if (rounded < std::numeric_limits<qint32>::min() || rounded > std::numeric_limits<qint32>::max()) return false;
  const int n = int(rounded);
  Date result = 0;
  switch (unit.unicode()) {
    case 'd': result = value + n; break;
    case 'w': result = value + 7.0 * n; break;
    case 'm':
    case 'q':
    case 'y': {
      if (!inRange(value)) return false;
      const qint64 months = unit == u'm' ? qint64(n) : unit == u'q' ? 3LL * n : 12LL * n;
      if (std::llabs(months) > 12LL * 10000) return false;
      result = DateAdd(QStringLiteral("m"), double(months), value);
      break;
    }
    default: return false;
  }
  if (!inRange(result)) return false;
  value = result;
  return true;
}

bool weekdayStep(Date& value, const QString& step) {
  int d = 0;
  if (!parseShort(step.mid(2), d) || d < 1 || d > 7) return false;
  if (!inRange(value)) return false;
  const int w = Weekday(value);
  if (d > w) value += d - w;
  else if (d < w) value += d - w + 7;
  return inRange(value);
}

bool absoluteDate(Date& value, const QString& step, int& floatFlags) {
  const QStringList fields = step.split(u'/');
  if (fields.size() != 3) return false;
  const QDate today = Clock::now().date();
  const QString mField = Trim(fields[0]), dField = Trim(fields[1]), yField = Trim(fields[2]);
  int month = 0, day = 0, year = 0, flags = 0;
  if (mField == u"tm") month = today.month();
  else if (mField == u"fm") { month = today.month(); flags |= FloatMonth; }
  else if (!parseShort(mField, month)) return false;
  if (dField == u"td") day = today.day();
  else if (!parseShort(dField, day)) return false;
  if (yField == u"ty") year = today.year();
  else if (yField == u"fy") { year = today.year(); flags |= FloatYear; }
  else {
    if (!parseShort(yField, year)) return false;
    if (year >= 0 && year <= 29) year += 2000;
    else if (year >= 30 && year <= 99) year += 1900;
  }
  if (year < 100 || year > 9999) return false;
  const Date result = DateSerial(year, month, day);
  if (!inRange(result)) return false;
  value = result;
  floatFlags |= flags;
  return true;
}

bool relativeTime(Date& value, const QString& step) {
  const QChar unit = step.back();
  double parsed = 0;
  if (!ParseDecimal(step.left(step.size() - 1), parsed)) return false;
  const float n = float(parsed);
  if (!std::isfinite(n) || std::fabs(n) > 1e9f) return false;
  const double w = std::floor(double(n));
  const double frac = double(n) - w;
  double seconds = 0;
  switch (unit.unicode()) {
    case 'h': seconds = w * 3600 + (frac > 0 ? RoundEven(frac * 60) * 60 : 0); break;
    case 'm': seconds = w * 60 + (frac > 0 ? RoundEven(frac * 60) : 0); break;
    case 's': seconds = w; break;
    default: return false;
  }
  const Date result = value + seconds / 86400.0;
  if (!inRange(result)) return false;
  value = result;
  return true;
}

bool clockTime(Date& value, const QString& step) {
  const QStringList fields = step.split(u':');
  if (fields.size() != 3) return false;
  const QTime now = Clock::now().time();
  const QString hField = Trim(fields[0]), mField = Trim(fields[1]), sField = Trim(fields[2]);
  int h = 0, m = 0, s = 0;
  if (hField == u"th") h = now.hour();
  else if (!parseShort(hField, h)) return false;
  if (mField == u"tm") m = now.minute();
  else if (!parseShort(mField, m)) return false;
  if (sField == u"ts") s = now.second();
  else if (!parseShort(sField, s)) return false;
  value = (double(h) * 3600 + double(m) * 60 + s) / 86400.0;
  return true;
}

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
  if (i != n || digits == 0) return false;
  Out = negative ? -value : value;
  return true;
}

Date Today() { return dateToOle(Clock::now().date()); }

Date TimeNow() {
  const QTime t = Clock::now().time();
  return (t.hour() * 3600.0 + t.minute() * 60.0 + t.second()) / 86400.0;
}

bool EvalDateExprStep(Date& Value, const QString& Step, bool IsTime, int& FloatFlags) {
  const QString step = Trim(Step).toLower();
  if (IsTime) {
    if (!step.isEmpty() && (step[0] == u'+' || step[0] == u'-')) return relativeTime(Value, step);
    if (step == u"now") {
      Value = TimeNow();
      return true;
    }
    return clockTime(Value, step);
  }
  if (!step.isEmpty() && (step[0] == u'+' || step[0] == u'-')) return relativeDate(Value, step);
  if (step.startsWith(u"wd")) return weekdayStep(Value, step);
  if (step == u"tdy") {
    Value = Today();
    return true;
  }
  if (step == u"fdow") {
    if (Value == 0) Value = Today();
    if (!inRange(Value)) return false;
    // German regional settings start the week on Monday.
    Value = Value - Weekday(Value, 2) + 1;
    return inRange(Value);
  }
  return absoluteDate(Value, step, FloatFlags);
}

bool EvalDateExpr(const QString& Expr, bool IsTime, Date& Value, int& FloatFlags) {
  if (Expr.isEmpty()) return false;
  for (const QString& piece : Expr.split(u';'))
    if (!EvalDateExprStep(Value, piece, IsTime, FloatFlags)) return false;
  return true;
}

QString DateToExpr(Date Value) {
  return QStringLiteral("%1/%2/%3").arg(Month(Value)).arg(Day(Value)).arg(Year(Value));
}

Date DateOnly(Date Value) { return DateSerial(Year(Value), Month(Value), Day(Value)); }

Date TimeOnly(Date Value) { return TimeSerial(Hour(Value), Minute(Value), Second(Value)); }

Date WeekStart(Date Value) { return Value - Weekday(Value, 2) + 1; }

}  // namespace calendar_commands
