#pragma once
// An ordered collection of calendar entries: the entries of a month file (keyed by the
// decimal text of each entry's OutsideID) or the result of a query (no keys).
#include "cycalendar/Types.h"

namespace cycalendar {

class Appointments {
 public:
  Appointments() = default;
  ~Appointments();

  // The wrapped collection itself; changes through it change this object.
  AppointmentCollection& ConvertToCollection() { return m_Items; }
  // Entry at a 1-based position, or under a key; a missing one fails (CalendarError).
  AppointmentPtr Item(Long Index) const { return m_Items.Item(int(Index)); }
  AppointmentPtr Item(const QString& Key) const { return m_Items.Item(Key); }
  Long Count() const { return m_Items.Count(); }
  // Drops every plain link whose appointment another entry leads to.
  void RemoveDoubles();
  // Enumeration in collection order (range-for).
  AppointmentCollection::const_iterator begin() const { return m_Items.begin(); }
  AppointmentCollection::const_iterator end() const { return m_Items.end(); }
  // All-day entries first, then by start; removes the keys.
  void Sort();

  // ---- used inside the calendar library ----
  void Add(AppointmentPtr Apm) { m_Items.Add(std::move(Apm)); }
  void Reserve(Long Count) { m_Items.reserve(int(Count)); }
  // Appends under the key of Apm's OutsideID; a taken key fails.
  void AddKeyed(const AppointmentPtr& Apm);
  // The key of an entry: the decimal text of its OutsideID.
  static QString KeyOf(Long OutsideID);
  AppointmentPtr FindByID(Long ID) const { return m_Items.Find(QString::number(ID)); }
  void RemoveByID(Long ID) { m_Items.Remove(QString::number(ID)); }
  bool IDExists(Long ID) const { return m_Items.Exists(QString::number(ID)); }
  // True when A must come after B in the display order.
  static bool SortsAfter(Appointment& A, Appointment& B);

 private:
  AppointmentCollection m_Items;
};

}  // namespace cycalendar
