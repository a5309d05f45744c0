// Taking in the copies kept at the end (KeptCopy.h), change by change. A change is taken
// whole or not at all: each of its entries must still be in the files exactly as the
// program that kept it last knew it (a new one must not be there yet). A change that is in
// already counts as taken; one whose entry another program changed or removed since is
// not taken, and the user is told, so that the later change stays. The copies go in the
// order they were made; a change that waits for an earlier one of another copy (the
// second program heard of the first one's change and changed it further) is tried again
// after the others.
#include "calendar_server/FolderLock.h"
#include "calendar_server/KeptCopy.h"
#include "calendar_server/NotifierHub.h"
#include "calendar_server/TaskReminder.h"
#include "calendar_server/modCalendar.h"
#include "cycalendar/AppointmentLink.h"
#include "cycalendar/AppointmentReal.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/File.h"
#include "cycalendar/SpecialRemindTime.h"
#include "cycalendar/Task.h"
#include "platform/Clock.h"
#include "platform/DateTexts.h"
#include "platform/MessageBox.h"

#include <QFileInfo>

#include <cmath>

namespace cycalendar {

struct Calendar::KeptVerdict {
  enum State { Take, Taken, Refused } state = Taken;
  QString why;
};

namespace {

// What the files hold of one entry of a change.
enum class Found { Take, Taken, Gone, Changed, Removed };

Long homeMonthOf(const hub::AppointmentFields& f) {
  if (f.dateTimeType == 2 && f.eternal) return 0;
  const AppointmentRealPtr a = NotifierHub::appointmentFrom(f);
  return MonthNumberOf(MomentPlus(a->DateTime()->GetLastDate(), -0.00001));
}

AppointmentPtr entryAt(File& month, Long id) {
  const AppointmentPtr e = month.Appointments()->FindByID(id);
  return e && e->AppointmentType() == 1 ? e : nullptr;
}

// The stored appointment with these fields: under its number, else anywhere in the month.
AppointmentPtr findLike(File& month, const hub::AppointmentFields& f) {
  if (const AppointmentPtr at = entryAt(month, f.id))
    if (keptcopy::sameFields(keptcopy::fieldsOf(static_cast<AppointmentReal&>(*at)), f)) return at;
  for (const AppointmentPtr& e : month.Appointments()->ConvertToCollection())
    if (e->AppointmentType() == 1 && keptcopy::sameFields(keptcopy::fieldsOf(static_cast<AppointmentReal&>(*e)), f))
      return e;
  return nullptr;
}

// The same appointment under its number, changed: its title or its start is still the one
// it was known with or the one it was kept with.
bool changedAt(File* month, const hub::AppointmentFields& base, const std::optional<hub::AppointmentFields>& kept) {
  const AppointmentPtr at = month ? entryAt(*month, base.id) : nullptr;
  if (!at) return false;
  const Date start = at->DateTime()->StartDateTime();
  return at->Title() == base.title || start == base.start ||
         (kept && (at->Title() == kept->title || start == kept->start));
}

// Whether every field the change set holds its new value in the entry: the change is in,
// and whatever else another program changed since stays.
bool holdsTheChange(File* month, const hub::AppointmentFields& base, const hub::AppointmentFields& kept) {
  const AppointmentPtr at = month ? entryAt(*month, base.id) : nullptr;
  if (!at) return false;
  const hub::AppointmentFields now = keptcopy::fieldsOf(static_cast<AppointmentReal&>(*at));
  const auto part = [&](auto field) { return base.*field == kept.*field || now.*field == kept.*field; };
  const bool period = (base.start == kept.start && base.end == kept.end && base.dateTimeType == kept.dateTimeType) ||
                      (now.start == kept.start && now.end == kept.end && now.dateTimeType == kept.dateTimeType);
  return period && part(&hub::AppointmentFields::title) && part(&hub::AppointmentFields::notes) &&
         part(&hub::AppointmentFields::category) && part(&hub::AppointmentFields::project) &&
         part(&hub::AppointmentFields::allDay) && part(&hub::AppointmentFields::remind) &&
         part(&hub::AppointmentFields::remindAt) && part(&hub::AppointmentFields::flags) &&
         part(&hub::AppointmentFields::tagData) && part(&hub::AppointmentFields::tagNames);
}

// Whether the file was written since the copy was made. The others had heard of what the
// ending program added (it was told as it was made): one of them that wrote the file since
// would have written it too, so a new entry missing there was removed by it.
bool writtenSince(const QString& path, qint64 madeAt) {
  const QFileInfo file(path);
  return madeAt > 0 && file.exists() && file.lastModified().toMSecsSinceEpoch() > madeAt;
}

// The entry a change was made on: as the program last knew it, or as its month file still
// held it then.
AppointmentPtr findBase(Calendar& calendar, const keptcopy::Item& item) {
  for (const auto* f : {&item.apmBase, &item.apmOnDisk}) {
    if (!*f || !IsMonthNumber((*f)->file)) continue;
    if (const FilePtr month = calendar.GetFileByNumber((*f)->file, false))
      if (const AppointmentPtr e = findLike(*month, **f)) return e;
  }
  return nullptr;
}

TaskPtr findTask(TaskCollection& tasks, const hub::TaskFields& f) {
  TaskPtr like;
  for (const TaskPtr& t : tasks) {
    if (!keptcopy::sameFields(NotifierHub::fieldsOf(*t), f)) continue;
    if (t->ID() == f.id) return t;
    if (!like) like = t;
  }
  return like;
}

// The task a change was made on: as the program last knew it, or as the task file still
// held it then.
TaskPtr findTaskBase(TaskCollection& tasks, const keptcopy::Item& item) {
  if (const TaskPtr t = findTask(tasks, *item.taskBase)) return t;
  return item.taskOnDisk ? findTask(tasks, *item.taskOnDisk) : nullptr;
}

TaskPtr taskByID(TaskCollection& tasks, Long id) {
  for (const TaskPtr& t : tasks)
    if (t->ID() == id) return t;
  return nullptr;
}

void setTaskFields(Task& t, const hub::TaskFields& f) {
  t.setTitle(f.title);
  t.setNotes(f.notes);
  t.setProject(f.project);
  if (const DateTimeNormalPtr dt = t.DateTime()) {
    dt->setStartDateTime(f.start);
    dt->setEndDateTime(f.end);
  }
}

// The stored appointment takes the kept fields, moved to its new place if need be.
void setAppointmentFields(AppointmentReal& a, const hub::AppointmentFields& f) {
  const AppointmentRealPtr kept = NotifierHub::appointmentFrom(f);
  a.BeforeDateTimeChange();
  a.setTitle(f.title);
  a.setNotes(f.notes);
  a.setCategory(f.category);
  a.setProject(f.project);
  a.setAllDay(f.allDay);
  a.setRemind(f.remind);
  a.setRemindAt(f.remindAt);
  a.setFlags(f.flags);
  while (a.TagsCount() > 0) a.RemoveTag(1);
  for (qsizetype i = 0; i < f.tagNames.size(); ++i) a.AddTag(f.tagNames[i], f.tagTypes.value(i), f.tagData.value(i));
  a.setDateTime(kept->DateTime());
  a.AfterDateTimeChange();
}

// The kept fields with the reminder's tag naming the task's number here.
hub::AppointmentFields forTask(hub::AppointmentFields f, const QHash<Long, TaskPtr>& tasks, Long& task) {
  task = 0;
  for (qsizetype i = 0; i < f.tagNames.size(); ++i) {
    if (f.tagNames[i] != kTaskReminderTagName || f.tagTypes.value(i) != kTaskReminderTagType) continue;
    task = f.tagData.value(i).toInt();
    if (tasks.contains(task) && i < f.tagData.size()) f.tagData[i] = QString::number(tasks.value(task)->ID());
  }
  return f;
}

// The entry a postponed reminder is of: the stored appointment, or its occurrence that
// starts at `start` (within a second); none when the series has no such occurrence now.
AppointmentPtr reminderEntry(const AppointmentPtr& stored, const keptcopy::Reminder& r) {
  const DateTimePtr rule = stored->DateTime();
  if (!r.hasOccurrence || !rule || rule->DateTimeType() != 2) return stored;
  const double second = 1 / 86400.0;
  PeriodCollection occurrences;
  if (!rule->OverLapsWith(DateTimeNormal(MomentPlus(r.occurrence, -second), MomentPlus(r.occurrence, second)),
                          &occurrences, true))
    return nullptr;
  for (const DateTimeNormalPtr& o : occurrences) {
    if (std::fabs(platform::OleMoment(o->StartDateTime()) - platform::OleMoment(r.occurrence)) >= second) continue;
    auto occurrence = std::make_shared<AppointmentLink>();
    occurrence->setDestinationAppointment(stored);
    occurrence->setOwnPeriod(o);
    return occurrence;
  }
  return nullptr;
}

bool sameMoment(const std::optional<double>& a, const std::optional<double>& b) {
  return a.has_value() == b.has_value() && (!a || std::fabs(*a - *b) < 1e-9);
}

// The copies read whole go once what was taken of them is written (taken names them); the
// others stay, set aside under a name no start takes in again, and are named to the user.
QStringList SettleCopies(const QString& dataPath, const std::vector<keptcopy::Copy>& copies,
                         const std::vector<bool>& keep, QStringList& taken) {
  QStringList parts;
  for (size_t c = 0; c < copies.size(); ++c) {
    const keptcopy::Copy& copy = copies[c];
    if (copy.complete) {
      if (!keep[c]) taken << copy.name;
      continue;
    }
    const QString aside = keptcopy::setAside(dataPath, copy.name);
    const auto changes = [](int n) { return n == 1 ? QStringLiteral("1 Änderung") : QStringLiteral("%1 Änderungen").arg(n); };
    QString rest;
    if (copy.announced > int(copy.changes.size()))
      rest = QStringLiteral("%1 von %2").arg(copy.announced - int(copy.changes.size())).arg(changes(copy.announced));
    else if (copy.damaged > 0)
      rest = QStringLiteral("%1 und, was nach der letzten lesbaren Stelle steht").arg(changes(copy.damaged));
    else
      rest = QStringLiteral("was nach der beschädigten Stelle steht");
    const QString read = copy.changes.empty()
                             ? QStringLiteral("Es ließ sich nichts daraus lesen")
                             : QStringLiteral("Was sich lesen ließ, ist übernommen (%1)").arg(changes(int(copy.changes.size())));
    parts << QStringLiteral("Die aufbewahrte Datei \"%1\" ist unvollständig oder beschädigt. %2; nicht lesen ließ sich: %3. "
                            "Die Datei bleibt als \"%4\" erhalten.")
                 .arg(keptcopy::folderOf(dataPath) + u'/' + copy.name, read, rest,
                      keptcopy::folderOf(dataPath) + u'/' + aside);
  }
  return parts;
}

}  // namespace

Calendar::KeptVerdict Calendar::JudgeKept(const keptcopy::Change& change, qint64 madeAt) {
  if (!m_TaskList && change.isTask()) LoadTasks();  // FolderBusy: tried again later
  bool take = false, gone = false;
  for (const keptcopy::Item& item : change.items) {
    Found found = Found::Take;
    if (item.isTask()) {
      TaskCollection& tasks = *m_TaskList;
      if (item.taskBase) {
        const bool there = taskByID(tasks, item.taskBase->id) != nullptr;
        if (findTaskBase(tasks, item)) found = Found::Take;
        else if (item.taskKept) found = findTask(tasks, *item.taskKept) ? Found::Taken : there ? Found::Changed : Found::Removed;
        else found = there ? Found::Changed : Found::Gone;
      } else {
        found = findTask(tasks, *item.taskKept)           ? Found::Taken
                : writtenSince(m_TaskFilePath, madeAt) ? Found::Removed
                                                       : Found::Take;
      }
    } else if (item.apmBase) {
      const hub::AppointmentFields& base = *item.apmBase;
      const FilePtr month = IsMonthNumber(base.file) ? GetFileByNumber(base.file, false) : nullptr;
      if (findBase(*this, item)) {
        found = Found::Take;
      } else if (item.apmKept) {
        const FilePtr home = GetFileByNumber(homeMonthOf(*item.apmKept), false);
        found = home && findLike(*home, *item.apmKept)   ? Found::Taken
                : holdsTheChange(month.get(), base, *item.apmKept) ? Found::Taken
                : changedAt(month.get(), base, item.apmKept) ? Found::Changed
                                                             : Found::Removed;
      } else {
        found = changedAt(month.get(), base, item.apmKept) ? Found::Changed : Found::Gone;
      }
    } else {
      const FilePtr home = GetFileByNumber(homeMonthOf(*item.apmKept), false);
      found = home && findLike(*home, *item.apmKept)  ? Found::Taken
              : home && writtenSince(home->FilePath(), madeAt) ? Found::Removed
                                                              : Found::Take;
    }
    switch (found) {
      case Found::Take: take = true; break;
      case Found::Taken: break;
      case Found::Gone: gone = true; break;
      case Found::Changed: return {KeptVerdict::Refused, QStringLiteral("inzwischen von einem anderen Programm geändert")};
      case Found::Removed: return {KeptVerdict::Refused, QStringLiteral("inzwischen von einem anderen Programm gelöscht")};
    }
  }
  // Part of the change is gone already, part not: another program did something else.
  if (take && gone)
    return {KeptVerdict::Refused, QStringLiteral("inzwischen von einem anderen Programm geändert oder gelöscht")};
  return {take ? KeptVerdict::Take : KeptVerdict::Taken, QString()};
}

void Calendar::TakeKept(const keptcopy::Change& change, qint64 madeAt) {
  const CalendarPtr self = shared_from_this();
  QHash<Long, TaskPtr> tasks;  // by the kept number: the task here
  for (const keptcopy::Item& item : change.items)
    if (item.isTask() && !item.taskKept)
      if (const TaskPtr t = findTaskBase(*m_TaskList, item)) t->Remove();  // its reminder goes with it
  for (const keptcopy::Item& item : change.items) {
    if (!item.taskKept) continue;
    TaskPtr t;
    if (item.taskBase) {
      t = findTaskBase(*m_TaskList, item);
      if (!t) continue;
      setTaskFields(*t, *item.taskKept);
    } else {
      t = Task(false);
      setTaskFields(*t, *item.taskKept);
      t->NotifyChange();  // a new number
    }
    tasks.insert(item.taskKept->id, t);
  }
  for (const keptcopy::Item& item : change.items) {
    if (item.isTask()) continue;
    keptcopy::Change one;
    one.items.push_back(item);
    if (JudgeKept(one, madeAt).state != KeptVerdict::Take) continue;  // in already (a task's reminder)
    AppointmentPtr entry;
    if (item.apmBase) {
      entry = findBase(*this, item);
      if (!item.apmKept) {
        entry->Remove();
        continue;
      }
    }
    Long task = 0;
    const hub::AppointmentFields kept = forTask(*item.apmKept, tasks, task);
    if (entry) {
      setAppointmentFields(static_cast<AppointmentReal&>(*entry), kept);
    } else {
      const AppointmentRealPtr fresh = NotifierHub::appointmentFrom(kept);
      fresh->setID(0);
      fresh->setFile(0);
      fresh->setColorCache(-2);
      fresh->setParentCalendar(self);
      fresh->AfterDateTimeChange();
      entry = fresh;
    }
    if (task != 0 && tasks.contains(task)) tasks.value(task)->setRemindAppointment(entry);
  }
  for (const TaskPtr& t : tasks) t->NotifyChange();
}

QString Calendar::TakeKeptReminder(const keptcopy::Reminder& r) {
  const FilePtr home = GetFileByNumber(homeMonthOf(r.appointment), false);
  const AppointmentPtr stored = home ? findLike(*home, r.appointment) : nullptr;
  const AppointmentPtr entry = stored ? reminderEntry(stored, r) : nullptr;
  if (!entry) return QStringLiteral("der Termin wurde inzwischen von einem anderen Programm geändert oder gelöscht");
  // What the reminders' file holds for it now.
  std::optional<double> now;
  std::vector<int> at;
  for (int i = 1; i <= m_SpecialRemindTimes.Count(); ++i) {
    const SpecialRemindTimePtr s = m_SpecialRemindTimes.Item(i);
    const AppointmentPtr of = s ? s->Appointment() : nullptr;
    if (!of || of->getAppointment() != stored || (of->AppointmentType() == 3) != (entry->AppointmentType() == 3)) continue;
    if (entry->AppointmentType() == 3 &&
        std::fabs(of->DateTime()->StartDateTime() - entry->DateTime()->StartDateTime()) >= 1 / 86400.0)
      continue;
    at.push_back(i);
    now = s->RemindAt();
  }
  if (sameMoment(now, r.kept)) return QString();  // in already
  if (!sameMoment(now, r.base)) return QStringLiteral("inzwischen von einem anderen Programm geändert");
  for (auto i = at.rbegin(); i != at.rend(); ++i) m_SpecialRemindTimes.Remove(*i);
  if (r.kept) {
    auto s = std::make_shared<SpecialRemindTime>();
    s->setRemindAt(*r.kept);
    s->setAppointment(entry);
    m_SpecialRemindTimes.Add(s);
  }
  m_RemindersTaken = true;
  return QString();
}

QString Calendar::KeptLine(const keptcopy::Change& change, const QString& why) const {
  const keptcopy::Item& item = change.items.front();
  if (item.reminder) {
    const keptcopy::Reminder& r = *item.reminder;
    return QStringLiteral("- Verschobene Erinnerung an \"%1\" (%2): %3")
        .arg(r.appointment.title,
             r.kept ? QStringLiteral("auf %1").arg(platform::ShortDateTime(*r.kept)) : QStringLiteral("aufgehoben"), why);
  }
  if (item.isTask()) {
    const hub::TaskFields& t = item.taskKept ? *item.taskKept : *item.taskBase;
    const QString what = !item.taskKept ? QStringLiteral("erledigt oder gelöscht")
                         : item.taskBase ? QStringLiteral("geändert")
                                         : QStringLiteral("neu");
    return QStringLiteral("- Aufgabe \"%1\" (%2): %3").arg(t.title, what, why);
  }
  const hub::AppointmentFields& a = item.apmKept ? *item.apmKept : *item.apmBase;
  const QString what = !item.apmKept ? QStringLiteral("gelöscht")
                       : item.apmBase ? QStringLiteral("geändert")
                                      : QStringLiteral("neu");
  return QStringLiteral("- Termin \"%1\" am %2 (%3): %4").arg(a.title, platform::ShortDateTime(a.start), what, why);
}

void Calendar::TakeRecoveryCopies() {
  m_RecoveryChecked = true;
  keptcopy::Trouble trouble;
  std::vector<keptcopy::Copy> copies = keptcopy::readAll(m_Path, trouble);
  // Taken in by this program already (its changes wait for a save).
  std::erase_if(copies, [&](const keptcopy::Copy& c) { return m_RecoveryTaken.contains(c.name); });
  struct Pending {
    size_t copy, change;
    QString why;
  };
  std::vector<Pending> pending;
  for (size_t c = 0; c < copies.size(); ++c)
    for (size_t i = 0; i < copies[c].changes.size(); ++i) pending.push_back({c, i, QString()});
  std::vector<bool> keep(copies.size(), false);  // a change failed: the copy stays
  int appointments = 0, tasks = 0, reminders = 0;
  try {
    // In the order the copies were made; what waits for another's change is tried again.
    for (bool progress = true; progress && !pending.empty();) {
      progress = false;
      for (auto it = pending.begin(); it != pending.end();) {
        const keptcopy::Change& change = copies[it->copy].changes[it->change];
        KeptVerdict verdict;
        try {
          if (change.isReminder()) {
            // Judged and taken at once; one whose appointment is not in yet waits for it.
            const QString why = TakeKeptReminder(*change.items.front().reminder);
            verdict = {why.isEmpty() ? KeptVerdict::Taken : KeptVerdict::Refused, why};
          } else {
            verdict = JudgeKept(change, copies[it->copy].madeAt);
            if (verdict.state == KeptVerdict::Take) TakeKept(change, copies[it->copy].madeAt);
          }
        } catch (const FolderBusy&) {
          throw;
        } catch (const std::exception& e) {
          verdict = {KeptVerdict::Refused, QStringLiteral("konnte nicht übernommen werden (%1)").arg(QString::fromUtf8(e.what()))};
          keep[it->copy] = true;
        }
        if (verdict.state == KeptVerdict::Refused) {
          it->why = verdict.why;
          ++it;
          continue;
        }
        ++(change.isReminder() ? reminders : change.isTask() ? tasks : appointments);
        it = pending.erase(it);
        progress = true;
      }
    }
  } catch (const FolderBusy&) {
    m_RecoveryChecked = false;  // tried again by the next save; what was taken is found in then
    return;
  }

  QStringList parts, refused;
  for (const Pending& p : pending) refused << KeptLine(copies[p.copy].changes[p.change], p.why);
  if (!copies.empty() && (appointments + tasks + reminders > 0 || !refused.isEmpty()))
    parts << QStringLiteral("Beim letzten Beenden konnten Änderungen am Kalender nicht gespeichert werden, weil ein "
                            "anderes Programm den Kalender belegt hielt.") +
                 (appointments + tasks + reminders > 0
                      ? QStringLiteral(" Sie waren aufbewahrt und sind jetzt übernommen (%1).")
                            .arg(keptcopy::countText(appointments, tasks, reminders))
                      : QString());
  if (!refused.isEmpty())
    parts << QStringLiteral("Nicht übernommen wurde, was ein anderes Programm inzwischen geändert oder gelöscht hat; "
                            "dessen Änderung bleibt:\r\n") +
                 refused.join(QStringLiteral("\r\n"));
  parts << SettleCopies(m_Path, copies, keep, m_RecoveryTaken);
  for (const QString& path : trouble.foreign) {
    if (m_ForeignTold.contains(path)) continue;
    m_ForeignTold.insert(path);
    parts << QStringLiteral("\"%1\" ist keine aufbewahrte Kopie des Kalenders (ein Verweis auf einen anderen Ort oder "
                            "eine zu große Datei); sie bleibt unangetastet.")
                 .arg(path);
  }
  if (!trouble.busy.isEmpty()) m_RecoveryChecked = false;  // another program is writing one now
  if (parts.isEmpty()) return;
  const bool notice = refused.isEmpty() && parts.size() == 1 && appointments + tasks + reminders > 0;
  platform::messageBox(parts.join(QStringLiteral("\r\n\r\n")), kMessageTitle, platform::MbOk,
                       notice ? platform::MbInformation : platform::MbExclamation);
}

}  // namespace cycalendar
