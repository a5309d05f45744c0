#pragma once
// The date arithmetic of appointment series: where a rule puts its occurrence in a
// month or year, the first occurrence, the normalised series start, and the walk that
// lists the occurrences overlapping a period. Plain values in, plain values out: the
// DateTimeSerial class holds such a rule and the queries call the walk through it.
#include <vector>

namespace cycalendar::series {

using Date = double;  // OLE date: days since 30 Dec 1899, the fraction being the time

// The fields of a series, as DateTimeSerial stores them.
struct Rule {
  Date startDateTime = 0;        // start of each occurrence, offset from its day's midnight
  Date endDateTime = 0;          // end of each occurrence, offset from the same midnight
  Date seriesStartDateTime = 0;  // the day the series begins
  Date seriesEndDateTime = 0;    // the day of the last occurrence (unless eternal)
  int repetitionMode = 0;        // 1 daily ... 8 weekday in a month of the year
  int m = 0;                     // day or week ordinal within the month or year
  int n = 0;                     // interval: every n-th day, week, month or year
  int inMonth = 0;               // month for the yearly modes 4 and 8
  int weekdays = 0;              // bit 2^(i-1) for weekday i, 1 = Monday ... 7 = Sunday
  bool eternal = false;          // the series has no end
};

struct Occurrence {
  Date start = 0;
  Date end = 0;
};

// The interval as the walks use it: values below 1 count as 1.
int effectiveInterval(int n);

// Day number (midnight) of a date, as the runtime's date part.
long long dayOf(Date d);
// 1 = Monday ... 7 = Sunday.
int weekdayMonday(long long day);
// The Monday of the week that holds the day.
long long mondayOfWeek(long long day);
bool weekdayInMask(int mask, int weekday);

// Occurrence day of a rule in one period: for the monthly modes (3, 6) the month given
// as year and month, for the yearly modes (4, 5, 7, 8) the year (month ignored).
long long occurrenceDay(const Rule& rule, int year, int month);

// Start of the first occurrence (the occurrence of the period that holds the series
// start, which may lie before it; the interval plays no part).
Date firstOccurrence(const Rule& rule);
// Moves the series start to the day of the first occurrence (weekly) or to the first
// day of the month or year that holds the first real occurrence (modes 3 to 8).
void adjustStartDate(Rule& rule);

Date firstDate(const Rule& rule);  // series start + start time
Date lastDate(const Rule& rule);   // -1 for an eternal series, else series end + end time

// Whether an occurrence overlaps [periodStart, periodEnd). With out given, every
// overlapping occurrence is appended in ascending order; without, the walk ends at the
// first overlap. A yearly rule without a month is completed to 1 March on its first
// walk (the rule object keeps that).
bool overlaps(Rule& rule, Date periodStart, Date periodEnd, std::vector<Occurrence>* out);

}  // namespace cycalendar::series
