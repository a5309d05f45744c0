#pragma once
// The date-time of a recurring appointment: a repetition rule plus the time window of
// each occurrence (StartDateTime and EndDateTime are offsets from the occurrence day).
#include "cycalendar/DateTime.h"
#include "cycalendar/Enumerations.h"

namespace cycalendar {

class DateTimeSerial : public DateTime, public std::enable_shared_from_this<DateTimeSerial> {
 public:
  DateTimeSerial() = default;
  ~DateTimeSerial() override;

  Date SeriesStartDateTime() const { return m_SeriesStartDateTime; }
  void setSeriesStartDateTime(Date value) {
    m_SeriesStartDateTime = value;
    Edited();
  }
  Date SeriesEndDateTime() const { return m_SeriesEndDateTime; }
  void setSeriesEndDateTime(Date value) {
    m_SeriesEndDateTime = value;
    Edited();
  }
  Long RepetitionMode() const { return m_RepetitionMode; }  // calRepetitionModes
  void setRepetitionMode(Long value) {
    m_RepetitionMode = value;
    Edited();
  }
  Long m() const { return m_m; }
  void setM(Long value) {
    m_m = value;
    Edited();
  }
  Long n() const { return m_n; }
  void setN(Long value);
  Long InMonth() const { return m_InMonth; }
  void setInMonth(Long value) {
    m_InMonth = value;
    Edited();
  }
  Long Weekdays() const { return m_Weekdays; }  // calWeekdays bits
  void setWeekdays(Long value) {
    m_Weekdays = value;
    Edited();
  }
  bool Eternal() const { return m_Eternal; }
  void setEternal(bool value) {
    m_Eternal = value;
    Edited();
  }
  // Normalises SeriesStartDateTime to the rule (called once after the fields are set).
  void AdjustStartDate();
  // ---- used inside the calendar library ----
  // What walking the rule completes (a yearly rule without a month gets it): the same rule,
  // so no change of the appointment's.
  void TakeWalked(Long inMonth, Long m) {
    m_InMonth = inMonth;
    m_m = m;
  }

  Integer DateTimeType() const override;  // 2
  // The occurrences of the rule that overlap Period, in order.
  bool OverLapsWith(const DateTimeNormal& Period, PeriodCollection* Out_Periods = nullptr,
                    bool ReturnPeriods = false) override;
  Date GetFirstDate() override;  // SeriesStartDateTime + StartDateTime
  Date GetLastDate() override;   // -1 when Eternal, else SeriesEndDateTime + EndDateTime
  DateTimeSerialPtr Series() override;
  Date FirstOccurency() override;

  // Takes over all ten fields of Source.
  void CopyFrom(const DateTimeSerial& Source);
  // The rule as a month file holds it: reading is no change of this process's own
  // (EditMarks), so no setter runs.
  void TakeRead(Date start, Date end, Date seriesStart, Date seriesEnd, bool eternal, Long mode, Long n, Long m,
                Long weekdays, Long inMonth);

 private:
  Date m_SeriesStartDateTime = 0;
  Date m_SeriesEndDateTime = 0;
  Long m_RepetitionMode = 0;
  Long m_m = 0;
  Long m_n = 0;
  Long m_InMonth = 0;
  Long m_Weekdays = 0;
  bool m_Eternal = false;
};

}  // namespace cycalendar
