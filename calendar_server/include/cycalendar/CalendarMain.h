#pragma once
// The calendar library's application object. Making one runs the start-up once per
// process (data folder, the process-wide Calendar, the notifier connection); a start-up
// that fails throws a CalendarError and runs again on the next attempt.
#include "cycalendar/Types.h"

namespace cycalendar {

class CalendarMain {
 public:
  CalendarMain();
  ~CalendarMain();

  CalendarPtr Calendar() const;
  CalendarPtr Calend() const;
  // A published member for the library's users; the program itself does not call it.
  template <typename T>
  bool CollectionItemExists(const Collection<T>& Coll, const QString& ItemKey) const {
    return Coll.Exists(ItemKey);
  }
  AppointmentPtr Appointment(Date StartDateTime = 0, Date EndDateTime = 0, bool AllDay = false,
                             bool SaveNow = true);
  TaskPtr Task(bool SaveNow = true);
};

}  // namespace cycalendar
