// Reminders: which are due, the per-hour candidate cache, and the postponed reminders
// with their file "SpRmdTim.ini".
#include "calendar_server/CalendarWait.h"
#include "calendar_server/FolderLock.h"
#include "calendar_server/ForeignFile.h"
#include "calendar_server/NotifierHub.h"
#include "calendar_server/RemindTimeFile.h"
#include "calendar_server/modCalendar.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/AppointmentLink.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTime.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/File.h"
#include "cycalendar/SpecialRemindTime.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Runtime.h"

#include <QScopeGuard>
#include <QStringList>

#include <cmath>
#include <vector>

namespace cycalendar {

namespace {

QString remindFileOf(const QString& path) { return path + QStringLiteral("/SpRmdTim.ini"); }

// The occurrence entry of a series that starts at Start (within a second); the series
// itself when it has no such occurrence any more.
AppointmentPtr occurrenceOf(const AppointmentPtr& series, Date Start) {
  try {
    const DateTimePtr rule = series->DateTime();
    if (!rule || rule->DateTimeType() != 2) return series;
    const double second = 1 / 86400.0;
    PeriodCollection occurrences;
    if (!rule->OverLapsWith(DateTimeNormal(MomentPlus(Start, -second), MomentPlus(Start, second)), &occurrences, true))
      return series;
    for (const DateTimeNormalPtr& o : occurrences) {
      if (std::fabs(platform::OleMoment(o->StartDateTime()) - platform::OleMoment(Start)) >= second) continue;
      auto occurrence = std::make_shared<AppointmentLink>();
      occurrence->setDestinationAppointment(series);
      occurrence->setOwnPeriod(o);
      return occurrence;
    }
  } catch (const std::exception&) {
    // A rule whose occurrences cannot be worked out: the reminder is kept, for the series
    // itself.
  }
  return series;
}

void tellRemindFile(const QString& text) {
  platform::messageBox(text, kMessageTitle, platform::MbOk, platform::MbExclamation);
}

void tellForeignRemindFile(const QString& folder, platform::OwnRead found) {
  tellForeignFile(folder, remindFileOf(folder), found, QStringLiteral("Die Datei der verschobenen Erinnerungen"),
                  QStringLiteral("Verschobene Erinnerungen werden weder gelesen noch gespeichert."));
}

}  // namespace

bool Calendar::GetRemindAppointments(AppointmentCollection& Out_Appointments) {
  const Date now = platform::Clock::nowOle();
  const Long hour = platform::Hour(now);
  if (hour != m_ReminderHour) {
    const DateTimeNormal period(m_LastRemindCheck, std::floor(now) + (hour + 1) / 24.0);
    const CalendarLook look(false);
    const AppointmentsPtr found = AllAppointmentsInPeriod(period, true, true, false, true, 0, 0, 0, 0, false);
    // A month another program keeps from this process now: nothing counts as checked, the
    // next check asks again (from the same moment, so no reminder of the meantime is lost).
    if (look.Missed()) return false;
    m_ReminderHour = hour;
    m_ReminderCandidates = found ? found->ConvertToCollection() : AppointmentCollection();
  }

  bool any = false;
  const auto deliver = [&](const AppointmentPtr& apm) {
    if (!any) Out_Appointments.Clear();
    any = true;
    Out_Appointments.Add(apm);
  };
  // Postponed reminders whose month could not be read before: those due since come now.
  AppointmentCollection late;
  ResolveUnreadRemindTimes(late);
  for (int i = 1; i <= late.Count(); ++i) deliver(late.Item(i));
  const DateTimeNormal due(m_LastRemindCheck, now);
  for (int i = 1; i <= m_ReminderCandidates.Count();) {
    const AppointmentPtr apm = m_ReminderCandidates.Item(i);
    const Date t = MomentPlus(apm->DateTime()->StartDateTime(), apm->RemindAt() / 86400.0);
    if (DateInPeriod(t, due)) {
      deliver(apm);
      m_ReminderCandidates.Remove(i);
    } else {
      ++i;
    }
  }
  for (int i = 1; i <= m_SpecialRemindTimes.Count();) {
    const SpecialRemindTimePtr s = m_SpecialRemindTimes.Item(i);
    if (DateInPeriod(s->RemindAt(), due)) {
      deliver(s->Appointment());
      m_SpecialRemindTimes.Remove(i);
    } else {
      ++i;
    }
  }
  m_LastRemindCheck = now;
  return any;
}

void Calendar::RemoveSpecialRemindTimesOf(const AppointmentPtr& Apm) {
  for (int i = 1; i <= m_SpecialRemindTimes.Count();) {
    if (m_SpecialRemindTimes.Item(i)->Appointment().get() == Apm.get())
      m_SpecialRemindTimes.Remove(i);
    else
      ++i;
  }
}

void Calendar::ResetReminderCache() {
  m_ReminderHour = -1;
  m_LastRemindCheck = platform::Clock::nowOle();
}

void Calendar::Notificator_Change() {
  // The next check refills its candidates with the changed appointments. The delivered
  // mark stays where it is: reminders that fell due since the last check are still due.
  m_ReminderHour = -1;
}

void Calendar::ReadSpecialRemindTimes() {
  const auto inStep = qScopeGuard([this] { NoteRemindTimesInStep(); });  // what the end compares with
  m_SpecialRemindTimes.Clear();
  m_UnreadRemindTimes.clear();
  m_LastRemindCheck = platform::Clock::nowOle();
  const QString path = remindFileOf(m_Path);
  QByteArray bytes;
  const platform::OwnRead read = platform::readOwnFile(path, bytes, kMaxRemindFileBytes);
  if (read != platform::OwnRead::Read) {
    // Missing is no fault; anything else in its place (a link, a FIFO, a folder) is told.
    if (isForeign(read)) tellForeignRemindFile(m_Path, read);
    else if (read != platform::OwnRead::Missing)
      tellRemindFile(QStringLiteral("Die Datei der verschobenen Erinnerungen \"%1\" konnte nicht gelesen werden.")
                         .arg(path));
    return;
  }
  remindtimefile::Content content;
  bool hasLastCheck = false;
  std::vector<qsizetype> damaged;
  remindtimefile::decode(bytes, content, &hasLastCheck, &damaged);
  if (!damaged.empty() && !bytes.trimmed().isEmpty()) {
    QStringList numbers;
    for (const qsizetype line : damaged) numbers << QString::number(line);
    tellRemindFile(QStringLiteral("In der Datei der verschobenen Erinnerungen \"%1\" %2 beschädigt und wird "
                                  "übergangen; die übrigen verschobenen Erinnerungen gelten weiter.")
                       .arg(path, damaged.size() == 1 ? QStringLiteral("ist Zeile ") + numbers.first()
                                                      : QStringLiteral("sind die Zeilen ") + numbers.join(u", ")));
  }
  if (hasLastCheck) {
    m_LastRemindCheck = content.lastRemindCheck;
    // A check before the oldest month file (from a damaged or hand-edited file) counts
    // from that month, so the first check does not wade through the centuries before it.
    Long oldest = 0;
    for (const Long k : m_AllFiles)
      if (k != 0 && IsMonthNumber(k) && (oldest == 0 || k < oldest)) oldest = k;
    if (oldest != 0) {
      const Date first = FirstOfMonth(oldest / 100, oldest % 100);
      if (MomentBefore(m_LastRemindCheck, first)) m_LastRemindCheck = first;
    }
  }
  // A month another program keeps from this process now is not waited for (a start shows
  // itself at once): its reminders stay as the file says until the month can be read.
  m_UnreadRemindFrom = m_LastRemindCheck;
  for (const remindtimefile::Entry& e : content.entries) {
    const UnreadRemindTime entry{e.remindAt, e.file, e.id, e.hasOccurrence, e.occurrence};
    AppointmentPtr apm;
    if (!PostponedAppointment(entry, apm)) {
      m_UnreadRemindTimes.push_back(entry);
      continue;
    }
    if (!apm) continue;
    auto s = std::make_shared<SpecialRemindTime>();
    s->setRemindAt(e.remindAt);
    s->setAppointment(apm);
    m_SpecialRemindTimes.Add(s);
  }
  if (!m_UnreadRemindTimes.empty())
    traceCalendar(QStringLiteral("calendar postponed reminders unread"), QString::number(m_UnreadRemindTimes.size()));
}

bool Calendar::PostponedAppointment(const UnreadRemindTime& entry, AppointmentPtr& apm) {
  apm = nullptr;
  if (!IsMonthNumber(entry.file)) return true;  // a damaged line
  try {
    FilePtr file = GetFileByNumber(entry.file, false, true);
    if (!file) {
      if (!FilesFree()) return false;
      const CalendarLook quick;  // never waits for another program's save
      file = GetFileByNumber(entry.file, false);
    }
    const AppointmentPtr found = file ? file->Appointments()->FindByID(entry.id) : nullptr;
    if (found) apm = entry.hasOccurrence ? occurrenceOf(found, entry.occurrence) : found;
    return true;
  } catch (const FolderBusy&) {
    return false;
  } catch (const std::exception&) {
    return true;  // a month that cannot be read at all: its reminder goes, as every missing one
  }
}

bool Calendar::WriteSpecialRemindTimes() {
  if (m_Path.isEmpty()) return true;  // not started: no data folder
  const Date now = platform::Clock::nowOle();
  remindtimefile::Content content;
  content.lastRemindCheck = m_LastRemindCheck;
  for (const SpecialRemindTimePtr& s : m_SpecialRemindTimes) {
    if (!s || s->RemindAt() <= now || !s->Appointment()) continue;
    if (m_Ending && NumberUnwritten(s->Appointment())) continue;  // its month lacks it: kept in the copy
    remindtimefile::Entry e{s->RemindAt(), s->Appointment()->File(), s->Appointment()->ID()};
    // An occurrence of a series keeps its own start.
    if (s->Appointment()->AppointmentType() == 3 && s->Appointment()->DateTime()) {
      e.hasOccurrence = true;
      e.occurrence = s->Appointment()->DateTime()->StartDateTime();
    }
    content.entries.push_back(e);
  }
  // Those whose month could not be read yet go back as they were read.
  for (const UnreadRemindTime& u : m_UnreadRemindTimes)
    content.entries.push_back(
        remindtimefile::Entry{u.remindAt, qint32(u.file), qint32(u.id), u.hasOccurrence, u.occurrence});
  const platform::OwnWrite written = platform::writeOwnFile(remindFileOf(m_Path), remindtimefile::encode(content));
  // Something else under its name stays as it is; why nothing is written there is told once.
  if (isForeign(written))
    tellForeignRemindFile(m_Path, written == platform::OwnWrite::Link ? platform::OwnRead::Link
                                                                      : platform::OwnRead::NotRegular);
  if (written == platform::OwnWrite::Written) NoteRemindTimesInStep();
  return written == platform::OwnWrite::Written;
}

}  // namespace cycalendar

namespace cycalendar {

bool Calendar::SaveSpecialRemindTimes() {
  const bool written = WriteSpecialRemindTimes();
  if (written) NotifierHub::GetHub().SendSRTChanged(InstanceID, m_Path);
  return written;
}

}  // namespace cycalendar
