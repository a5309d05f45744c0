#pragma once
// One plain period from a start to an end.
#include "cycalendar/DateTime.h"

namespace cycalendar {

class DateTimeNormal : public DateTime, public std::enable_shared_from_this<DateTimeNormal> {
 public:
  DateTimeNormal() = default;
  DateTimeNormal(Date start, Date end);
  ~DateTimeNormal() override;

  Integer DateTimeType() const override;  // 1
  // Overlap rule: Period starts before this period ends and ends after it starts, or this
  // period is a moment at which Period starts. With ReturnPeriods and an overlap,
  // *Out_Periods becomes a new collection holding this very object.
  bool OverLapsWith(const DateTimeNormal& Period, PeriodCollection* Out_Periods = nullptr,
                    bool ReturnPeriods = false) override;
  Date GetFirstDate() override;   // StartDateTime
  Date GetLastDate() override;    // EndDateTime
  DateTimeSerialPtr Series() override;  // no object
  Date FirstOccurency() override; // StartDateTime

  // Takes over the two dates of Source.
  void CopyFrom(const DateTimeNormal& Source);
};

}  // namespace cycalendar
