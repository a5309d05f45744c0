#pragma once
// When an entry (a stored appointment, an open task, a date-time) last changed in this
// process, and how much of it this process has written to its file and told the other
// instances. Every setter of a stored field counts as a change from the moment it runs:
//   - an entry changed since it was last told, or since it was last written, is this
//     process's own, and no copy of it from the files (another instance's save, a
//     catch-up) is taken over it: a file written before the change was told lacks it,
//     and so may a file read after a drop;
//   - an entry changed since it was last told keeps its fields also when another
//     instance's change of it arrives first: the own change is told after it, and wins.
// Read from a file, an entry holds no mark: the readers fill its fields without the setters
// and hand out no number. Taken over from another instance, it is in step again.
// The changes are numbered process-wide, so the newest change of an entry and of its
// date-time object can be compared with one number.
#include <QtGlobal>

#include <algorithm>

namespace cycalendar {

class EditMarks {
 public:
  // A new number, greater than every one handed out before in this process.
  static quint64 Next();

  void Edited() { m_Last = Next(); }
  quint64 Last() const { return m_Last; }

  // latest: the number of the entry's newest change (its own or its date-time's).
  bool Own(quint64 latest) const { return latest > m_Written || latest > m_Told; }
  bool Untold(quint64 latest) const { return latest > m_Told; }
  // Whether the entry is as it was last written, read or taken over (changed since in no way).
  bool AsWritten(quint64 latest) const { return latest <= m_Written; }
  void Written(quint64 latest) { m_Written = std::max(m_Written, latest); }
  void Told(quint64 latest) { m_Told = std::max(m_Told, latest); }
  void InStep(quint64 latest) {
    Written(latest);
    Told(latest);
  }

 private:
  quint64 m_Last = 0;
  quint64 m_Written = 0;
  quint64 m_Told = 0;
};

}  // namespace cycalendar
