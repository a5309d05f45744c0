// The postponed reminders in the copy kept at the end (KeptCopy.h). The reminders' file
// ("SpRmdTim.ini") names an appointment by its month and number: at an end behind a held
// folder the end writes it without the reminders of appointments whose numbers are not in
// their months yet (new or moved here, kept in the copy), and when the file cannot be
// written at all while another program keeps the files, this program's own changes of it
// since it last read or wrote it go into the copy. The next start takes them reminder by reminder once the copy's appointments
// are in (Calendar_recoveryTake.cpp) and writes the file before the copies go.
#include "calendar_server/KeptCopy.h"
#include "calendar_server/NotifierHub.h"
#include "cycalendar/AppointmentReal.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTime.h"
#include "cycalendar/File.h"
#include "cycalendar/SpecialRemindTime.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cmath>

namespace cycalendar {
namespace {

// A reminder's appointment as the file names it: the stored appointment, and the start of
// the occurrence when it is of one occurrence of a series.
keptcopy::RemindInStep inStepOf(const SpecialRemindTime& s) {
  keptcopy::RemindInStep r;
  r.at = s.RemindAt();
  const AppointmentPtr entry = s.Appointment();
  if (!entry) return r;
  r.appointment = entry->getAppointment();
  if (entry->AppointmentType() == 3 && entry->DateTime()) {
    r.hasOccurrence = true;
    r.occurrence = entry->DateTime()->StartDateTime();
  }
  return r;
}

bool sameAppointment(const keptcopy::RemindInStep& a, const keptcopy::RemindInStep& b) {
  return a.appointment == b.appointment && a.hasOccurrence == b.hasOccurrence &&
         (!a.hasOccurrence || std::fabs(a.occurrence - b.occurrence) < 1 / 86400.0);
}

}  // namespace

void Calendar::NoteRemindTimesInStep() {
  m_RemindInStep.clear();
  for (const SpecialRemindTimePtr& s : m_SpecialRemindTimes)
    if (s && s->Appointment()) m_RemindInStep.push_back(inStepOf(*s));
}

bool Calendar::NumberUnwritten(const AppointmentPtr& entry) const {
  const AppointmentPtr stored = entry ? entry->getAppointment() : nullptr;
  if (!stored || stored->AppointmentType() != 1) return false;
  if (std::find(m_PendingWrites.begin(), m_PendingWrites.end(), stored) != m_PendingWrites.end()) return true;
  const auto& real = static_cast<const AppointmentReal&>(*stored);
  if (const auto& known = real.Known(); known && (known->file != real.File() || known->id != real.ID())) return true;
  const FilePtr month = m_LoadedFiles.Find(QString::number(real.File()));
  return month && month->IsOwnAdd(stored->OutsideID());
}

std::vector<keptcopy::Change> Calendar::OwnReminderChangesToKeep(bool fileWritten) {
  const Date now = platform::Clock::nowOle();
  std::vector<keptcopy::RemindInStep> current;
  for (const SpecialRemindTimePtr& s : m_SpecialRemindTimes)
    if (s && s->Appointment() && s->RemindAt() > now) current.push_back(inStepOf(*s));
  // Every appointment with a reminder before or now, once.
  std::vector<keptcopy::RemindInStep> appointments;
  for (const auto* list : {&m_RemindInStep, &current})
    for (const keptcopy::RemindInStep& r : *list)
      if (r.appointment && std::none_of(appointments.begin(), appointments.end(),
                                        [&](const keptcopy::RemindInStep& a) { return sameAppointment(a, r); }))
        appointments.push_back(r);
  const auto at = [&](const std::vector<keptcopy::RemindInStep>& list, const keptcopy::RemindInStep& a) -> std::optional<double> {
    for (const keptcopy::RemindInStep& r : list)
      if (sameAppointment(r, a) && r.at > now) return r.at;
    return std::nullopt;
  };
  std::vector<keptcopy::Change> changes;
  for (const keptcopy::RemindInStep& a : appointments) {
    if (a.appointment->AppointmentType() != 1) continue;
    keptcopy::Reminder r;
    r.kept = at(current, a);
    if (fileWritten) {
      // The file took every reminder but those of appointments not in their months yet.
      if (!r.kept || !NumberUnwritten(a.appointment)) continue;
    } else {
      r.base = at(m_RemindInStep, a);
      if (r.base == r.kept) continue;
      // Taken out with its appointment, which goes with the copy's changes.
      if (!r.kept && !a.appointment->Exists()) continue;
    }
    r.appointment = keptcopy::fieldsOf(static_cast<AppointmentReal&>(*a.appointment));
    r.hasOccurrence = a.hasOccurrence;
    r.occurrence = a.occurrence;
    keptcopy::Change change;
    change.items.push_back(keptcopy::Item{});
    change.items.back().reminder = std::move(r);
    changes.push_back(std::move(change));
  }
  return changes;
}

bool Calendar::WriteTakenReminders() {
  if (!m_RemindersTaken) return true;
  bool written = false;
  try {
    written = SaveSpecialRemindTimes();
  } catch (const std::exception&) {
    written = false;  // the others could not be told: tried again with the next save
  }
  if (written) m_RemindersTaken = false;
  return written;
}

}  // namespace cycalendar
