#include "cycalendar/Calendar.h"

#include "calendar_server/BackupWrite.h"
#include "calendar_server/CalendarWait.h"
#include "calendar_server/FolderLock.h"
#include "calendar_server/NotifierHub.h"
#include "calendar_server/modCalendar.h"
#include "cycalendar/AppointmentLink.h"
#include "cycalendar/AppointmentReal.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/DateTimeSerial.h"
#include "cycalendar/File.h"
#include "cycalendar/Notificator.h"
#include "cycalendar/Task.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/OwnFile.h"
#include "platform/Runtime.h"
#include "platform/Trace.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QThread>

#include <algorithm>
#include <optional>
#include <vector>

namespace cycalendar {
namespace {

DateTimeNormal monthPeriod(Long monthNumber) {
  const Long year = monthNumber / 100, month = monthNumber % 100;
  return DateTimeNormal(FirstOfMonth(year, month), FirstOfMonth(year, month + 1));
}

bool isEternalSeries(const DateTimePtr& dt) {
  if (!dt || dt->DateTimeType() != 2) return false;
  const auto serial = std::dynamic_pointer_cast<DateTimeSerial>(dt);
  return serial && serial->Eternal();
}

bool hasLinkTo(File& file, Long home, Long id) {
  for (const AppointmentPtr& entry : file.Appointments()->ConvertToCollection()) {
    if (entry->AppointmentType() != 2) continue;
    const auto& link = static_cast<const AppointmentLink&>(*entry);
    if (link.DestinationFile() == home && link.DestinationID() == id) return true;
  }
  return false;
}

DateTimePtr requireDateTime(const AppointmentPtr& appointment) {
  DateTimePtr dt = appointment->DateTime();
  if (!dt) throw CalendarError("Objektvariable nicht festgelegt");
  return dt;
}

}  // namespace

Calendar::Calendar() { ResetReminderCache(); }

Calendar::~Calendar() = default;

void Calendar::InitCalendarObject(const QString& path) {
  if (m_Initialised || !m_Path.isEmpty()) return;
  // Trimmed and cleaned ("//", "/./", a trailing "/"), but in its own letter case: file
  // names on Linux tell letter case apart. Instances compare it to recognise each other.
  m_Path = QDir::cleanPath(path.trimmed());
  std::optional<NotifierHub::Order> order;
  try {
    // Under the write order: what the others write for this new instance (their months
    // without a file, their postponed reminders) and what it reads next is one state.
    order.emplace();
    NotifierHub& hub = NotifierHub::GetHub();
    hub.SendNewLoaded(InstanceID, m_Path);
    m_LoadedFiles.Clear();
    hub.Subscribe(shared_from_this());
  } catch (...) {
    m_Path.clear();  // the next start-up tries again
    throw;
  }
  // A save that a crash interrupted is finished (or set aside) before any file is read: here
  // when the data folder is free, else by the first read or write, which waits for it while
  // the program shows itself and tells the user (a start never waits unseen).
  const bool startedWithFiles = FinishInterruptedSave(false);
  ListMonthFiles();
  order.reset();
  ReadSpecialRemindTimes();
  m_Notificator = std::make_shared<cycalendar::Notificator>();
  m_Notificator->setParentCalendar(shared_from_this());
  const std::weak_ptr<Calendar> self = weak_from_this();
  QObject::connect(m_Notificator.get(), &Notificator::Change, m_Notificator.get(), [self] {
    if (const CalendarPtr c = self.lock()) c->Notificator_Change();
  });
  m_TaskFilePath = m_Path + QStringLiteral("/tasks.ktf");
  m_Initialised = true;
  // What an earlier end could not write is taken now when the files are free (else by the
  // first save, which may wait for them while the program shows itself).
  if (startedWithFiles) {
    TakeRecoveryCopies();
    if (!m_RecoveryTaken.isEmpty() || LeftUnsaved()) Save();
  }
}

void Calendar::ListMonthFiles() {
  m_AllFiles.Clear();
  AddMonthFilesOnDisk();
}

FilePtr Calendar::GetFile(Long& month, Long& year, QString& fileName, bool resolveLinks, Long monthNumber,
                          bool onlyLoaded) {
  if (month == -1) {
    if (monthNumber == -1) {
      bool ok = false;
      monthNumber = fileName.trimmed().toInt(&ok);
      if (!ok) throw CalendarError("Typen unverträglich");
    } else {
      fileName = QString::number(monthNumber);
    }
    year = monthNumber / 100;
    month = monthNumber % 100;
  } else {
    monthNumber = year * 100 + month;
    fileName = QString::number(monthNumber);
  }

  if (const FilePtr loaded = m_LoadedFiles.Find(fileName)) {
    if (resolveLinks && !loaded->LinksResolved()) loaded->ResolveLinks();
    return loaded;
  }
  if (onlyLoaded) return nullptr;
  try {
    TryFilesForLook();
    return LoadMonth(month, year, fileName, monthNumber, resolveLinks);
  } catch (const FolderBusy&) {
    CalendarLook::NoteMissed();  // another program keeps the month from this process now
    throw;
  }
}

void Calendar::TryFilesForLook() {
  const int tryMs = CalendarLook::TryMs();
  if (tryMs < 0) return;
  QElapsedTimer clock;
  clock.start();
  while (!FilesFree()) {
    if (clock.elapsed() >= tryMs) throw FolderBusy();
    QThread::msleep(5);
  }
}

bool Calendar::FilesFree() {
  if (m_Path.isEmpty()) return true;
  const FolderLock probe(m_Path, false);
  return probe.held() || !probe.busy();
}

FilePtr Calendar::LoadMonth(Long month, Long year, const QString& fileName, Long monthNumber, bool resolveLinks) {
  // Loaded under the write order: no other instance changes the month between writing
  // its copy and this process adding the month to the loaded ones.
  std::optional<NotifierHub::Order> order;
  order.emplace();
  if (const FilePtr loaded = m_LoadedFiles.Find(fileName)) return loaded;  // caught up meanwhile
  FinishInterruptedSave();  // another instance may have died in the middle of a save

  const QString filePath = m_Path + QLatin1Char('/') + fileName + QStringLiteral(".kmf");
  // A link there, even one leading nowhere, is no month to make anew: its load fails.
  const auto onDisk = [&filePath] { return platform::ownFileState(filePath) != platform::OwnFileState::Missing; };
  bool exists = onDisk();
  if (!exists) {
    // Another instance may hold this month in memory without a file yet: it writes its
    // copy first, as before a load, so its appointments of the month are not lost.
    NotifierHub::GetHub().SendBeforeLoadFile(InstanceID, monthNumber, m_Path);
    if (const FilePtr loaded = m_LoadedFiles.Find(fileName)) return loaded;  // made meanwhile
    exists = onDisk();
  }
  if (!exists) return CreateMonthFile(month, year, filePath, resolveLinks);

  auto file = std::make_shared<File>();
  file->setFileName(fileName);
  file->setMonth(month);
  file->setYear(year);
  file->setFilePath(filePath);
  file->setFileLong(monthNumber);
  file->setParentCalendar(shared_from_this());
  // A file that failed to load keeps what was read, and its backups stay beside it. One
  // read whole holds everything its backups hold: what interrupted saves left goes.
  if (file->Load()) {
    const FolderLock lock(m_Path);
    if (lock.held()) BackupWrite::removeLeftovers(filePath, QString(), false);
  }
  if (const FilePtr loaded = m_LoadedFiles.Find(fileName)) return loaded;  // made meanwhile
  m_LoadedFiles.Add(file, fileName);
  if (!m_AllFiles.Exists(fileName)) m_AllFiles.Add(monthNumber, fileName);
  if (resolveLinks) file->ResolveLinks();
  return file;
}

FilePtr Calendar::GetFileByNumber(Long monthNumber, bool resolveLinks, bool onlyLoaded) {
  Long month = -1, year = 0;
  QString name;
  return GetFile(month, year, name, resolveLinks, monthNumber, onlyLoaded);
}

FilePtr Calendar::CreateMonthFile(Long month, Long year, const QString& filePath, bool resolveLinks) {
  const Long monthNumber = year * 100 + month;
  auto file = std::make_shared<File>();
  file->setFileLong(monthNumber);
  file->setFileName(QString::number(monthNumber));
  file->setFilePath(filePath);
  file->setMonth(month);
  file->setYear(year);
  file->setLinksResolved(resolveLinks);
  file->setParentCalendar(shared_from_this());

  if (monthNumber > 0) {
    const DateTimeNormal period = monthPeriod(monthNumber);
    Long nextId = 1;
    std::vector<Long> later;
    for (const Long k : m_AllFiles)
      if (k > monthNumber || k == 0) later.push_back(k);
    for (const Long k : later) {
      const FilePtr other = GetFileByNumber(k, false);
      if (!other) continue;
      const AppointmentCollection entries = other->Appointments()->ConvertToCollection();
      for (const AppointmentPtr& entry : entries) {
        if (entry->AppointmentType() != 1) continue;
        const DateTimePtr dt = entry->DateTime();
        if (!dt || !dt->OverLapsWith(period)) continue;
        auto link = std::make_shared<AppointmentLink>();
        link->setDestinationFile(entry->OutsideFile());
        link->setDestinationID(entry->OutsideID());
        link->setOutsideFile(monthNumber);
        link->setOutsideID(nextId++);
        if (resolveLinks) link->setDestinationAppointment(entry);
        file->Appointments()->AddKeyed(link);
      }
    }
  }

  const QDate today = platform::Clock::now().date();
  file->setChanged(today.month() == month && today.year() == year);
  const QString key = file->FileName();
  if (const FilePtr loaded = m_LoadedFiles.Find(key)) return loaded;  // made meanwhile
  m_LoadedFiles.Add(file, key);
  if (!m_AllFiles.Exists(key)) m_AllFiles.Add(monthNumber, key);
  return file;
}

namespace {

// The months a write or removal looks at: every known month, for a change another
// instance reports as for an own one. A month it touches is loaded here too, so that this
// process holds all of the change or nothing of it: a save of half of it (the appointment
// taken out of one month, but not in the other) would lose it if its sender died before it
// saved.
std::vector<Long> monthsToTouch(Calendar& calendar) {
  std::vector<Long> months;
  for (const Long k : calendar.AllFiles()) months.push_back(k);
  return months;
}

// The month file an appointment's record lives in: the month of its last moment; 0, the
// file of series without end, for such a series.
Long homeNumberOf(const DateTimePtr& dt) {
  if (isEternalSeries(dt)) return 0;
  const Date last = MomentPlus(dt->GetLastDate(), -0.00001);
  return platform::Year(last) * 100 + platform::Month(last);
}

// A record of this calendar's own with the fields of another instance's appointment.
AppointmentPtr copyOf(Calendar& calendar, Appointment& appointment) {
  auto copy = std::make_shared<AppointmentReal>();
  copy->setParentCalendar(calendar.shared_from_this());
  copy->CopyFrom(appointment);
  return copy;
}

// The record written into its home month and its ID there.
struct Stored {
  AppointmentPtr record;
  Long id = 0;
};

// An own appointment goes into its home month under the month's first free ID.
Stored storeOwn(File& home, const AppointmentPtr& appointment, Long homeNumber) {
  home.setChanged(true);
  const Long id = home.GetEmptyID();
  appointment->setID(id);
  appointment->setFile(homeNumber);
  home.Appointments()->AddKeyed(appointment);
  home.NoteOwnAdd(id);
  return {appointment, id};
}

// Another instance's appointment goes into its home month, loaded here, under the ID the
// sender gave it.
Stored storeFromSender(Calendar& calendar, File& home, const AppointmentPtr& appointment) {
  home.setChanged(true);
  if (const AppointmentPtr present = home.Appointments()->FindByID(appointment->ID())) {
    // Already here (read from the file after the sender wrote it, or told again after the
    // sender caught up): the entry takes over the sender's fields, unless it holds a change
    // of this process's own not told yet, which is told after this and wins.
    if (present->AppointmentType() == 1) {
      if (present->Title() != appointment->Title())
        traceCalendar(QStringLiteral("calendar entry taken over"),
                      QStringLiteral("%1/%2 %3 -> %4").arg(home.FileLong()).arg(appointment->ID()).arg(present->Title(), appointment->Title()));
      static_cast<AppointmentReal&>(*present).TakeOver(*appointment, false);
      return {present, appointment->ID()};
    }
    // The number is a link's here: each instance numbers its links itself, so the sender
    // may hold its copy of this link under another number and found this one free. The
    // appointment keeps the number it is known by everywhere (its task names its reminder
    // by it, a removal or change is told by it); the link only points and moves aside.
    home.MoveLinkAside(appointment->ID());
  }
  // The sender chose the ID under the write order, so no appointment holds it here either.
  // The own free-ID bookkeeping moves on as for an own write.
  home.GetEmptyID();
  const AppointmentPtr copy = copyOf(calendar, *appointment);
  home.Appointments()->AddKeyed(copy);
  home.NoteHeardAdd(copy->ID());
  return {copy, copy->ID()};
}

// The months other than its home that an appointment's period touches, of those known here.
std::vector<Long> linkMonthNumbers(const std::vector<Long>& months, Long homeNumber, DateTime& period) {
  std::vector<Long> numbers;
  for (const Long k : months)
    if (k >= 1 && k != homeNumber && period.OverLapsWith(monthPeriod(k))) numbers.push_back(k);
  return numbers;
}

// Those months had before anything is stored: one that cannot be read now (another program
// keeps the files locked) fails the write before anything of it is done.
std::vector<FilePtr> linkMonths(Calendar& calendar, const std::vector<Long>& months, Long homeNumber,
                                DateTime& period) {
  std::vector<FilePtr> files;
  for (const Long k : linkMonthNumbers(months, homeNumber, period))
    if (const FilePtr file = calendar.GetFileByNumber(k, false)) files.push_back(file);
  return files;
}

// The months an appointment counts in, of those known here: its home month and those its
// period touches, and for an endless series the file of the endless series (number 0).
std::vector<Long> monthsOfRemoval(const std::vector<Long>& months, Long home, const DateTimePtr& dt) {
  const bool eternal = isEternalSeries(dt);
  std::vector<Long> numbers;
  for (const Long k : months)
    if (k != 0 ? (k == home || dt->OverLapsWith(monthPeriod(k))) : eternal) numbers.push_back(k);
  return numbers;
}

// A link to the record in each of those months.
void linkIntoMonths(const std::vector<FilePtr>& files, Long homeNumber, const Stored& stored, bool forNotifier) {
  for (const FilePtr& file : files) {
    if (forNotifier && hasLinkTo(*file, homeNumber, stored.id)) continue;
    file->setChanged(true);
    auto link = std::make_shared<AppointmentLink>();
    link->setDestinationFile(homeNumber);
    link->setDestinationID(stored.id);
    link->setOutsideFile(file->FileLong());
    link->setOutsideID(file->FreeID());
    if (file->LinksResolved()) link->setDestinationAppointment(stored.record);
    file->Appointments()->AddKeyed(link);
    if (forNotifier) file->NoteHeardAdd(link->OutsideID());
    else file->NoteOwnAdd(link->OutsideID());
  }
}

}  // namespace

void Calendar::WriteAppointment(AppointmentPtr appointment, bool forNotifier) {
  // An own write happens under the write order: the IDs handed out here are then free in
  // every instance, since everyone has handled every earlier write.
  std::optional<NotifierHub::Order> order;
  if (!forNotifier) order.emplace();
  const std::vector<Long> months = monthsToTouch(*this);
  const DateTimePtr dt = requireDateTime(appointment);
  // What the others cannot be told is not stored either.
  if (!forNotifier) NotifierHub::CheckAppointment(*appointment);
  const Long homeNumber = homeNumberOf(dt);
  std::vector<FilePtr> links;
  FilePtr home;
  try {
    links = linkMonths(*this, months, homeNumber, *dt);
    Long m = homeNumber % 100, y = homeNumber / 100;
    QString name;
    home = GetFile(m, y, name, false);
  } catch (const FolderBusy&) {
    if (forNotifier) throw;
    // Another program keeps the files: the months it goes into cannot be read now. The
    // appointment (perhaps just taken out of its old month by a move) is kept and stored
    // by the next save that gets the files; until then no save writes half of the move.
    if (std::find(m_PendingWrites.begin(), m_PendingWrites.end(), appointment) == m_PendingWrites.end())
      m_PendingWrites.push_back(appointment);
    traceCalendar(QStringLiteral("calendar keeps a write for later"), appointment->Title());
    return;
  }

  Stored stored;
  if (!home) {
    stored = {copyOf(*this, *appointment), appointment->ID()};
    // The sender holds the month, perhaps without a file yet: it counts as known here, so
    // a query looks at it (the sender writes it first) rather than passing it over.
    const QString key = QString::number(homeNumber);
    if (IsMonthNumber(homeNumber) && !m_AllFiles.Exists(key)) m_AllFiles.Add(homeNumber, key);
  } else {
    stored = forNotifier ? storeFromSender(*this, *home, appointment) : storeOwn(*home, appointment, homeNumber);
  }
  if (forNotifier) appointment = stored.record;
  linkIntoMonths(links, homeNumber, stored, forNotifier);
  if (forNotifier) return;
  auto& real = static_cast<AppointmentReal&>(*appointment);
  const quint64 told = real.LatestEdit();
  NotifierHub::GetHub().SendWrite(InstanceID, *appointment, m_Path);
  real.MarkTold(told);
  if (home) home->NoteOwnAddTold(real);
}

void Calendar::DeleteAppointment(const AppointmentPtr& appointment, bool forNotifier) {
  std::optional<NotifierHub::Order> order;
  if (!forNotifier) order.emplace();
  const DateTimePtr dt = requireDateTime(appointment);
  const Long id = appointment->ID(), home = appointment->File();
  if (forNotifier && !StandsHere(home, id, *appointment)) return;
  // Not stored yet (kept for the next save): nothing of it is in a month.
  if (!forNotifier && std::erase(m_PendingWrites, appointment) > 0) return;
  // Every month it counts in is had first: one that cannot be read now (another program
  // keeps the files locked) fails the removal before anything of it is done.
  std::vector<FilePtr> files;
  for (const Long k : monthsOfRemoval(monthsToTouch(*this), home, dt))
    if (const FilePtr file = GetFileByNumber(k, false)) files.push_back(file);
  for (const FilePtr& file : files) {
    std::vector<AppointmentPtr> doomed;
    for (const AppointmentPtr& entry : file->Appointments()->ConvertToCollection())
      if (entry->ID() == id && entry->File() == home) doomed.push_back(entry);
    for (const AppointmentPtr& entry : doomed) {
      if (platform::traceEnabled())
        traceCalendar(forNotifier ? QStringLiteral("calendar removes for another") : QStringLiteral("calendar removes"),
                      QStringLiteral("%1/%2 %3 (%4/%5)").arg(file->FileLong()).arg(entry->OutsideID()).arg(traceTitle(*entry)).arg(home).arg(id));
      file->Appointments()->RemoveByID(entry->OutsideID());
      // The number stays out of use until the month is written; only this process's own
      // removal hands it on, to the appointment it takes out (a move within the month).
      file->NoteFreed(entry->OutsideID());
      file->setChanged(true);
      const QString ofTitle = entry->AppointmentType() == 1 ? static_cast<AppointmentReal&>(*entry).WrittenTitle()
                                                            : appointment->Title();
      if (forNotifier) {
        file->NoteHeardRemoval(entry, ofTitle);
        continue;
      }
      file->setReservedID(entry->OutsideID());
      // A record is remembered as the others know it and under the title its file may still
      // hold; a link with the title of its appointment.
      file->NoteOwnRemoval(entry->AppointmentType() == 1 ? AsTold(*entry) : entry, ofTitle);
    }
  }
  if (!forNotifier) NotifierHub::GetHub().SendDelete(InstanceID, *AsTold(*appointment), m_Path);
}

namespace {

// The months a write of another instance's appointment reads (WriteAppointment): those of
// its period that are known here, then its home month.
std::vector<Long> monthsOfWrite(Calendar& calendar, Appointment& appointment) {
  const DateTimePtr dt = appointment.DateTime();
  if (!dt) return {};
  const Long homeNumber = homeNumberOf(dt);
  std::vector<Long> months = linkMonthNumbers(monthsToTouch(calendar), homeNumber, *dt);
  months.push_back(homeNumber);
  return months;
}

// An event of another instance on this calendar's data folder, once it started (as the
// handlers of the events take them).
bool heardFromOther(const Calendar& calendar, Long senderID, const QString& path) {
  return calendar.Initialised() && senderID != InstanceID && path == calendar.Path();
}

}  // namespace

void Calendar::Hub_ReadyForWrite(Long senderID, const AppointmentPtr& Appointment, const QString& Path) {
  if (!heardFromOther(*this, senderID, Path)) return;
  for (const Long k : monthsOfWrite(*this, *Appointment)) GetFileByNumber(k, false);
}

void Calendar::Hub_ReadyForDelete(Long senderID, const AppointmentPtr& Appointment, const QString& Path) {
  if (!heardFromOther(*this, senderID, Path) || !StandsHere(Appointment->File(), Appointment->ID(), *Appointment)) return;
  const DateTimePtr dt = Appointment->DateTime();
  if (!dt) return;
  for (const Long k : monthsOfRemoval(monthsToTouch(*this), Appointment->File(), dt)) GetFileByNumber(k, false);
}

void Calendar::Hub_ReadyForTask(Long senderID, const TaskPtr& Task, const QString& Path) {
  if (!heardFromOther(*this, senderID, Path)) return;
  if (!m_TaskList) LoadTasks();
  // A task added or changed points at this calendar's copy of its reminder (Task::CopyFrom).
  if (const AppointmentPtr reminder = Task->RemindAppointment(); reminder && IsMonthNumber(reminder->File()))
    GetFileByNumber(reminder->File(), true);
}

AppointmentPtr Calendar::AsTold(cycalendar::Appointment& appointment) {
  // The others know the appointment by the title they heard last: a title set here and not
  // told yet does not name it for them.
  const AppointmentRealPtr copy = NotifierHub::appointmentFrom(NotifierHub::fieldsOf(appointment));
  const auto* real = dynamic_cast<AppointmentReal*>(&appointment);
  if (real && !real->ToldTitle().isEmpty()) copy->setTitle(real->ToldTitle());
  if (real) copy->setKnown(real->Known(), real->KnownOnDisk());  // what a copy kept at the end compares with
  return copy;
}

bool Calendar::StandsHere(Long home, Long id, const cycalendar::Appointment& removed) {
  // A removal told again after its sender caught up may come when the number went to
  // another appointment since (the next one stored in that month takes a freed number):
  // that one stays. The appointment the removal is about has the title it was told with.
  const FilePtr file = GetFileByNumber(home, false, true);
  const AppointmentPtr here = file ? file->Appointments()->FindByID(id) : nullptr;
  if (!here || here->AppointmentType() != 1 || removed.Title().isEmpty() || here->Title() == removed.Title())
    return true;
  traceCalendar(QStringLiteral("calendar keeps another under a removed number"),
                QStringLiteral("%1/%2 %3, nicht %4").arg(home).arg(id).arg(here->Title(), removed.Title()));
  return false;
}

AppointmentPtr Calendar::Appointment(Date StartDateTime, Date EndDateTime, bool AllDay, bool SaveNow) {
  auto appointment = std::make_shared<AppointmentReal>();
  auto dt = std::make_shared<DateTimeNormal>();
  appointment->setDateTime(dt);
  appointment->setParentCalendar(shared_from_this());
  if (StartDateTime != 0) dt->setStartDateTime(StartDateTime);
  if (EndDateTime != 0) dt->setEndDateTime(AllDay ? EndDateTime + 1 : EndDateTime);
  if (EndDateTime == 0 && StartDateTime != 0) dt->setEndDateTime(StartDateTime);
  appointment->setAllDay(AllDay);
  if (SaveNow && StartDateTime != 0) appointment->AfterDateTimeChange();
  return appointment;
}

AppointmentPtr Calendar::GetAppointment(Long File, Long ID) {
  if (!IsMonthNumber(File)) return nullptr;  // a damaged link or reminder line
  try {
    const FilePtr file = GetFileByNumber(File, false);
    return file ? file->Appointments()->FindByID(ID) : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
}

void Calendar::Release() {
  // What cannot be written now is kept below, and told there once. A program that goes on
  // after (a session's save released it) tells its saves again as it did before.
  const QScopedValueRollback<bool> releasing(m_Ending, true);
  const EndingWait ending(HoldsOwnUnsaved());  // a wait now is the wait to keep the changes
  Save();
  bool written = false;
  try {
    written = SaveSpecialRemindTimes();
  } catch (const std::exception&) {
    written = false;  // the others could not be told: told as a failure below
  }
  // What is left unwritten of this process's own is kept for the next start (the others
  // write their changes themselves), the postponed reminders the file did not take with it.
  if (!KeepUnwrittenAtEnd(written)) TellSpecialRemindTimesNotSaved();
}

bool Calendar::HoldsOwnUnsaved() const {
  if (!m_PendingWrites.empty() || !m_OwnTaskRemovals.empty()) return true;
  for (const FilePtr& file : m_LoadedFiles)
    if (file->WantsSave() && !file->LoadFailed() && file->HoldsOwnChanges()) return true;
  if (m_TaskList && TasksWantSave())
    for (const TaskPtr& t : *m_TaskList)
      if (OwnTask(*t)) return true;
  return false;
}

void Calendar::TellSpecialRemindTimesNotSaved() const {
  platform::messageBox(QStringLiteral("Die Datei der verschobenen Erinnerungen \"%1/SpRmdTim.ini\" konnte nicht "
                                      "gespeichert werden. Es besteht die Gefahr, dass Daten verloren gehen.")
                           .arg(m_Path),
                       kMessageTitle, platform::MbOk, platform::MbCritical);
}

}  // namespace cycalendar
