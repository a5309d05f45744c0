// A calendar writer for the crash tests: it opens the calendar on a data folder, makes
// changes, and after each one saves. Before each save it prints "PENDING <snapshot>",
// what the files must hold once the save is done; after Save() returned it prints "ACK".
// The first line "START <snapshot>" is what the files held when it began. Whoever kills
// it then knows that the files must hold the last acknowledged snapshot or the pending one.
//
//   crash_writer <folder> script            a fixed run of saves that span two files
//   crash_writer <folder> random <seed> <n> n random changes (0: until killed)
//   crash_writer <folder> check             only loads the folder (the START line)
#include "CalendarSnapshot.h"
#include "platform/MessageBox.h"
#include "platform/Runtime.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <cstdlib>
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

class Writer {
 public:
  explicit Writer(const QString& folder) : m_calendar(std::make_shared<Calendar>()) {
    m_calendar->InitCalendarObject(folder);
    say("START " + crashtest::encode(crashtest::snapshot(m_calendar)));
  }
  // The change made in memory is saved, told before and after.
  void commit() {
    say("PENDING " + crashtest::encode(crashtest::snapshot(m_calendar)));
    m_calendar->Save();
    say("ACK");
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

// Random changes on four months: appointments added, moved and removed, tasks added,
// given reminders, completed, reopened and removed.
void random(Writer& w, quint32 seed, int count) {
  QRandomGenerator random(seed);
  const CalendarPtr& c = w.calendar();
  const auto someDay = [&random] {
    return day(2026, 5 + int(random.bounded(4)), 1 + int(random.bounded(28)), 8 + int(random.bounded(10)));
  };
  int made = 0;
  const QString prefix = QString::number(seed);
  for (int n = 0; count == 0 || n < count; ++n) {
    const DateTimeNormal all(day(2026, 4, 1), day(2026, 10, 1));
    const AppointmentsPtr own = c->AllAppointmentsInPeriod(all, true, true, false, false, 0, calTask, 0, 0, true);
    std::vector<AppointmentPtr> plain, done;
    for (const AppointmentPtr& a : *own) plain.push_back(a->getAppointment());
    const TaskCollection doneTasks = c->CompleteTasksInPeriod(all);
    std::vector<TaskPtr> open;
    for (const TaskPtr& t : c->IncompleteTasks()) open.push_back(t);
    const QString title = prefix + u'-' + QString::number(++made);
    switch (random.bounded(9)) {
      case 0: {
        const Date start = someDay();
        w.add(QStringLiteral("A") + title, start, start + (random.bounded(3) == 0 ? 5 : 0.05));
        break;
      }
      case 1:
      case 2:
        if (!plain.empty()) {
          const Date start = someDay();
          Writer::move(plain[random.bounded(quint32(plain.size()))], start, start + (random.bounded(3) == 0 ? 4 : 0.05));
        }
        break;
      case 3:
        if (plain.size() > 4) plain[random.bounded(quint32(plain.size()))]->Remove();
        break;
      case 4:
        w.task(QStringLiteral("T") + title, someDay());
        break;
      case 5:
        if (!open.empty()) open[random.bounded(quint32(open.size()))]->setRemindAt(random.bounded(4) == 0 ? 0 : someDay());
        break;
      case 6:
        if (!open.empty()) open[random.bounded(quint32(open.size()))]->Complete();
        break;
      case 7:
        if (doneTasks.Count() > 0) doneTasks.Item(1 + int(random.bounded(quint32(doneTasks.Count()))))->InComplete();
        break;
      default:
        if (open.size() > 3) open[random.bounded(quint32(open.size()))]->Remove();
        break;
    }
    w.commit();
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::unsetenv("LD_PRELOAD");  // the hub this process may start runs unwatched
  QCoreApplication app(argc, argv);
  platform::setMessageBoxHandler([](const platform::MessageBoxRequest& r) {
    std::fprintf(stderr, "box: %s\n", qPrintable(r.text));
    return platform::IdOk;
  });
  const QStringList args = app.arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: crash_writer <folder> script | random <seed> <count> | check\n");
    return 2;
  }
  Writer writer(args[1]);
  if (args[2] == QLatin1String("check")) return 0;
  if (args[2] == QLatin1String("script")) script(writer);
  else random(writer, args.value(3).toUInt(), args.value(4).toInt());
  return 0;
}
