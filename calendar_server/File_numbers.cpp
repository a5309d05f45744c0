// The numbers of a month's entries: links, which each process numbers itself, and the own
// new entries told to the others.
#include "cycalendar/File.h"

#include "calendar_server/modCalendar.h"
#include "cycalendar/AppointmentReal.h"
#include "cycalendar/Appointments.h"

namespace cycalendar {

Long File::FreeID() const {
  Long id = 1;
  while (m_Appointments->IDExists(id) || m_Freed.contains(id)) ++id;
  return id;
}

void File::MoveLinkAside(Long outsideId) {
  const AppointmentPtr link = m_Appointments->FindByID(outsideId);
  if (!link || link->AppointmentType() != 2) return;
  // Still held under its number while the free one is looked for: never the same.
  const Long to = FreeID();
  m_Appointments->RemoveByID(outsideId);
  link->setOutsideID(to);
  m_Appointments->AddKeyed(link);
  // Made here or heard of: it stays so under its new number.
  if (m_OwnAdds.remove(outsideId)) m_OwnAdds.insert(to);
  m_OwnAddsTold.remove(outsideId);
  if (m_HeardAdds.remove(outsideId)) m_HeardAdds.insert(to);
  m_Changed = true;
  traceCalendar(QStringLiteral("calendar moves a link aside"),
                QStringLiteral("%1/%2 -> %3").arg(m_FileLong).arg(outsideId).arg(to));
}

void File::NoteOwnAddTold(Appointment& entry) {
  if (entry.AppointmentType() != 1 || entry.File() != m_FileLong || !m_OwnAdds.contains(entry.OutsideID())) return;
  auto told = std::make_shared<AppointmentReal>();
  told->CopyFrom(entry);
  m_OwnAddsTold.insert(entry.OutsideID(), told);
}
void File::forgetOwnAdd(Long outsideId) {
  m_OwnAdds.remove(outsideId);
  m_OwnAddsTold.remove(outsideId);
}

}  // namespace cycalendar
