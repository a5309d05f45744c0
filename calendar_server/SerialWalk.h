#pragma once
// The occurrence walk of a series object as plain values, for the queries that make
// their own entry objects from the occurrences (DateTimeSerial::OverLapsWith makes one
// period object for each).
#include "calendar_server/SeriesRule.h"
#include "cycalendar/Types.h"

#include <vector>

namespace cycalendar {

// Appends the occurrences of Rule that overlap [PeriodStart, PeriodEnd) to Out in
// ascending order; true when there is one. Completes a yearly rule without a month like
// OverLapsWith does.
bool SerialOccurrences(DateTimeSerial& Rule, Date PeriodStart, Date PeriodEnd, std::vector<series::Occurrence>& Out);

}  // namespace cycalendar
