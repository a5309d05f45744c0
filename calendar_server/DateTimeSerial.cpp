/*
 * Implements the repeating period as a thin layer over the series functions. Each query copies the
 * fields into a plain rule, lets those functions compute on it and returns their answer. What they
 * change in the copy reaches the object only where it is taken back explicitly, as with the series
 * start or the completed month.
 */
#include "cycalendar/DateTimeSerial.h"

#include "calendar_server/SerialWalk.h"
#include "calendar_server/SeriesRule.h"
#include "cycalendar/DateTimeNormal.h"

namespace cycalendar {

namespace {

series::Rule ruleOf(const DateTimeSerial& s) {
  series::Rule r;
  r.startDateTime = s.StartDateTime();
  r.endDateTime = s.EndDateTime();
  r.seriesStartDateTime = s.SeriesStartDateTime();
  r.seriesEndDateTime = s.SeriesEndDateTime();
  r.repetitionMode = s.RepetitionMode();
  r.m = s.m();
  r.n = s.n();
  r.inMonth = s.InMonth();
  r.weekdays = s.Weekdays();
  r.eternal = s.Eternal();
  return r;
}

}  // namespace

DateTimeSerial::~DateTimeSerial() = default;

void DateTimeSerial::setN(Long value) {
  // TakeRead applies the same conversion, so the stored interval has one form whether set or read.
  m_n = series::effectiveInterval(value);
  Edited();
}

void DateTimeSerial::AdjustStartDate() {
  series::Rule r = ruleOf(*this);
  series::adjustStartDate(r);
  m_SeriesStartDateTime = r.seriesStartDateTime;
}

Integer DateTimeSerial::DateTimeType() const { return 2; }

bool SerialOccurrences(DateTimeSerial& Rule, Date PeriodStart, Date PeriodEnd, std::vector<series::Occurrence>& Out) {
  series::Rule r = ruleOf(Rule);
  const bool found = series::overlaps(r, PeriodStart, PeriodEnd, &Out);
  // A yearly rule without a month is completed by the walk; the rule keeps that.
  Rule.TakeWalked(r.inMonth, r.m);
  return found;
}

bool DateTimeSerial::OverLapsWith(const DateTimeNormal& Period, PeriodCollection* Out_Periods, bool ReturnPeriods) {
  const bool listing = ReturnPeriods && Out_Periods;
  // A plain yes or no question passes no list, so no occurrences are collected and Out_Periods is
  // not touched.
  if (!listing) {
    series::Rule r = ruleOf(*this);
    const bool found = series::overlaps(r, Period.StartDateTime(), Period.EndDateTime(), nullptr);
    TakeWalked(r.inMonth, r.m);
    return found;
  }
  // Cleared first, so a series without a match leaves an empty list.
  Out_Periods->Clear();
  // One buffer for all walks of the thread: queries ask every series once per month.
  thread_local std::vector<series::Occurrence> occurrences;
  // The buffer outlives the call and still holds the previous series' occurrences.
  occurrences.clear();
  const bool found = SerialOccurrences(*this, Period.StartDateTime(), Period.EndDateTime(), occurrences);
  Out_Periods->reserve(int(occurrences.size()));
  for (const series::Occurrence& o : occurrences) Out_Periods->Add(std::make_shared<DateTimeNormal>(o.start, o.end));
  return found;
}

Date DateTimeSerial::GetFirstDate() { return series::firstDate(ruleOf(*this)); }

Date DateTimeSerial::GetLastDate() { return series::lastDate(ruleOf(*this)); }

// Null when no shared pointer holds this object.
DateTimeSerialPtr DateTimeSerial::Series() { return weak_from_this().lock(); }

Date DateTimeSerial::FirstOccurency() { return series::firstOccurrence(ruleOf(*this)); }

// Sets the fields without calling Edited, because loading a month is not an edit.
void DateTimeSerial::TakeRead(Date start, Date end, Date seriesStart, Date seriesEnd, bool eternal, Long mode, Long n,
                              Long m, Long weekdays, Long inMonth) {
  m_StartDateTime = start;
  m_EndDateTime = end;
  m_SeriesStartDateTime = seriesStart;
  m_SeriesEndDateTime = seriesEnd;
  m_Eternal = eternal;
  m_RepetitionMode = mode;
  m_n = series::effectiveInterval(n);
  m_m = m;
  m_Weekdays = weekdays;
  m_InMonth = inMonth;
}

// Goes through the setters, unlike TakeRead, so copying counts as an edit: setN calls Edited even
// for an equal value.
void DateTimeSerial::CopyFrom(const DateTimeSerial& Source) {
  setStartDateTime(Source.StartDateTime());
  setEndDateTime(Source.EndDateTime());
  setSeriesStartDateTime(Source.SeriesStartDateTime());
  setSeriesEndDateTime(Source.SeriesEndDateTime());
  setRepetitionMode(Source.RepetitionMode());
  setM(Source.m());
  setN(Source.n());
  setInMonth(Source.InMonth());
  setWeekdays(Source.Weekdays());
  setEternal(Source.Eternal());
}

}  // namespace cycalendar
