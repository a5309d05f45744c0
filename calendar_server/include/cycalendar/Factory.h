#pragma once
// Making the calendar's objects. The classes a client may create are made with New<T>();
// the application object CalendarMain runs the start-up when it is made.
#include "cycalendar/Types.h"

#include <type_traits>

namespace cycalendar {

template <typename T>
inline constexpr bool isCreatable =
    std::is_same_v<T, CalendarMain> || std::is_same_v<T, AppointmentReal> || std::is_same_v<T, AppointmentLink> ||
    std::is_same_v<T, DateTime> || std::is_same_v<T, DateTimeNormal> || std::is_same_v<T, DateTimeSerial> ||
    std::is_same_v<T, Appointments> || std::is_same_v<T, Task> || std::is_same_v<T, SpecialRemindTime> ||
    std::is_same_v<T, Notificator>;

template <typename T>
std::shared_ptr<T> New() {
  static_assert(isCreatable<T>, "Diese Klasse wird nur vom Kalender selbst erzeugt.");
  return std::make_shared<T>();
}

}  // namespace cycalendar
