#pragma once
// The date-time of an appointment: a plain period (DateTimeNormal) or a series rule
// (DateTimeSerial). The base class keeps start and end; its other members answer the
// empty value (nothing in the calendar creates a bare DateTime).
#include "cycalendar/Types.h"

namespace cycalendar {

class DateTime {
 public:
  DateTime() = default;
  virtual ~DateTime();

  virtual Date StartDateTime() const { return m_StartDateTime; }
  virtual void setStartDateTime(Date value) { m_StartDateTime = value; }
  virtual Date EndDateTime() const { return m_EndDateTime; }
  virtual void setEndDateTime(Date value) { m_EndDateTime = value; }
  // 1 plain period, 2 series (0 for the bare base class).
  virtual Integer DateTimeType() const;
  // Whether the date-time overlaps Period; with ReturnPeriods the overlapping periods are
  // put into *Out_Periods (replacing the collection) when there is an overlap.
  virtual bool OverLapsWith(const DateTimeNormal& Period, PeriodCollection* Out_Periods = nullptr,
                            bool ReturnPeriods = false);
  virtual Date GetFirstDate();
  virtual Date GetLastDate();
  virtual DateTimeSerialPtr Series();
  virtual Date FirstOccurency();

 protected:
  Date m_StartDateTime = 0;
  Date m_EndDateTime = 0;
};

}  // namespace cycalendar
