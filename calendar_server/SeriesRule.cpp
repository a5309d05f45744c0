#include "calendar_server/SeriesRule.h"

#include "platform/Runtime.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace cycalendar::series {

namespace {

constexpr long long kJulianOfDayZero = 2415019;  // 30 December 1899
constexpr long long kLastDay = 2958465;          // 31 December 9999, the last OLE date

enum Mode {
  kDaily = 1,
  kWeekly = 2,
  kMonthly = 3,
  kYearly = 4,
  kYearly2 = 5,
  kWeekdayInMonth = 6,
  kWeekdayInYear = 7,
  kWeekdayInYear2 = 8,
};

// The walk works on moments (days on a straight time line: a day number plus the time of
// day), which order like the times they stand for also before 30 Dec 1899; dates come in
// and go out as plain values.
double moment(Date d) { return platform::OleMoment(d); }
Date plain(double moment) { return platform::OleFromMoment(moment); }

long long floorDiv(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

QDate civil(long long day) { return QDate::fromJulianDay(day + kJulianOfDayZero); }

// First day of a month; months outside 1..12 carry into the neighbouring years.
long long firstOfMonth(long long year, long long month) {
  const long long zeroBased = month - 1;
  year += floorDiv(zeroBased, 12);
  month = zeroBased - floorDiv(zeroBased, 12) * 12 + 1;
  return QDate(int(year), int(month), 1).toJulianDay() - kJulianOfDayZero;
}

// Day counting: m >= 1 counts from the first day, m <= 0 back from the next period's.
long long countDays(long long first, long long nextFirst, int m) {
  return m >= 1 ? first + m - 1 : nextFirst + m;
}

// Week counting: the m-th seven-day window from the start (or from the end for m <= 0),
// and in it the first (last) day with a weekday of the set.
long long countWeeks(long long first, long long nextFirst, int m, int mask) {
  if (m >= 1) {
    const long long w = first + 7LL * (m - 1);
    for (int i = 0; i < 7; ++i)
      if (weekdayInMask(mask, weekdayMonday(w + i))) return w + i;
    return w;
  }
  const long long e = nextFirst - 1 + 7LL * (m + 1);
  for (int i = 0; i < 7; ++i)
    if (weekdayInMask(mask, weekdayMonday(e - i))) return e - i;
  return e;
}

// Whether the series' days and times lie in the calendar's range (1 January 100 to
// 31 December 9999). A damaged month file can hold anything; such a series has no
// occurrences and keeps its dates as they are.
bool inRange(const Rule& rule) {
  constexpr double kFirstDay = -657434;
  const auto day = [](Date d) { return std::isfinite(d) && moment(d) >= kFirstDay && moment(d) < kLastDay + 1; };
  const auto offset = [](Date d) { return std::isfinite(d) && std::fabs(d) <= kLastDay - kFirstDay; };
  // The month of the yearly modes is 1 to 12 (0 in a rule not yet completed); a month
  // beyond would carry the walk into other years, or overflow.
  const bool monthOk = rule.inMonth >= 0 && rule.inMonth <= 12;
  return day(rule.seriesStartDateTime) && (rule.eternal || day(rule.seriesEndDateTime)) &&
         offset(rule.startDateTime) && offset(rule.endDateTime) && monthOk;
}

bool monthlyMode(int mode) { return mode == kMonthly || mode == kWeekdayInMonth; }
bool yearlyMode(int mode) {
  return mode == kYearly || mode == kYearly2 || mode == kWeekdayInYear || mode == kWeekdayInYear2;
}

}  // namespace

int effectiveInterval(int n) { return n < 1 ? 1 : n; }

long long dayOf(Date d) { return static_cast<long long>(std::trunc(d)); }

int weekdayMonday(long long day) {
  // Day 0 was a Saturday.
  return int(((day % 7) + 7 + 5) % 7) + 1;
}

long long mondayOfWeek(long long day) { return day - (weekdayMonday(day) - 1); }

bool weekdayInMask(int mask, int weekday) {
  return weekday >= 1 && weekday <= 7 && (mask & (1 << (weekday - 1))) != 0;
}

long long occurrenceDay(const Rule& rule, int year, int month) {
  if (rule.inMonth < 0 || rule.inMonth > 12) return 0;
  switch (rule.repetitionMode) {
    case kMonthly:
      return countDays(firstOfMonth(year, month), firstOfMonth(year, month + 1), rule.m);
    case kWeekdayInMonth:
      return countWeeks(firstOfMonth(year, month), firstOfMonth(year, month + 1), rule.m, rule.weekdays);
    case kYearly:
      return countDays(firstOfMonth(year, rule.inMonth), firstOfMonth(year, rule.inMonth + 1), rule.m);
    case kYearly2:
      return countDays(firstOfMonth(year, 1), firstOfMonth(year + 1, 1), rule.m);
    case kWeekdayInYear:
      return countWeeks(firstOfMonth(year, 1), firstOfMonth(year + 1, 1), rule.m, rule.weekdays);
    case kWeekdayInYear2:
      return countWeeks(firstOfMonth(year, rule.inMonth), firstOfMonth(year, rule.inMonth + 1), rule.m,
                        rule.weekdays);
    default:
      return 0;
  }
}

Date firstOccurrence(const Rule& rule) {
  if (!inRange(rule)) return firstDate(rule);
  const long long ss = dayOf(rule.seriesStartDateTime);
  long long day = ss;
  const int mode = rule.repetitionMode;
  if (mode == kWeekly) {
    // At most one week is looked at; without a weekday the series start stays.
    for (int i = 0; i < 7; ++i) {
      if (weekdayInMask(rule.weekdays, weekdayMonday(ss + i))) {
        day = ss + i;
        break;
      }
    }
  } else if (monthlyMode(mode) || yearlyMode(mode)) {
    const QDate d = civil(ss);
    day = occurrenceDay(rule, d.year(), d.month());
  }
  return plain(double(day) + rule.startDateTime);
}

void adjustStartDate(Rule& rule) {
  if (!inRange(rule)) return;
  const Date first = firstOccurrence(rule);
  const int mode = rule.repetitionMode;
  const QDate start = civil(dayOf(rule.seriesStartDateTime));
  if (mode == kWeekly) {
    rule.seriesStartDateTime = Date(dayOf(first));
  } else if (monthlyMode(mode)) {
    const int shift = moment(first) < moment(rule.seriesStartDateTime) ? 1 : 0;
    rule.seriesStartDateTime = Date(firstOfMonth(start.year(), start.month() + shift));
  } else if (yearlyMode(mode)) {
    const int shift = moment(rule.seriesStartDateTime) <= moment(first) ? 0 : 1;
    rule.seriesStartDateTime = Date(firstOfMonth(start.year() + shift, 1));
  }
}

Date firstDate(const Rule& rule) { return plain(moment(rule.seriesStartDateTime) + rule.startDateTime); }

Date lastDate(const Rule& rule) {
  return rule.eternal ? -1.0 : plain(moment(rule.seriesEndDateTime) + rule.endDateTime);
}

namespace {

// The walks over a rule's candidate days from the first that can reach the period (FromDay;
// SeriesStart is the series' first day, N its interval). Each hands every candidate day to
// Visit with whether the rule counts it, until Visit ends the walk.

template <typename Visit>
void walkDays(long long SeriesStart, long long FromDay, long long N, Visit& visit) {
  long long day = SeriesStart;
  if (FromDay > SeriesStart) day = SeriesStart + N * floorDiv(FromDay - SeriesStart, N);
  while (visit(day, true)) day += N;
}

template <typename Visit>
void walkWeeks(const Rule& rule, long long SeriesStart, long long FromDay, long long N, Visit& visit) {
  const long long firstWeek = mondayOfWeek(SeriesStart);
  long long week = firstWeek;
  if (FromDay > SeriesStart) {
    const long long weeks = (mondayOfWeek(FromDay) - firstWeek) / 7;
    week = firstWeek + 7 * N * floorDiv(weeks, N);
  }
  for (;; week += 7 * N) {
    bool go = true;
    for (int i = 0; i < 7 && go; ++i) go = visit(week + i, weekdayInMask(rule.weekdays, i + 1));
    if (!go) break;
  }
}

template <typename Visit>
void walkMonths(const Rule& rule, long long SeriesStart, long long FromDay, long long N, Visit& visit) {
  // An occurrence may lie in a later month than its own (day 31 in a short month, m = 0, a
  // high week ordinal): start early enough to meet those.
  const QDate s = civil(SeriesStart);
  const long long first = s.year() * 12LL + (s.month() - 1);
  long long index = first;
  if (FromDay > SeriesStart) {
    const QDate f = civil(FromDay);
    const long long target = f.year() * 12LL + (f.month() - 1) - 2 - std::max(0, rule.m) / 4;
    if (target > first) index = first + N * floorDiv(target - first, N);
  }
  for (; floorDiv(index, 12) <= 9999; index += N) {
    const long long day = occurrenceDay(rule, int(floorDiv(index, 12)), int(index - floorDiv(index, 12) * 12) + 1);
    if (!visit(day, true)) break;
  }
}

template <typename Visit>
void walkYears(const Rule& rule, long long SeriesStart, long long FromDay, long long N, Visit& visit) {
  const long long first = civil(SeriesStart).year();
  long long year = first;
  if (FromDay > SeriesStart) {
    const long long target =
        civil(FromDay).year() - 2 - std::max(0, rule.m) / 52 - std::max(0, rule.inMonth - 1) / 12;
    if (target > first) year = first + N * floorDiv(target - first, N);
  }
  for (; year <= 9999; year += N) {
    if (!visit(occurrenceDay(rule, int(year), 1), true)) break;
  }
}

}  // namespace

bool overlaps(Rule& rule, Date periodStartDate, Date periodEndDate, std::vector<Occurrence>* out) {
  const int mode = rule.repetitionMode;
  if (mode < kDaily || mode > kWeekdayInYear2) return false;
  if (!inRange(rule)) return false;

  // Everything below is in moments.
  const double periodStart = moment(periodStartDate), periodEnd = moment(periodEndDate);
  const double first = moment(rule.seriesStartDateTime) + rule.startDateTime;
  const double last = rule.eternal ? -1.0 : moment(rule.seriesEndDateTime) + rule.endDateTime;
  const Date length = std::max(0.0, rule.endDateTime - rule.startDateTime);
  if (periodEnd <= first) return false;
  // The last occurrence starts before `last` and may run on past it.
  if (!rule.eternal && periodStart >= last + length) return false;
  if (mode == kWeekly && (rule.weekdays & 127) == 0) return false;

  if (mode == kYearly && rule.inMonth == 0) {
    rule.inMonth = 3;
    rule.m = 1;
  }

  const long long n = effectiveInterval(rule.n);
  const long long ss = dayOf(rule.seriesStartDateTime);
  // Occurrences of days before the period can reach into it: the walk begins at the
  // earliest day whose occurrence still ends after the period's start.
  const Date walkFrom = periodStart - std::max(0.0, rule.endDateTime);
  const long long fromDay = static_cast<long long>(std::floor(walkFrom));

  bool found = false;
  // One candidate day; returns false when the walk ends.
  const auto visit = [&](long long day, bool counts) {
    if (day < ss) return true;
    if (day > kLastDay) return false;
    const double occStart = double(day) + rule.startDateTime;
    const double occEnd = double(day) + rule.endDateTime;
    if (occStart >= periodEnd || (!rule.eternal && occStart >= last)) return false;
    if (!counts) return true;
    // A moment belongs to the period that starts at it.
    if (occEnd > periodStart || (occStart == occEnd && occStart == periodStart)) {
      found = true;
      if (!out) return false;
      out->push_back({plain(occStart), plain(occEnd)});
    }
    return true;
  };

  if (mode == kDaily)
    walkDays(ss, fromDay, n, visit);
  else if (mode == kWeekly)
    walkWeeks(rule, ss, fromDay, n, visit);
  else if (monthlyMode(mode))
    walkMonths(rule, ss, fromDay, n, visit);
  else
    walkYears(rule, ss, fromDay, n, visit);
  return found;
}

}  // namespace cycalendar::series
