#pragma once
// The date-time of an appointment: a plain period (DateTimeNormal) or a series rule
// (DateTimeSerial). The base class keeps start and end; its other members answer the
// empty value (nothing in the calendar creates a bare DateTime).
#include "cycalendar/EditMarks.h"
#include "cycalendar/Types.h"

namespace cycalendar {

class DateTime {
 public:
  DateTime() = default;
  virtual ~DateTime();

  virtual Date StartDateTime() const { return m_StartDateTime; }
  virtual void setStartDateTime(Date value) {
    m_StartDateTime = value;
    Edited();
  }
  virtual Date EndDateTime() const { return m_EndDateTime; }
  virtual void setEndDateTime(Date value) {
    m_EndDateTime = value;
    Edited();
  }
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

  // The number of the newest change of a field (EditMarks); 0 when none was changed since
  // the object was made.
  quint64 LastEdit() const { return m_LastEdit; }

 protected:
  // Every setter calls it.
  void Edited() { m_LastEdit = EditMarks::Next(); }

  Date m_StartDateTime = 0;
  Date m_EndDateTime = 0;
  quint64 m_LastEdit = 0;
};

}  // namespace cycalendar
