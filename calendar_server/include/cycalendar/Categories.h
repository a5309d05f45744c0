#pragma once
// The categories of the calendar: a map from name (any letter case) to colour, kept in
// "categor.ini" of the data folder, in the order the names were added.
#include "cycalendar/Types.h"

#include <QHash>

namespace cycalendar {

class Categories {
 public:
  Categories();
  ~Categories();

  bool Changed() const { return m_Changed; }
  void setChanged(bool value) { m_Changed = value; }
  CalendarPtr Calendar() const;  // the owner, or the process-wide calendar
  bool CategoryExists(const QString& Category) const;
  // The colour of a category; 0 when the name is not in the list.
  Long Color(const QString& Category) const;
  // Stores the colour (adding the name when missing) and passes it to loaded appointments.
  void setColor(const QString& Category, Long value);
  // Adding a name that is present, or removing one that is not, fails (CalendarError).
  void Add(const QString& Category, Long Color = -1);
  void Remove(const QString& Category);
  Long Count() const;
  // Writes the file when changed and tells the other instances. A file that cannot be
  // written is told to the user; the list then stays changed, the others are not told,
  // and the result is false.
  bool Save();
  QStringList Names() const;

  // ---- used inside the calendar library ----
  void setDataPath(const QString& path) { m_DataPath = path; }
  void setParentCalendar(const CalendarPtr& calendar);
  void ReadCategories();
  bool WriteCategories();  // true when written or nothing changed
  void ResetColorCaches(const QString& name, Long colour);

 private:
  bool m_Changed = false;
  QStringList m_Names;           // as added, in order
  QHash<QString, Long> m_Colors; // lower-case name -> colour
  QString m_DataPath;
  std::weak_ptr<cycalendar::Calendar> m_ParentCalendar;
};

}  // namespace cycalendar
