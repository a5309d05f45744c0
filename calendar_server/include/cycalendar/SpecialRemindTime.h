#pragma once
// A postponed reminder: when to remind, and of which appointment.
#include "cycalendar/Types.h"

namespace cycalendar {

class SpecialRemindTime {
 public:
  SpecialRemindTime() = default;
  ~SpecialRemindTime();

  Date RemindAt() const { return m_RemindAt; }
  void setRemindAt(Date value) { m_RemindAt = value; }
  AppointmentPtr Appointment() const { return m_Appointment; }
  void setAppointment(const AppointmentPtr& value) { m_Appointment = value; }

 private:
  Date m_RemindAt = 0;
  AppointmentPtr m_Appointment;
};

}  // namespace cycalendar
