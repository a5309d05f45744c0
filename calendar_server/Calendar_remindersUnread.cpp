// Postponed reminders whose month another program kept from this process when
// "SpRmdTim.ini" was read: taken in once their month can be read.
#include "calendar_server/modCalendar.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/SpecialRemindTime.h"

namespace cycalendar {

void Calendar::ResolveUnreadRemindTimes(AppointmentCollection& late) {
  // Nothing is tried while another program keeps the files: no check waits for it.
  if (m_UnreadRemindTimes.empty() || !FilesFree()) return;
  // What the checks since the file was read went over: a reminder of that time is due.
  const DateTimeNormal passed(m_UnreadRemindFrom, m_LastRemindCheck);
  std::vector<UnreadRemindTime> still;
  int taken = 0;
  for (const UnreadRemindTime& entry : m_UnreadRemindTimes) {
    AppointmentPtr apm;
    if (!PostponedAppointment(entry, apm)) {
      still.push_back(entry);
      continue;
    }
    ++taken;
    if (!apm) continue;  // its appointment is gone
    if (DateInPeriod(entry.remindAt, passed)) {
      late.Add(apm);
      continue;
    }
    auto s = std::make_shared<SpecialRemindTime>();
    s->setRemindAt(entry.remindAt);
    s->setAppointment(apm);
    m_SpecialRemindTimes.Add(s);
  }
  m_UnreadRemindTimes = std::move(still);
  if (taken > 0) traceCalendar(QStringLiteral("calendar postponed reminders read"), QString::number(taken));
}

}  // namespace cycalendar
