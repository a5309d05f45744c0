#pragma once
// Enumerations of the calendar's interface.

namespace cycalendar {

// Values of DateTimeSerial::RepetitionMode.
enum calRepetitionModes {
  calDaily = 1,
  calWeekly = 2,
  calMonthly = 3,
  calYearly = 4,
  calYearly2 = 5,
  calWeekdayInMonth = 6,
  calWeekdayInYear = 7,
  calWeekdayInYear2 = 8,
};

// Bits of DateTimeSerial::Weekdays.
enum calWeekdays {
  calMonday = 1,
  calTuesday = 2,
  calWednesday = 4,
  calThursday = 8,
  calFriday = 16,
  calSaturday = 32,
  calSunday = 64,
  calOnlyAtOne = 128,
};

// Bits of Appointment::Flags.
enum calAppointmentFlags {
  calInvisible = 1,
  calNoEdit = 2,
  calNoDTChange = 4,
  calOnlyRemind = 8,
  calTask = 16,
};

}  // namespace cycalendar
