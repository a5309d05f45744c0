// What the program could not write when it ended (another program kept the data folder's
// files past the wait) is not dropped: its own changes go into the data folder, under
// ".nicht-gespeichert/<process>-<time>/": for each month the appointments changed or added
// here ("<month>.termine", as a month file), the open tasks added or changed here
// ("aufgaben", as a task file) and a list ("liste", written last) naming them and the
// appointments removed here. The next start takes them over as changes of its own, as a catch-up keeps its own
// changes on top of the files: an appointment changed here replaces the one the file holds
// while that is still as this program last knew it, a new one is added, a removed one goes
// while the file holds it as it was. What was taken is told, and the copy goes once it is
// written.
#include "calendar_server/FolderLock.h"
#include "calendar_server/TaskFile.h"
#include "calendar_server/modCalendar.h"
#include "cycalendar/AppointmentReal.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTime.h"
#include "cycalendar/DateTimeSerial.h"
#include "cycalendar/File.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/Task.h"
#include "platform/AtomicFile.h"
#include "platform/MessageBox.h"

#include <QDateTime>
#include <QDir>
#include <QMap>
#include <QUrl>

#include <unistd.h>

#include <algorithm>

namespace cycalendar {
namespace {

QString recoveryRoot(const QString& path) { return path + QStringLiteral("/.nicht-gespeichert"); }

QString encoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }
QString decoded(const QString& text) { return QUrl::fromPercentEncoding(text.toLatin1()); }

// The month an appointment's record lives in (0: a series without end).
Long homeOf(const AppointmentPtr& a) {
  const DateTimePtr dt = a->DateTime();
  if (!dt) return -1;
  if (dt->DateTimeType() == 2) {
    const auto serial = std::dynamic_pointer_cast<DateTimeSerial>(dt);
    if (serial && serial->Eternal()) return 0;
  }
  return MonthNumberOf(MomentPlus(dt->GetLastDate(), -0.00001));
}

// Whether the month already holds an appointment like this one (taken over before).
bool holdsLike(File& month, Appointment& a) {
  for (const AppointmentPtr& e : month.Appointments()->ConvertToCollection()) {
    if (e->AppointmentType() != 1 || e->Title() != a.Title() || e->Notes() != a.Notes()) continue;
    const DateTimePtr p = e->DateTime(), q = a.DateTime();
    if (p && q && p->StartDateTime() == q->StartDateTime() && p->EndDateTime() == q->EndDateTime()) return true;
  }
  return false;
}

}  // namespace

bool Calendar::WriteRecoveryCopy(QString& folder) {
  QMap<Long, std::vector<AppointmentPtr>> byMonth;
  QStringList lines;
  const auto keep = [&](const QString& kind, const AppointmentPtr& a, const QString& title) {
    const Long month = homeOf(a);
    if (month < 0) return;
    std::vector<AppointmentPtr>& list = byMonth[month];
    list.push_back(a);
    lines << QStringLiteral("%1\t%2\t%3\t%4\t%5").arg(kind).arg(month).arg(list.size()).arg(a->ID()).arg(encoded(title));
  };
  for (const FilePtr& file : m_LoadedFiles) {
    if (file->LoadFailed()) continue;
    for (const AppointmentPtr& entry : file->Appointments()->ConvertToCollection()) {
      if (entry->AppointmentType() != 1 || !file->HoldsOwnChange(*entry)) continue;
      if (file->IsOwnAdd(entry->OutsideID())) keep(QStringLiteral("neu"), entry, QString());
      else keep(QStringLiteral("geaendert"), entry, static_cast<AppointmentReal&>(*entry).WrittenTitle());
    }
    const auto& removed = file->OwnRemovals();
    const auto& titles = file->OwnRemovalTitles();
    for (size_t i = 0; i < removed.size(); ++i) {
      const AppointmentPtr& r = removed[i];
      if (r->AppointmentType() != 1 || r->File() != file->FileLong()) continue;  // links go with it
      lines << QStringLiteral("entfernt\t%1\t0\t%2\t%3\t%4")
                   .arg(file->FileLong())
                   .arg(r->ID())
                   .arg(encoded(r->Title()), encoded(i < titles.size() ? titles[i] : QString()));
    }
  }
  for (const AppointmentPtr& a : m_PendingWrites) keep(QStringLiteral("neu"), a, QString());
  // Open tasks added or changed here: a task file of them.
  std::vector<taskfile::Record> tasks;
  if (m_TaskList) {
    for (const TaskPtr& t : *m_TaskList) {
      if (!OwnTask(*t)) continue;
      taskfile::Record r;
      r.id = qint32(tasks.size() + 1);
      r.title = t->Title();
      r.notes = t->Notes();
      r.project = t->Project();
      if (const DateTimeNormalPtr dt = t->DateTime()) {
        r.start = dt->StartDateTime();
        r.plannedEnd = dt->EndDateTime();
      }
      lines << QStringLiteral("aufgabe\t0\t%1\t%2\t").arg(r.id).arg(m_OwnTaskAdds.contains(t->ID()) ? 0 : t->ID());
      tasks.push_back(std::move(r));
    }
  }
  if (lines.isEmpty()) return true;

  folder = recoveryRoot(m_Path) + QStringLiteral("/%1-%2").arg(qint64(::getpid())).arg(QDateTime::currentMSecsSinceEpoch());
  if (!QDir().mkpath(folder)) return false;
  const CalendarPtr self = shared_from_this();
  for (auto it = byMonth.cbegin(); it != byMonth.cend(); ++it) {
    File month;
    month.setFileLong(it.key());
    month.setParentCalendar(self);
    Long number = 0;
    for (const AppointmentPtr& a : it.value()) {
      auto copy = std::make_shared<AppointmentReal>();
      copy->setParentCalendar(self);
      copy->CopyFrom(*a);
      copy->setID(++number);
      copy->setFile(it.key());
      month.Appointments()->AddKeyed(copy);
    }
    if (!platform::writeFileAtomic(folder + QStringLiteral("/%1.termine").arg(it.key()), month.toBytes())) return false;
  }
  if (!tasks.empty() && !platform::writeFileAtomic(folder + QStringLiteral("/aufgaben"), taskfile::encode(tasks)))
    return false;
  return platform::writeFileAtomic(folder + QStringLiteral("/liste"), lines.join(u'\n').toUtf8() + '\n');
}

void Calendar::TakeRecoveryCopies() {
  m_RecoveryChecked = true;
  const QDir root(recoveryRoot(m_Path));
  if (!root.exists()) return;
  int taken = 0;
  for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const QString folder = root.filePath(name);
    QByteArray list;
    if (!platform::readFile(folder + QStringLiteral("/liste"), list)) continue;  // cut off while written
    try {
      taken += TakeRecoveryCopy(folder, QString::fromUtf8(list).split(u'\n', Qt::SkipEmptyParts));
      m_RecoveryTaken << folder;
    } catch (const FolderBusy&) {
      m_RecoveryChecked = false;  // tried again by the next save
      break;
    } catch (const std::exception& e) {
      // The copy stays for the next start (the files could not be read now).
      traceCalendar(QStringLiteral("calendar could not take a copy kept at the end"), QString::fromUtf8(e.what()));
    }
  }
  if (taken > 0)
    platform::messageBox(
        QStringLiteral("Beim letzten Beenden konnten Änderungen am Kalender nicht gespeichert werden, weil ein anderes "
                       "Programm den Kalender belegt hielt. Sie waren in \"%1\" aufbewahrt und sind jetzt wieder "
                       "übernommen (%2 Termine und Aufgaben).")
            .arg(root.path())
            .arg(taken),
        kMessageTitle, platform::MbOk, platform::MbInformation);
}

int Calendar::TakeRecoveryCopy(const QString& folder, const QStringList& lines) {
  const CalendarPtr self = shared_from_this();
  QMap<Long, std::shared_ptr<File>> copies;
  const auto copyOf = [&](Long month, Long number) -> AppointmentPtr {
    if (!copies.contains(month)) {
      auto file = std::make_shared<File>();
      file->setFileLong(month);
      file->setParentCalendar(self);
      QByteArray bytes;
      if (platform::readFile(folder + QStringLiteral("/%1.termine").arg(month), bytes)) file->fromBytes(bytes);
      copies.insert(month, file);
    }
    return copies.value(month)->Appointments()->FindByID(number);
  };
  std::vector<taskfile::Record> tasks;
  {
    QByteArray bytes;
    if (platform::readFile(folder + QStringLiteral("/aufgaben"), bytes)) taskfile::decode(bytes, tasks);
  }
  int taken = 0;
  for (const QString& line : lines) {
    const QStringList f = line.split(u'\t');
    if (f.size() < 5) continue;
    const QString kind = f[0];
    const Long month = f[1].toInt(), number = f[2].toInt(), id = f[3].toInt();
    if (kind == QLatin1String("aufgabe")) {
      taken += TakeRecoveredTask(tasks, number, id) ? 1 : 0;
      continue;
    }
    if (!IsMonthNumber(month)) continue;
    const FilePtr here = GetFileByNumber(month, false);
    const AppointmentPtr present = here ? here->Appointments()->FindByID(id) : nullptr;
    const bool asKnown = present && present->AppointmentType() == 1 &&
                         (present->Title() == decoded(f[4]) || (f.size() > 5 && present->Title() == decoded(f[5])));
    if (kind == QLatin1String("entfernt")) {
      if (asKnown) present->Remove();
      continue;
    }
    const AppointmentPtr kept = copyOf(month, number);
    if (!kept || kept->AppointmentType() != 1) continue;
    if (here && holdsLike(*here, *kept)) continue;  // taken before
    if (kind == QLatin1String("geaendert") && asKnown) present->Remove();
    auto appointment = std::make_shared<AppointmentReal>();
    appointment->setParentCalendar(self);
    appointment->CopyFrom(*kept);
    appointment->setID(0);
    appointment->setFile(0);
    WriteAppointment(appointment, false);
    ++taken;
  }
  return taken;
}

bool Calendar::TakeRecoveredTask(const std::vector<taskfile::Record>& tasks, Long number, Long id) {
  const auto r = std::find_if(tasks.begin(), tasks.end(), [&](const taskfile::Record& t) { return t.id == number; });
  if (r == tasks.end()) return false;
  TaskPtr task;
  for (const TaskPtr& t : IncompleteTasks()) {
    if (id != 0 && t->ID() == id) task = t;
    // Taken before (the same open task is there already).
    if (t->Title() == r->title && t->Notes() == r->notes && t->DateTime() &&
        t->DateTime()->EndDateTime() == r->plannedEnd)
      return false;
  }
  if (!task) task = Task(false);
  task->setTitle(r->title);
  task->setNotes(r->notes);
  task->setProject(r->project);
  if (const DateTimeNormalPtr dt = task->DateTime()) {
    dt->setStartDateTime(r->start);
    dt->setEndDateTime(r->plannedEnd);
  }
  task->NotifyChange();
  return true;
}

void Calendar::DropTakenRecoveryCopies() {
  for (const QString& folder : m_RecoveryTaken) QDir(folder).removeRecursively();
  m_RecoveryTaken.clear();
  QDir().rmdir(recoveryRoot(m_Path));  // when empty
}

}  // namespace cycalendar
