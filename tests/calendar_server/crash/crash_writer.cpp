// A calendar writer for the crash tests: it opens the calendar on a data folder, makes
// changes, and after each one saves. Before each save it prints "PENDING <snapshot>",
// what the files must hold once the save is done; after Save() returned it prints "ACK".
// The first line "START <snapshot>" is what the files held when it began. Whoever kills
// it then knows that the files must hold the last acknowledged snapshot or the pending one.
//
//   crash_writer <folder> script            a fixed run of saves that span two files
//   crash_writer <folder> random <seed> <n> n random changes (0: until killed)
//   crash_writer <folder> check             only loads the folder (the START line)
//   crash_writer <folder> shared <prefix> <seed>
//                                           random changes until killed, beside other
//                                           writers: only of entries whose titles start with
//                                           prefix, and its snapshots hold only those (in the
//                                           form of ownSnapshot). Before each change it prints
//                                           "CHANGE <titles>", the entries it is about to touch;
//                                           a save that told a failure prints "FAILED", not "ACK";
//                                           a change the calendar took back in memory right
//                                           after it was made prints "REVERTED <title>".
//   crash_writer <folder> dump              loads the folder: "ALL <ownSnapshot of everything>"
#include "CalendarSnapshot.h"
#include "calendar_server/modCalendar.h"
#include "platform/MessageBox.h"
#include "platform/Runtime.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <cstdlib>
#include <functional>
#include <optional>
#include <unistd.h>

using namespace cycalendar;

namespace {

void say(const QByteArray& line) {
  const QByteArray text = line + '\n';
  qsizetype done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(1, text.constData() + done, size_t(text.size() - done));
    if (n <= 0) std::_Exit(3);
    done += n;
  }
}

Date day(int y, int m, int d, int h = 9) {
  return platform::DatePlusTime(platform::DateSerial(y, m, d), platform::TimeSerial(h, 0, 0));
}

int g_boxes = 0;

class Writer {
 public:
  // With a prefix, the writer's snapshots hold its own entries only.
  explicit Writer(const QString& folder, std::optional<QString> prefix = std::nullopt)
      : m_calendar(std::make_shared<Calendar>()), m_prefix(std::move(prefix)) {
    m_calendar->InitCalendarObject(folder);
    // Known to the other instances by its process ID, as the library's own start-up does:
    // the events of one reach the others.
    cycalendar::InstanceID = Long(::getpid());
    say("START " + crashtest::encode(snapshot()));
  }
  QStringList snapshot() const {
    return m_prefix ? crashtest::ownSnapshot(m_calendar, *m_prefix) : crashtest::snapshot(m_calendar);
  }
  // The change made in memory is saved, told before and after. It counts as saved when
  // the save told no failure and left nothing marked to be written.
  void commit() {
    say("PENDING " + crashtest::encode(snapshot()));
    const int boxes = g_boxes;
    m_calendar->Save();
    const QString unsaved = leftUnsaved();
    if (g_boxes == boxes && unsaved.isEmpty()) {
      traceCalendar(QStringLiteral("writer acknowledges"), QString());
      say("ACK");
      return;
    }
    traceCalendar(QStringLiteral("writer tells a failure"), unsaved);
    // Why, on the error output: a message, or what stayed marked.
    if (!unsaved.isEmpty()) std::fprintf(stderr, "left marked: %s\n", qPrintable(unsaved));
    say("FAILED");
  }
  // What the save left marked to be written: the months and the tasks; empty when nothing.
  QString leftUnsaved() const {
    QStringList marked;
    for (const FilePtr& file : m_calendar->LoadedFiles())
      if (file->WantsSave() && !file->LoadFailed()) marked << QString::number(file->FileLong());
    for (const TaskPtr& t : m_calendar->IncompleteTasks())
      if (t->Changed()) marked << t->Title();
    if (marked.isEmpty() && m_calendar->LeftUnsaved()) marked << QStringLiteral("(wartet)");
    return marked.join(u' ');
  }
  const CalendarPtr& calendar() const { return m_calendar; }

  AppointmentPtr add(const QString& title, Date start, Date end) {
    auto a = m_calendar->Appointment(start, end, false, false);
    a->setTitle(title);
    a->AfterDateTimeChange();
    return a;
  }
  static void move(const AppointmentPtr& a, Date start, Date end) {
    a->BeforeDateTimeChange();
    a->DateTime()->setStartDateTime(start);
    a->DateTime()->setEndDateTime(end);
    a->AfterDateTimeChange();
  }
  TaskPtr task(const QString& title, Date end) {
    const TaskPtr t = m_calendar->Task(false);
    t->setTitle(title);
    t->DateTime()->setStartDateTime(end - 2);
    t->DateTime()->setEndDateTime(end);
    t->NotifyChange();
    return t;
  }

 private:
  CalendarPtr m_calendar;
  std::optional<QString> m_prefix;
};

// Every kind of save that spans two files, one after the other.
void script(Writer& w) {
  const AppointmentPtr a = w.add(QStringLiteral("Zahnarzt"), day(2026, 5, 20), day(2026, 5, 20, 10));
  w.commit();
  Writer::move(a, day(2026, 6, 3), day(2026, 6, 3, 10));  // to another month
  w.commit();
  Writer::move(a, day(2026, 6, 29), day(2026, 7, 2));  // over two months: a link
  w.commit();
  const TaskPtr t = w.task(QStringLiteral("Steuer"), day(2026, 6, 30));
  t->setRemindAt(day(2026, 5, 25));
  w.commit();
  t->setRemindAt(day(2026, 7, 1));  // the reminder moves to another month
  w.commit();
  t->Complete();  // a month and the task list
  w.commit();
  t->InComplete();
  w.commit();
}

// The entries a writer may touch, as its calendar holds them before a change.
struct Entries {
  std::vector<AppointmentPtr> plain;
  std::vector<TaskPtr> open;
  std::vector<TaskPtr> done;
};

Entries entriesOf(const CalendarPtr& c, const std::function<bool(const QString&)>& mine) {
  Entries e;
  const DateTimeNormal all(day(2026, 4, 1), day(2026, 10, 1));
  const AppointmentsPtr found = c->AllAppointmentsInPeriod(all, true, true, false, false, 0, calTask, 0, 0, true);
  for (const AppointmentPtr& a : *found)
    if (mine(a->Title())) e.plain.push_back(a->getAppointment());
  for (const TaskPtr& t : c->CompleteTasksInPeriod(all))
    if (mine(t->Title())) e.done.push_back(t);
  for (const TaskPtr& t : c->IncompleteTasks())
    if (mine(t->Title())) e.open.push_back(t);
  return e;
}

// What a change should leave in the writer's memory, checked right after it: false when
// the calendar took it back meanwhile (another writer's save or a catch-up over it).
struct Intent {
  QString title;
  std::function<bool()> holds;
  quint32 kind = 0;
};

// One random change of appointments or tasks. named(kind) is the title of a new entry,
// touching(title) is told before an entry changes.
Intent changeOnce(Writer& w, QRandomGenerator& random, const Entries& e,
                  const std::function<QString(const char*)>& named, const std::function<void(const QString&)>& touching) {
  const auto someDay = [&random] {
    return day(2026, 5 + int(random.bounded(4)), 1 + int(random.bounded(28)), 8 + int(random.bounded(10)));
  };
  const auto pick = [&random](const auto& list) { return list.empty() ? nullptr : list[random.bounded(quint32(list.size()))]; };
  // The entries a change touches, picked before it is told.
  const AppointmentPtr plain = pick(e.plain);
  const TaskPtr open = pick(e.open), done = pick(e.done);
  const quint32 kind = random.bounded(11);
  const CalendarPtr c = w.calendar();
  const auto listed = [c](const TaskPtr& t) {
    for (const TaskPtr& o : c->IncompleteTasks())
      if (o == t) return true;
    return false;
  };
  if (kind == 0) {
    const Date start = someDay();
    touching(named("A"));
    w.add(named("A"), start, start + (random.bounded(3) == 0 ? 5 : 0.05));
  } else if ((kind == 1 || kind == 2) && plain) {
    const Date start = someDay();
    touching(plain->Title());
    Writer::move(plain, start, start + (random.bounded(3) == 0 ? 4 : 0.05));
    return {plain->Title(), [plain, start] { return plain->DateTime()->StartDateTime() == start && plain->Exists(); }, kind};
  } else if (kind == 3 && e.plain.size() > 4) {
    touching(plain->Title());
    plain->Remove();
  } else if (kind == 4) {
    touching(named("T"));
    w.task(named("T"), someDay());
  } else if (kind == 5 && open) {
    touching(open->Title());
    const Date at = random.bounded(4) == 0 ? 0 : someDay();
    open->setRemindAt(at);
    return {open->Title(), [open, at, listed] { return listed(open) && open->RemindAt() == at; }, kind};
  } else if (kind == 6 && open) {
    touching(open->Title());
    open->Complete();
    return {open->Title(), [open, listed] { return !listed(open) && open->ConnectedAppointment()->Exists(); }, kind};
  } else if (kind == 7 && done) {
    touching(done->Title());
    done->InComplete();
    return {done->Title(), [done, listed] { return listed(done); }, kind};
  } else if (kind == 8 && e.open.size() > 3) {
    touching(open->Title());
    open->Remove();
  } else if (kind == 9 && plain) {
    // An edit of a field other than the date: the fields are set, then the change is told.
    touching(plain->Title());
    const QString notes = named("N");
    plain->setNotes(notes);
    plain->NotifyChange();
    return {plain->Title(), [plain, notes] { return plain->Notes() == notes; }, kind};
  } else if (kind == 10 && open) {
    touching(open->Title());
    const QString notes = named("N");
    open->setNotes(notes);
    open->NotifyChange();
    return {open->Title(), [open, notes, listed] { return listed(open) && open->Notes() == notes; }, kind};
  }
  return {};
}

// Random changes on four months: appointments added, moved and removed, tasks added,
// given reminders, completed, reopened and removed; each saved. With owned, only entries
// whose titles start with prefix are touched, and each change is told ("CHANGE") before
// it is made.
void random(Writer& w, quint32 seed, int count, const QString& prefix, bool owned = false) {
  QRandomGenerator random(seed);
  const auto mine = [&](const QString& title) { return !owned || title.startsWith(prefix); };
  const auto touching = [owned](const QString& title) {
    if (owned) say("CHANGE " + crashtest::encode({title}));
    traceCalendar(QStringLiteral("writer changes"), title);
  };
  for (int n = 1; count == 0 || n <= count; ++n) {
    // A new entry's title: its kind ("A", "T") and a number; a writer among others starts
    // it with its prefix.
    const QString number = QString::number(n);
    const auto named = [&](const char* kind) {
      return owned ? prefix + QLatin1String(kind) + number : QLatin1String(kind) + prefix + u'-' + number;
    };
    const Intent intent = changeOnce(w, random, entriesOf(w.calendar(), mine), named, touching);
    if (intent.holds && !intent.holds())
      say("REVERTED " + crashtest::encode({intent.title, QStringLiteral("(Art %1)").arg(intent.kind)}));
    w.commit();
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::unsetenv("LD_PRELOAD");  // the hub this process may start runs unwatched
  QCoreApplication app(argc, argv);
  platform::setMessageBoxHandler([](const platform::MessageBoxRequest& r) {
    ++g_boxes;
    std::fprintf(stderr, "box: %s\n", qPrintable(r.text));
    return platform::IdOk;
  });
  const QStringList args = app.arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: crash_writer <folder> script | random <seed> <count> | check | shared <prefix> <seed> | dump\n");
    return 2;
  }
  if (args[2] == QLatin1String("dump")) {
    auto c = std::make_shared<Calendar>();
    c->InitCalendarObject(args[1]);
    say("ALL " + crashtest::encode(crashtest::ownSnapshot(c, QString())));
    return 0;
  }
  if (args[2] == QLatin1String("shared")) {
    Writer writer(args[1], args.value(3));
    random(writer, args.value(4).toUInt(), 0, args.value(3), true);
    return 0;
  }
  Writer writer(args[1]);
  if (args[2] == QLatin1String("check")) return 0;
  if (args[2] == QLatin1String("script")) script(writer);
  else random(writer, args.value(3).toUInt(), args.value(4).toInt(), args.value(3));
  return 0;
}
