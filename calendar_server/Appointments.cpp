/*
 * Holds a month's entries under their keys, drops links that repeat an appointment already listed,
 * and sorts the rest for display order: all-day entries first, then by start. Both steps look
 * through a link at the appointment behind it, so links have to be resolved beforehand.
 */
#include "cycalendar/Appointments.h"

#include "calendar_server/modCalendar.h"

#include "cycalendar/Appointment.h"
#include "cycalendar/DateTime.h"

#include <charconv>
#include <vector>

namespace cycalendar {

Appointments::~Appointments() = default;

// Keyed by the entry's number in this month, not by ID(), which for a link is its appointment's
// number at home. OutsideID must therefore be set before adding.
void Appointments::AddKeyed(const AppointmentPtr& Apm) { m_Items.Add(Apm, KeyOf(Apm->OutsideID())); }

QString Appointments::KeyOf(Long OutsideID) {
  // As QString::number writes it, without its detour through a 64-bit conversion (a
  // month file holds thousands of keys).
  char digits[16];
  const auto written = std::to_chars(digits, digits + sizeof digits, OutsideID);
  // to_chars writes no closing zero, so the length comes from the end pointer: 42 gives 2.
  return QString::fromLatin1(digits, written.ptr - digits);
}

void Appointments::RemoveDoubles() {
  int i = 0;
  while (true) {
    ++i;
    if (i > m_Items.Count()) break;
    const AppointmentPtr& entry = m_Items.Item(i);
    if (entry->AppointmentType() != 2) continue;
    const AppointmentPtr behind = entry->getAppointment();
    const int count = m_Items.Count();
    for (int j = 1; j <= count; ++j) {
      if (j == i) continue;
      if (m_Items.Item(j)->getAppointment() == behind) {
        m_Items.Remove(i);
        // The next entry has moved into this place; stepping back keeps it from being skipped. Of
        // two links to one appointment, the later one stays.
        --i;
        break;
      }
    }
  }
}

namespace {

// The appointment an entry stands for; a link that leads nowhere fails.
Appointment& behind(Appointment& entry) {
  const AppointmentPtr a = entry.getAppointment();
  if (!a) throw CalendarError("Objektvariable nicht festgelegt");
  return *a;
}

Date startOf(const Appointment& entry) {
  const DateTimePtr dt = entry.DateTime();
  if (!dt) throw CalendarError("Objektvariable nicht festgelegt");
  return dt->StartDateTime();
}

}  // namespace

bool Appointments::SortsAfter(Appointment& A, Appointment& B) {
  const bool aAllDay = behind(A).AllDay();
  const bool bAllDay = behind(B).AllDay();
  if (aAllDay && !bAllDay) return false;
  if (!aAllDay && bAllDay) return true;
  // Equal starts give false, which ends the inner loop of Sort(). The start is the entry's own, so
  // parts of one series sort by their own days.
  return MomentBefore(startOf(B), startOf(A));
}

void Appointments::Sort() {
  const int n = m_Items.Count();
  if (n < 1) return;
  std::vector<AppointmentPtr> a;
  a.reserve(n);
  for (const AppointmentPtr& e : m_Items) a.push_back(e);
  // Shell sort: with 10 entries h grows 1, 4, 13, and the passes then run with gaps 4 and 1.
  // Entries that compare equal may change places.
  int h = 0;
  do {
    h = 3 * h + 1;
  } while (h <= n - 1);
  do {
    h /= 3;
    if (h == 0) break;  // the pass with gap 0 changes nothing
    for (int i = h; i < n; ++i) {
      AppointmentPtr t = a[i];
      int j = i;
      while (j >= h && SortsAfter(*a[j - h], *t)) {
        a[j] = a[j - h];
        j -= h;
      }
      a[j] = t;
    }
  } while (h != 0);
  AppointmentCollection sorted;
  // Added without a key, unlike in AddKeyed().
  for (const AppointmentPtr& e : a) sorted.Add(e);
  m_Items = std::move(sorted);
}

}  // namespace cycalendar
