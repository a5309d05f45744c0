#pragma once
// What an entry must be to be listed by a period query or found by the search for the
// appointment nearest to a moment: a title, flags and all-day filters.
#include "cycalendar/Appointment.h"

namespace cycalendar {

struct EntryFilter {
  QString title;  // trimmed, lower case; empty = any
  bool alsoAllDay = true, onlyAllDay = false;
  Long flags = 0, notFlags = 0, orFlags = 0, notAndFlags = 0;

  bool accepts(Appointment& e) const {
    if (!title.isEmpty() && e.Title().trimmed().toLower() != title) return false;
    const Long f = e.Flags();
    if ((f & flags) != flags) return false;
    if (orFlags != 0 && !((f & orFlags) > 0)) return false;
    if (notAndFlags != 0 && (f & notAndFlags) == notAndFlags) return false;
    if ((f & notFlags) != 0) return false;
    const bool allDay = e.AllDay();
    if (allDay && !alsoAllDay) return false;
    if (!allDay && onlyAllDay) return false;
    return true;
  }
};

}  // namespace cycalendar
