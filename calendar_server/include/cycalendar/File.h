#pragma once
// One month of the calendar in memory and its month file ("200405.kmf"; "0.kmf" holds the
// series without end).
#include "cycalendar/Types.h"

#include <QHash>
#include <QSet>

#include <utility>
#include <vector>

namespace cycalendar {

class File : public std::enable_shared_from_this<File> {
 public:
  File();
  ~File();

  bool LinksResolved() const { return m_LinksResolved; }
  void setLinksResolved(bool value) { m_LinksResolved = value; }
  bool Changed() const { return m_Changed; }
  void setChanged(bool value) { m_Changed = value; }
  AppointmentsPtr Appointments() const { return m_Appointments; }
  // A published member for the library's users; the program itself does not call it.
  void setAppointments(const AppointmentsPtr& value) { m_Appointments = value; }
  Long Month() const { return m_Month; }
  void setMonth(Long value) { m_Month = value; }
  Long Year() const { return m_Year; }
  void setYear(Long value) { m_Year = value; }
  QString FileName() const { return m_FileName; }
  void setFileName(const QString& value) { m_FileName = value; }
  QString FilePath() const { return m_FilePath; }
  void setFilePath(const QString& value) { m_FilePath = value; }
  Long FileLong() const { return m_FileLong; }
  void setFileLong(Long value) { m_FileLong = value; }
  CalendarPtr Calendar() const;  // the owner, or the process-wide calendar
  // Points every link entry at its stored appointment, once.
  void ResolveLinks();
  // An ID for a new entry: the reserved one, else the smallest free one that no removal
  // freed since the month was last read or written (NoteFreed).
  Long GetEmptyID();
  bool ItemExists(Long ID) const;
  // Reads the month file; False after a failure (reported in a message box). Throws
  // FolderBusy, with nothing read, when another program keeps the data folder locked.
  bool Load();
  // Clears the changed marks of every entry and of the file.
  void ResetChanged();
  // Drops the reserved ID and writes the month when it changed.
  void NewLoaded();

  // ---- used inside the calendar library ----
  void setParentCalendar(const CalendarPtr& calendar);
  void setReservedID(Long value) { m_ReservedID = value; }
  // The smallest ID that no entry holds and no removal freed: what every instance that
  // handled the same changes finds free. A link takes it, never the reserved one, since
  // the others number their own copies of the link themselves (the reservation is this
  // process's alone).
  Long FreeID() const;
  // Another instance stored an appointment under a number a link holds here (each instance
  // numbers its links itself, so the sender's copy of the link may stand elsewhere): the
  // link moves to a free number, and the appointment takes the one it is known by.
  void MoveLinkAside(Long outsideId);
  // A removal freed this number. Until the month is written (here or by an instance that
  // heard of the removal) its file may still hold the removed entry under it: a new entry
  // taking it would be that one for whoever reads the file meanwhile (a catch-up after the
  // hub went away), so no new entry takes it.
  void NoteFreed(Long outsideId) { m_Freed.insert(outsideId); }
  // Writes the month file when the file or any stored entry is marked changed.
  void SaveIfChanged();
  // Whether the file or any stored entry is marked changed.
  bool WantsSave() const;
  // Writes this month file alone (a month that failed to load is never written: told once).
  void SaveFile();
  // The message that the month file could not be written.
  QString SaveFailedText() const;
  // After the month file was written: the change marks go and the others are told.
  void TakeSaved();
  // The two halves of it. A save of several files takes every mark first: telling waits
  // for the others, and their changes heard meanwhile keep their marks.
  void MarkSaved();
  void TellSaved();
  // False when the month file could not be read completely: such a month is never
  // written back over the file on disk.
  bool LoadFailed() const { return m_LoadFailed; }

  // The month file's bytes for the entries, and the reverse. Written as version 10003
  // (texts in Windows-1252), or as 10004 (the same with UTF-8 texts) when a text holds a
  // character that Windows-1252 lacks; versions 10000 to 10004 are read. fromBytes throws
  // a CalendarError on a damaged file, keeping what was read.
  QByteArray toBytes();
  void fromBytes(const QByteArray& bytes);

  // What this process changed in the month since it was last written: entries it added
  // (by OutsideID) and removed. Cleared when the month is written here or elsewhere.
  void NoteOwnAdd(Long outsideId);
  // ofTitle: the title of the appointment the removed entry stood for (a link's), or the
  // title the month file held of a removed record.
  void NoteOwnRemoval(const AppointmentPtr& removed, const QString& ofTitle = QString());
  bool IsOwnAdd(Long outsideId) const { return m_OwnAdds.contains(outsideId); }
  // The others were told an own new entry of the month as it is now: another instance may
  // write it so, and a file holding it so holds this one, not another's under its number.
  void NoteOwnAddTold(Appointment& entry);
  // Whether an entry of the month holds a change of this process's own that the month file
  // may lack: added here, or a stored appointment changed here since it was last written
  // (EditMarks). No copy from the file is ever taken over such an entry.
  bool HoldsOwnChange(const Appointment& entry) const;
  // Whether the month holds any change of this process's own (an entry as above, or a
  // removal), and the entries it removed itself since it was last written.
  bool HoldsOwnChanges() const;
  const std::vector<AppointmentPtr>& OwnRemovals() const { return m_OwnRemovals; }
  const std::vector<QString>& OwnRemovalTitles() const { return m_OwnRemovalTitles; }
  // What this process heard the others add to or remove from the month and no file it
  // read or wrote since holds yet. Cleared as the own changes are, and when a file is taken
  // that drops them (one written by an instance that heard them, or a catch-up).
  void NoteHeardAdd(Long outsideId) { m_HeardAdds.insert(outsideId); }
  void NoteHeardRemoval(const AppointmentPtr& removed, const QString& ofTitle);
  // What catching up with the month file found to tell the others again.
  struct CatchUpResult {
    std::vector<std::pair<Long, Long>> renumbered;  // this month's records: old ID, new ID
    std::vector<AppointmentPtr> written, changed, removed;
  };
  // After the hub dropped this process: the month takes over what its file holds now and
  // keeps this process's own changes on top; own new entries whose numbers were taken
  // meanwhile get free ones. False when the file could not be read (nothing changes).
  bool CatchUp(CatchUpResult& result);
  // Before this process writes over a month file that a writer it did not hear changed (or
  // the save of a program that died, finished here): as CatchUp, but what the instances it
  // hears told it and did not write yet stays too, added or removed (they still hold it
  // under its number; only they know whether it stays). Dropped here, the month would lose
  // its part of a change whose other part (the task a completed task's appointment stood
  // for, the month an appointment moved to) stays in another file. othersHeardAll: as for
  // TakeOthersFile, the writer heard of every change this process told.
  bool TakeBeforeWrite(CatchUpResult& result, bool othersHeardAll = false);
  // Another instance wrote the month file: the month takes it over as CatchUp does, and
  // only this process's own changes stay marked.
  bool TakeOthersFile(CatchUpResult& result);

 private:
  // CatchUp's steps: the entries of the file as it is now with this process's own changes
  // on top (false when it cannot be read), and the month taking them, own new entries
  // whose numbers were taken renumbered.
  // othersHeardAll: the file was written by an instance that heard of every change this
  // process told (not after a drop): its appointment under the number of one added here is
  // that very one.
  // keepHeard: see TakeBeforeWrite.
  bool TakeFile(CatchUpResult& result, bool othersHeardAll, bool keepHeard = false);
  bool MergeWithFile(const AppointmentCollection& own, std::vector<AppointmentPtr>& kept,
                     std::vector<AppointmentPtr>& renumber, bool othersHeardAll, bool keepHeard);
  // Whether an entry is another instance's change told here and not written yet: a stored
  // appointment still marked changed that this process did not change, or a link to one.
  bool HeardUnwritten(const Appointment& entry) const;
  // MergeWithFile's steps: the month file as it is now (false when it cannot be read);
  // whether a file entry is one this process removed; the entry that stands under a
  // number of the file (mine: this process's entry of that number, or none); and the
  // links to an appointment that the month holds twice.
  bool ReadAsOnDisk(File& disk) const;
  bool RemovedHere(const Appointment& entry) const;
  bool HeardRemoved(const Appointment& entry) const;
  // Whether a file entry is one of removals (with the titles of their appointments).
  bool RemovedIn(const Appointment& entry, const std::vector<AppointmentPtr>& removals,
                 const std::vector<QString>& titles) const;
  // Whether an entry of the month is another's change heard and unwritten that a merge keeps
  // (keepHeard): one added (NoteHeardAdd) or HeardUnwritten.
  bool KeepsHeard(const Appointment& entry, bool keepHeard) const;
  AppointmentPtr MergeEntry(const AppointmentPtr& mine, const AppointmentPtr& fromFile,
                            std::vector<AppointmentPtr>& renumber, bool othersHeardAll);
  void DropDoubleLinks(std::vector<AppointmentPtr>& kept, std::vector<AppointmentPtr>& renumber,
                       std::vector<AppointmentPtr>& heard);
  void TakeCaughtUp(const std::vector<AppointmentPtr>& kept, const std::vector<AppointmentPtr>& renumber,
                    CatchUpResult& result);

  bool m_LinksResolved = false;
  bool m_Changed = false;
  AppointmentsPtr m_Appointments;
  Long m_Month = 0;
  Long m_Year = 0;
  QString m_FileName;
  QString m_FilePath;
  Long m_FileLong = 0;
  std::weak_ptr<cycalendar::Calendar> m_ParentCalendar;
  Long m_ReservedID = 0;
  bool m_LoadFailed = false;
  bool m_LoadFailedReported = false;
  QSet<Long> m_OwnAdds;
  QMultiHash<Long, AppointmentPtr> m_OwnAddsTold;  // NoteOwnAddTold, by number
  QSet<Long> m_Freed;  // NoteFreed
  std::vector<AppointmentPtr> m_OwnRemovals;
  std::vector<QString> m_OwnRemovalTitles;  // the title of each one's appointment
  QSet<Long> m_HeardAdds;                    // NoteHeardAdd
  std::vector<AppointmentPtr> m_HeardRemovals;
  std::vector<QString> m_HeardRemovalTitles;
  void forgetOwnAdd(Long outsideId);
  bool ToldAsOwnAdd(Appointment& fromFile) const;
  void clearOwnChanges();
  void clearHeard();
};

}  // namespace cycalendar
