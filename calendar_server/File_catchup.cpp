// Catching up with a month file after the notifier hub dropped this process (it was
// stopped or did not answer in time): the others went on without it, so the month in
// memory may lack their changes. The file, written by everyone who held the month just
// before, is taken as it is now, and this process's own changes since its last write are
// put on top of it.
#include "cycalendar/File.h"

#include "calendar_server/ForeignFile.h"
#include "calendar_server/modCalendar.h"

#include "cycalendar/AppointmentLink.h"
#include "cycalendar/AppointmentReal.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTime.h"
#include "cycalendar/DateTimeSerial.h"
#include "platform/AtomicFile.h"

#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QSet>

#include <algorithm>

namespace cycalendar {
namespace {

// Whether two periods of the same kind have the same rule (plain periods: always).
bool sameSeries(DateTime& p, DateTime& q) {
  if (p.DateTimeType() != 2) return true;
  const auto& x = static_cast<DateTimeSerial&>(p);
  const auto& y = static_cast<DateTimeSerial&>(q);
  return x.SeriesStartDateTime() == y.SeriesStartDateTime() && x.SeriesEndDateTime() == y.SeriesEndDateTime() &&
         x.Eternal() == y.Eternal() && x.RepetitionMode() == y.RepetitionMode() && x.n() == y.n() &&
         x.m() == y.m() && x.Weekdays() == y.Weekdays() && x.InMonth() == y.InMonth();
}

// Whether two entries under the same number are one and the same: the same stored fields
// of an appointment, or links to the same appointment.
bool sameEntry(Appointment& a, Appointment& b) {
  if (a.AppointmentType() != b.AppointmentType()) return false;
  if (a.AppointmentType() == 2) {
    const auto& x = static_cast<AppointmentLink&>(a);
    const auto& y = static_cast<AppointmentLink&>(b);
    return x.DestinationFile() == y.DestinationFile() && x.DestinationID() == y.DestinationID();
  }
  const DateTimePtr p = a.DateTime(), q = b.DateTime();
  if (!p || !q || p->DateTimeType() != q->DateTimeType() || p->StartDateTime() != q->StartDateTime() ||
      p->EndDateTime() != q->EndDateTime())
    return false;
  if (a.TagsCount() != b.TagsCount()) return false;
  for (Long i = 1; i <= a.TagsCount(); ++i)
    if (a.TagName(i) != b.TagName(i) || a.TagType(i) != b.TagType(i) || a.TagData(i) != b.TagData(i)) return false;
  return a.Title() == b.Title() && a.Notes() == b.Notes() && a.Category() == b.Category() &&
         a.Project() == b.Project() && a.AllDay() == b.AllDay() && a.Remind() == b.Remind() &&
         a.RemindAt() == b.RemindAt() && a.Flags() == b.Flags() && sameSeries(*p, *q);
}

}  // namespace

bool File::CatchUp(CatchUpResult& result) { return TakeFile(result, false); }

bool File::TakeBeforeWrite(CatchUpResult& result, bool othersHeardAll) {
  return TakeFile(result, othersHeardAll, true);
}

bool File::HeardUnwritten(const Appointment& entry) const {
  if (HoldsOwnChange(entry)) return false;
  if (entry.AppointmentType() == 1) return entry.Changed();
  if (entry.AppointmentType() != 2) return false;
  const auto& link = static_cast<const AppointmentLink&>(entry);
  AppointmentPtr to = link.DestinationAppointment();
  if (!to) {
    const CalendarPtr calendar = Calendar();
    const FilePtr home = calendar ? calendar->GetFileByNumber(link.DestinationFile(), false, true) : nullptr;
    if (home) to = home->Appointments()->FindByID(link.DestinationID());
  }
  return to && to->AppointmentType() == 1 && to->Changed();
}

bool File::HoldsOwnChanges() const {
  if (!m_OwnRemovals.empty() || !m_OwnAdds.isEmpty()) return true;
  for (const AppointmentPtr& entry : m_Appointments->ConvertToCollection())
    if (HoldsOwnChange(*entry)) return true;
  return false;
}

bool File::TakeFile(CatchUpResult& result, bool othersHeardAll, bool keepHeard) {
  if (m_LoadFailed) return false;
  const AppointmentCollection own = m_Appointments->ConvertToCollection();
  std::vector<AppointmentPtr> kept;  // the month's entries after catching up
  std::vector<AppointmentPtr> renumber;
  if (QFileInfo::exists(m_FilePath)) {
    if (!MergeWithFile(own, kept, renumber, othersHeardAll, keepHeard)) return false;
  } else {
    // Never written: the month holds what this process put there itself and the links it
    // was made with. An appointment another instance stored here is not on disk either: it
    // goes, as from a month read from its file, and comes again when that one tells it again.
    for (const AppointmentPtr& entry : own)
      if (entry->AppointmentType() != 1 || HoldsOwnChange(*entry) || KeepsHeard(*entry, keepHeard))
        kept.push_back(entry);
  }
  if (!keepHeard) clearHeard();
  TakeCaughtUp(kept, renumber, result);
  if (!m_HeardAdds.isEmpty() || !m_HeardRemovals.empty()) m_Changed = true;  // for whoever writes next
  for (const AppointmentPtr& r : m_HeardRemovals) m_Freed.insert(r->OutsideID());
  return true;
}

bool File::TakeOthersFile(CatchUpResult& result) {
  // Written by an instance that heard of every change this process told: a stored
  // appointment under the number of one added here is that one, as it was told.
  if (!TakeFile(result, true)) return false;
  // What this process held of the others' changes is in the file now: only its own stay
  // marked, for its next save.
  for (const AppointmentPtr& entry : m_Appointments->ConvertToCollection())
    if (entry->AppointmentType() == 1 && !HoldsOwnChange(*entry)) entry->setChanged(false);
  m_Changed = !m_OwnAdds.isEmpty() || !m_OwnRemovals.empty();
  return true;
}

bool File::ReadAsOnDisk(File& disk) const {
  QByteArray bytes;
  bool missing = false;
  const CalendarPtr calendar = Calendar();
  if (calendar ? !calendar->ReadDataFile(m_FilePath, bytes, missing) : !platform::readFile(m_FilePath, bytes, kMaxDataFileBytes))
    return false;
  disk.setFileLong(m_FileLong);
  disk.setFilePath(m_FilePath);
  disk.setParentCalendar(calendar);
  try {
    disk.fromBytes(bytes);
  } catch (const std::exception&) {
    return false;  // a damaged file: the month stays as this process holds it
  }
  return true;
}

bool File::RemovedHere(const Appointment& e) const { return RemovedIn(e, m_OwnRemovals, m_OwnRemovalTitles); }
bool File::HeardRemoved(const Appointment& e) const { return RemovedIn(e, m_HeardRemovals, m_HeardRemovalTitles); }
bool File::KeepsHeard(const Appointment& e, bool keepHeard) const {
  return keepHeard && (m_HeardAdds.contains(e.OutsideID()) || HeardUnwritten(e));
}

bool File::RemovedIn(const Appointment& e, const std::vector<AppointmentPtr>& removals,
                     const std::vector<QString>& titles) const {
  // The entry of a number removed, unless the number went to another entry since (the
  // next entry of a month takes the number a removal freed; a link then leads to the
  // appointment that took its destination's number).
  const CalendarPtr calendar = Calendar();
  for (size_t i = 0; i < removals.size(); ++i) {
    const AppointmentPtr& r = removals[i];
    if (r->ID() != e.ID() || r->File() != e.File() || r->AppointmentType() != e.AppointmentType()) continue;
    if (e.AppointmentType() != 2) {
      // The record as it was removed, or as its file held it before (an edit not written).
      if (r->Title() == e.Title() || titles[i] == e.Title()) return true;
      continue;
    }
    const QString title = titles[i];
    const FilePtr home = calendar ? calendar->GetFileByNumber(e.File(), false, true) : nullptr;
    const AppointmentPtr now = home ? home->Appointments()->FindByID(e.ID()) : nullptr;
    if (title.isEmpty() || !now || now->AppointmentType() != 1 || now->Title() == title) return true;
  }
  return false;
}

AppointmentPtr File::MergeEntry(const AppointmentPtr& mine, const AppointmentPtr& d,
                                std::vector<AppointmentPtr>& renumber, bool othersHeardAll) {
  if (!mine) return d;
  if (sameEntry(*mine, *d)) {
    // The same object stays, for whoever holds it. What it holds is in the file (whether
    // the others hold it too, only telling them makes sure).
    if (mine->AppointmentType() == 1) static_cast<AppointmentReal&>(*mine).MarkWritten();
    return mine;
  }
  const Long number = d->OutsideID();
  const bool same = othersHeardAll || !m_OwnAdds.contains(number) || ToldAsOwnAdd(*d);
  if (same && mine->AppointmentType() == 1 && d->AppointmentType() == 1) {
    // The same appointment: the object this process hands out takes the fields the others
    // gave it, unless it changed here since it was last written (EditMarks).
    auto& real = static_cast<AppointmentReal&>(*mine);
    if (real.TakeOver(*d, true)) {
      mine->setChanged(false);
    } else if (mine->Title() != d->Title()) {
      traceCalendar(QStringLiteral("calendar merge keeps its edit"),
                    QStringLiteral("%1/%2 %3 over %4").arg(m_FileLong).arg(number).arg(mine->Title(), d->Title()));
    }
    return mine;
  }
  if (HoldsOwnChange(*mine)) {
    renumber.push_back(mine);  // its number was taken meanwhile
    traceCalendar(QStringLiteral("calendar merge renumbers"),
                  QStringLiteral("%1/%2 %3 for %4").arg(m_FileLong).arg(number).arg(traceTitle(*mine), traceTitle(*d)));
  }
  return d;
}

bool File::ToldAsOwnAdd(Appointment& fromFile) const {
  // Each version told since the month was last written here: another instance that heard
  // of it may have written any of them. Another's own new entry equal in every field would
  // lose nothing by being taken for this one.
  const auto told = m_OwnAddsTold.equal_range(fromFile.OutsideID());
  return std::any_of(told.first, told.second, [&](const AppointmentPtr& t) { return sameEntry(*t, fromFile); });
}

void File::DropDoubleLinks(std::vector<AppointmentPtr>& kept, std::vector<AppointmentPtr>& renumber,
                           std::vector<AppointmentPtr>& heard) {
  // A month holds one link to an appointment: each instance numbers the links it makes
  // itself, so the file may hold under another number the link made here. A link heard of
  // yields to the others: under its number another may stand for an own appointment whose
  // number was taken meanwhile (it moves on after the merge).
  QSet<QPair<Long, Long>> linked;
  const auto linkedBefore = [&](const AppointmentPtr& e) {
    if (e->AppointmentType() != 2) return false;
    const auto& link = static_cast<const AppointmentLink&>(*e);
    const QPair<Long, Long> to(link.DestinationFile(), link.DestinationID());
    if (!linked.contains(to)) {
      linked.insert(to);
      return false;
    }
    forgetOwnAdd(e->OutsideID());
    return true;
  };
  std::erase_if(kept, linkedBefore);
  std::erase_if(renumber, linkedBefore);
  std::erase_if(heard, linkedBefore);
}

bool File::MergeWithFile(const AppointmentCollection& own, std::vector<AppointmentPtr>& kept,
                         std::vector<AppointmentPtr>& renumber, bool othersHeardAll, bool keepHeard) {
  File disk;
  if (!ReadAsOnDisk(disk)) return false;
  QHash<Long, AppointmentPtr> byNumber;
  for (const AppointmentPtr& entry : own) byNumber.insert(entry->OutsideID(), entry);
  QSet<Long> placed;
  for (const AppointmentPtr& d : disk.Appointments()->ConvertToCollection()) {
    // Removed here, or (keepHeard) by another instance this process heard (moved to another
    // month, say) and not written since: the file still holds the removed entry.
    if (RemovedHere(*d) || (keepHeard && HeardRemoved(*d))) {
      traceCalendar(QStringLiteral("calendar merge passes over a removal"),
                    QStringLiteral("%1/%2 %3").arg(m_FileLong).arg(d->OutsideID()).arg(traceTitle(*d)));
      continue;
    }
    kept.push_back(MergeEntry(byNumber.value(d->OutsideID()), d, renumber, othersHeardAll));
    placed.insert(d->OutsideID());
  }
  // Not in the file: new here, or removed by another instance meanwhile, or (keepHeard) heard
  // of from another instance that still holds it unwritten: dropped here, its number would be
  // free for the next entry of this process, which the others then take for theirs, and the
  // rest of its change (in another file) would stand without it.
  std::vector<AppointmentPtr> heard;
  for (const AppointmentPtr& mine : own) {
    if (placed.contains(mine->OutsideID())) continue;
    if (HoldsOwnChange(*mine)) kept.push_back(mine);
    else if (KeepsHeard(*mine, keepHeard)) heard.push_back(mine);
  }
  DropDoubleLinks(kept, renumber, heard);
  kept.insert(kept.end(), heard.begin(), heard.end());
  return true;
}

void File::TakeCaughtUp(const std::vector<AppointmentPtr>& kept, const std::vector<AppointmentPtr>& renumber,
                        CatchUpResult& result) {
  auto merged = std::make_shared<cycalendar::Appointments>();
  for (const AppointmentPtr& entry : kept) merged->AddKeyed(entry);
  for (const AppointmentPtr& entry : renumber) {
    Long free = 1;
    while (merged->IDExists(free)) ++free;
    if (entry->AppointmentType() == 1) {
      result.renumbered.emplace_back(entry->ID(), free);
      forgetOwnAdd(entry->ID());
      m_OwnAdds.insert(free);
    } else {
      forgetOwnAdd(entry->OutsideID());
      m_OwnAdds.insert(free);
    }
    entry->setOutsideID(free);
    merged->AddKeyed(entry);
  }
  m_Appointments = merged;
  m_ReservedID = 0;
  m_LinksResolved = false;
  // The month is as its file holds it now, but for this process's own removals, whose
  // entries the file still holds.
  m_Freed.clear();
  for (const AppointmentPtr& r : m_OwnRemovals) m_Freed.insert(r->OutsideID());

  // This process's own changes, for the others to hear of.
  for (const AppointmentPtr& entry : merged->ConvertToCollection()) {
    if (entry->AppointmentType() != 1) continue;
    if (m_OwnAdds.contains(entry->OutsideID())) result.written.push_back(entry);
    else if (HoldsOwnChange(*entry)) result.changed.push_back(entry);
  }
  for (const AppointmentPtr& r : m_OwnRemovals)
    if (r->AppointmentType() == 1 && r->File() == m_FileLong) result.removed.push_back(r);
  if (!m_OwnAdds.isEmpty() || !result.changed.empty() || !m_OwnRemovals.empty()) m_Changed = true;
}

}  // namespace cycalendar
