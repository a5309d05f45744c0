/*
 * Lets an entry in one month stand for an appointment whose record lives in a home month. A link
 * starts as a pair of numbers, home file and ID, and is resolved once the appointment itself is
 * attached; from then on reads and writes pass through destination() to that shared object, so a
 * change made here shows wherever it is used. A link may also carry a period of its own, which
 * makes it one part of a series and changes its type and which period it reports.
 */
#include "cycalendar/AppointmentLink.h"

#include <utility>

namespace cycalendar {

AppointmentLink::~AppointmentLink() = default;

// Throws on an unresolved link, so forwarding members need the appointment attached first; ID(),
// File(), getAppointment() and Exists() manage without it.
Appointment& AppointmentLink::destination() const {
  if (!m_DestinationAppointment) throw CalendarError("Objektvariable nicht festgelegt");
  return *m_DestinationAppointment;
}

// Falls back to the stored number, as File() does, so Calendar::DeleteAppointment can match an
// unresolved link to the removed record: a link to 7 in 202604 answers 7 and 202604 either way.
Long AppointmentLink::ID() const { return m_DestinationAppointment ? m_DestinationAppointment->ID() : m_DestinationID; }
void AppointmentLink::setID(Long value) { destination().setID(value); }
Long AppointmentLink::File() const {
  return m_DestinationAppointment ? m_DestinationAppointment->File() : m_DestinationFile;
}
void AppointmentLink::setFile(Long value) { destination().setFile(value); }
QString AppointmentLink::Title() const { return destination().Title(); }
void AppointmentLink::setTitle(const QString& value) { destination().setTitle(value); }
QString AppointmentLink::Notes() const { return destination().Notes(); }
void AppointmentLink::setNotes(const QString& value) { destination().setNotes(value); }
bool AppointmentLink::AllDay() const { return destination().AllDay(); }
void AppointmentLink::setAllDay(bool value) { destination().setAllDay(value); }
bool AppointmentLink::Remind() const { return destination().Remind(); }
void AppointmentLink::setRemind(bool value) { destination().setRemind(value); }
Long AppointmentLink::RemindAt() const { return destination().RemindAt(); }
void AppointmentLink::setRemindAt(Long value) { destination().setRemindAt(value); }
bool AppointmentLink::Changed() const { return destination().Changed(); }
void AppointmentLink::setChanged(bool value) { destination().setChanged(value); }
QString AppointmentLink::Category() const { return destination().Category(); }
void AppointmentLink::setCategory(const QString& value) { destination().setCategory(value); }
QString AppointmentLink::Project() const { return destination().Project(); }
void AppointmentLink::setProject(const QString& value) { destination().setProject(value); }
Long AppointmentLink::Flags() const { return destination().Flags(); }
void AppointmentLink::setFlags(Long value) { destination().setFlags(value); }

DateTimePtr AppointmentLink::DateTime() const {
  if (m_HasOwnPeriod) return m_OwnPeriod;
  return destination().DateTime();
}
// Goes to the appointment even when the link has its own period; DateTime() then still returns
// that own period. setPartDateTime() is the way to replace it.
void AppointmentLink::setDateTime(const DateTimePtr& value) { destination().setDateTime(value); }
DateTimePtr AppointmentLink::PartDateTime() const {
  if (m_HasOwnPeriod) return m_OwnPeriod;
  return destination().DateTime();
}
void AppointmentLink::setPartDateTime(const DateTimePtr& value) {
  if (m_HasOwnPeriod) m_OwnPeriod = value;
  else destination().setDateTime(value);
}

// 3 is a link with its own period, 2 a plain one. RemoveDoubles and hasLinkTo look at type 2 only.
Integer AppointmentLink::AppointmentType() const { return m_HasOwnPeriod ? 3 : 2; }
Long AppointmentLink::Color() { return destination().Color(); }
AppointmentPtr AppointmentLink::getAppointment() { return m_DestinationAppointment; }
// With an AppointmentReal behind it, this takes the record and its links out of their months,
// which can include this link; AfterDateTimeChange() writes them anew.
void AppointmentLink::BeforeDateTimeChange() { destination().BeforeDateTimeChange(); }
void AppointmentLink::AfterDateTimeChange() { destination().AfterDateTimeChange(); }
void AppointmentLink::Remove() { destination().Remove(); }
void AppointmentLink::NotifyChange() { destination().NotifyChange(); }
bool AppointmentLink::Exists() { return m_DestinationAppointment && m_DestinationAppointment->Exists(); }
Long AppointmentLink::TagsCount() const { return destination().TagsCount(); }
QString AppointmentLink::TagName(Long Index) const { return destination().TagName(Index); }
QString AppointmentLink::TagType(Long Index) const { return destination().TagType(Index); }
QString AppointmentLink::TagData(Long Index) const { return destination().TagData(Index); }
void AppointmentLink::setTagName(Long Index, const QString& value) { destination().setTagName(Index, value); }
void AppointmentLink::setTagType(Long Index, const QString& value) { destination().setTagType(Index, value); }
void AppointmentLink::setTagData(Long Index, const QString& value) { destination().setTagData(Index, value); }
void AppointmentLink::AddTag(const QString& TagName, const QString& TagType, const QString& Data) {
  destination().AddTag(TagName, TagType, Data);
}
void AppointmentLink::RemoveTag(Long Index) { destination().RemoveTag(Index); }
AppointmentPtr AppointmentLink::Series() { return m_HasOwnPeriod ? m_DestinationAppointment : nullptr; }

void AppointmentLink::setOwnPeriod(DateTimePtr value) {
  // Tested before the move, which leaves value empty. Passing null drops the own period and turns
  // type 3 back into 2.
  m_HasOwnPeriod = value != nullptr;
  m_OwnPeriod = std::move(value);
}

}  // namespace cycalendar
