/*
 * Implements the single period, which does not repeat, and the neutral answers of its base class.
 * Date queries return the stored start and end as they are, while the overlap test first converts
 * them to moments that can be compared.
 */
#include "cycalendar/DateTimeNormal.h"

#include "platform/Runtime.h"

namespace cycalendar {

// ---- DateTime: the bare base answers the empty value ----

DateTime::~DateTime() = default;
Integer DateTime::DateTimeType() const { return 0; }
bool DateTime::OverLapsWith(const DateTimeNormal&, PeriodCollection*, bool) { return false; }
Date DateTime::GetFirstDate() { return 0; }
Date DateTime::GetLastDate() { return 0; }
DateTimeSerialPtr DateTime::Series() { return nullptr; }
Date DateTime::FirstOccurency() { return 0; }

// ---- DateTimeNormal ----

DateTimeNormal::DateTimeNormal(Date start, Date end) {
  m_StartDateTime = start;
  m_EndDateTime = end;
}

DateTimeNormal::~DateTimeNormal() = default;

Integer DateTimeNormal::DateTimeType() const { return 1; }

bool DateTimeNormal::OverLapsWith(const DateTimeNormal& Period, PeriodCollection* Out_Periods, bool ReturnPeriods) {
  // Moments, not the plain values: before 30 Dec 1899 these do not order like the times
  // they stand for.
  using platform::OleMoment;
  const double s = OleMoment(m_StartDateTime), e = OleMoment(m_EndDateTime);
  const double s2 = OleMoment(Period.StartDateTime()), e2 = OleMoment(Period.EndDateTime());
  // Periods that only touch do not overlap: 9 to 10 against 10 to 11 is false. The second part
  // covers an empty period, so 10 to 10 does match 10 to 11.
  const bool overlaps = (s2 < e && e2 > s) || (s2 == e && e == s);
  // Without an overlap Out_Periods keeps its old content.
  if (overlaps && ReturnPeriods && Out_Periods) {
    PeriodCollection periods;
    DateTimeNormalPtr self = weak_from_this().lock();
    if (!self) self = std::make_shared<DateTimeNormal>(m_StartDateTime, m_EndDateTime);  // not held by reference
    periods.Add(self);
    *Out_Periods = std::move(periods);
  }
  return overlaps;
}

Date DateTimeNormal::GetFirstDate() { return m_StartDateTime; }
Date DateTimeNormal::GetLastDate() { return m_EndDateTime; }
DateTimeSerialPtr DateTimeNormal::Series() { return nullptr; }
Date DateTimeNormal::FirstOccurency() { return m_StartDateTime; }

void DateTimeNormal::CopyFrom(const DateTimeNormal& Source) {
  m_EndDateTime = Source.EndDateTime();
  m_StartDateTime = Source.StartDateTime();
  // The fields were set directly, so one call marks both changes.
  Edited();
}

}  // namespace cycalendar
