// A second calendar process for the tests: starts the calendar like a client does and
// answers commands read line by line from stdin, one reply line per command:
//   add <title> <start> <end>   stores an appointment (dates as OLE day counts) -> "ok <ID> <File>"
//   query <start> <end>         titles in that period, joined by "|"           -> "ok <titles>"
//   save                        writes what changed                            -> "ok"
//   quit                        releases the calendar and ends
//   addmany <prefix> <count> <start> <end>
//                               stores count appointments "<prefix>-1" ... one minute apart
//   mix <prefix> <count> <start> <end>
//                               as addmany, then renames every third ("…*") and removes
//                               every fourth of them
//   list <start> <end>          "ok <ID>:<title>|..." of the period, ordered by ID
//   boxes                       "ok <n>": message boxes shown so far
//   told                        "ok <text>|...": their texts, percent-encoded
//   task <title>                adds an open task                               -> "ok"
//   tasks                       "ok <title>|...": the open tasks, sorted by title
//   remindtask <title> <at>     adds an open task with a reminder at that moment   -> "ok"
//   move <title> <start> <end>  moves an appointment this process added         -> "ok"
//   remove <title>              removes an appointment this process added       -> "ok"
//   stall <step> <ms>           the next time the library passes that step (StepHook.h) it
//                               waits ms without doing anything else, as on a busy machine
//   die <step>                  the process is killed (SIGKILL) when it passes that step
//   pause <step>                the next time it passes that step it says "at <step>" and
//                               waits there for the line "go"
//   clock <ISO date-time>       the process's clock stands still at that moment  -> "ok"
//   waits <ms> <short ms>       the limits of a wait for the data folder's lock    -> "ok"
//   postpone <title> <at>       postpones the reminder of an appointment (found as below) to
//                               that moment and saves the postponed reminders -> "ok" / "unsaved"
//   postponed                   "ok <title>=<at>|...": the postponed reminders, sorted
//   span <start> <end>          the period in which the commands below look for an appointment
//                               by its title (May and June 2026 unless set)        -> "ok"
//   taskat <title> <start> <end> <at>
//                               adds an open task of that period, with a reminder at that
//                               moment unless it is 0                              -> "ok"
//   taskremind <title> <at>     moves an open task's reminder (0: removes it)      -> "ok"
//   commit                      saves: "ok" when no message was shown and nothing stayed
//                               marked to be written, else "failed <what>"
//   dump <start> <end>          every stored appointment of the period once (hidden ones too)
//                               and every open task, as lines joined by " ", each
//                               percent-encoded: "A|title|start|end|notes" (appointments),
//                               "D|title|notes" (completed tasks), "M|taskID|start" (reminders
//                               of tasks), "T|title|ID|remind|notes" (open tasks, remind: the
//                               start of the reminder the task names, 0 without)
// Of any appointment of May or June 2026 or open task found by its title:
//   retitle <title> <new>  notes <title> <notes>  (appointments)
//   tasktitle <title> <new>  tasknotes <title> <notes>  complete <title>  taskremove <title>
// and move / remove take any such appointment when this process did not add it.
// Titles are percent-encoded UTF-8 ("Zo%C3%AB%20kommt"); plain words stay as they are.
// While it waits for commands it runs its event loop, so it takes part in the hub's relay.
#include "cycalendar/cycalendar.h"
#include "calendar_server/FolderLock.h"
#include "calendar_server/StepHook.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QMap>
#include <QSet>
#include <QSocketNotifier>
#include <QStringList>
#include <QThread>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// In the table of steps: the process waits for "go" there.
constexpr int kPause = -2;

void reply(const QString& text) {
  std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
  std::fflush(stdout);
}

// Saves; "ok" when the save told nothing and left nothing marked to be written.
QString committed(cycalendar::Calendar& calendar, const int& boxes) {
  const int before = boxes;
  calendar.Save();
  QStringList marked;
  for (const cycalendar::FilePtr& file : calendar.LoadedFiles())
    if (file->WantsSave() && !file->LoadFailed()) marked << QString::number(file->FileLong());
  for (const cycalendar::TaskPtr& t : calendar.IncompleteTasks())
    if (t->Changed()) marked << t->Title();
  if (calendar.LeftUnsaved()) marked << QStringLiteral("(wartet)");
  if (boxes != before) marked << QStringLiteral("(Meldung)");
  return marked.isEmpty() ? QStringLiteral("ok") : QStringLiteral("failed ") + marked.join(u',');
}

QString encoded(const QString& line) { return QString::fromLatin1(line.toUtf8().toPercentEncoding()); }

// What the calendar holds of a period and its open tasks (the "dump" command).
QString dumped(cycalendar::Calendar& calendar, double start, double end) {
  using namespace cycalendar;
  QStringList lines;
  QSet<const Appointment*> seen;
  const auto found =
      calendar.AllAppointmentsInPeriod(DateTimeNormal(start, end), true, true, false, false, 0, 0, 0, 0, false);
  for (const AppointmentPtr& entry : *found) {
    const AppointmentPtr a = entry->getAppointment();
    if (!a || seen.contains(a.get())) continue;
    seen.insert(a.get());
    const Long flags = a->Flags();
    if ((flags & calOnlyRemind) && (flags & calTask)) {
      QString id;
      for (Long i = 1; i <= a->TagsCount(); ++i)
        if (a->TagName(i) == QLatin1String("TaskData")) id = a->TagData(i);
      lines << encoded(QStringLiteral("M|%1|%2").arg(id).arg(a->DateTime()->StartDateTime(), 0, 'f', 6));
    } else if (flags & calTask) {
      lines << encoded(QStringLiteral("D|%1|%2").arg(a->Title(), a->Notes()));
    } else {
      lines << encoded(QStringLiteral("A|%1|%2|%3|%4")
                           .arg(a->Title())
                           .arg(a->DateTime()->StartDateTime(), 0, 'f', 6)
                           .arg(a->DateTime()->EndDateTime(), 0, 'f', 6)
                           .arg(a->Notes()));
    }
  }
  for (const TaskPtr& t : calendar.IncompleteTasks()) {
    const AppointmentPtr reminder = t->RemindAppointment();
    lines << encoded(QStringLiteral("T|%1|%2|%3|%4")
                         .arg(t->Title())
                         .arg(t->ID())
                         .arg(reminder && reminder->DateTime() ? reminder->DateTime()->StartDateTime() : 0, 0, 'f', 6)
                         .arg(t->Notes()));
  }
  return lines.join(u' ');
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int boxes = 0;
  QStringList boxTexts;
  platform::setMessageBoxHandler([&boxes, &boxTexts](const platform::MessageBoxRequest& r) {
    ++boxes;
    boxTexts << QString::fromLatin1(r.text.toUtf8().toPercentEncoding());
    std::fprintf(stderr, "box: %s\n", qPrintable(r.text));
    return platform::IdOk;
  });
  std::unique_ptr<cycalendar::CalendarMain> main;
  try {
    main = std::make_unique<cycalendar::CalendarMain>();
  } catch (const std::exception& e) {
    reply(QStringLiteral("error ") + QString::fromUtf8(e.what()));
    return 1;
  }
  reply(QStringLiteral("ready"));
  const cycalendar::CalendarPtr calendar = main->Calendar();
  QMap<QString, cycalendar::AppointmentPtr> added;
  // What happens at a step of the library: a stall of so many ms, or -1 for a kill.
  QMap<QString, int> atStep;
  cycalendar::setStepHook([&atStep](const QString& step) {
    if (!atStep.contains(step)) return;
    const int ms = atStep.take(step);
    if (ms == kPause) {
      reply(QStringLiteral("at ") + step);
      // The line "go", read byte by byte: nothing after it is taken from the commands.
      char c = 0;
      while (::read(0, &c, 1) == 1 && c != '\n') {
      }
      return;
    }
    if (ms < 0) ::kill(::getpid(), SIGKILL);
    QThread::msleep(ulong(ms));
  });

  QSocketNotifier input(0, QSocketNotifier::Read);
  // Lines that arrive together are all taken (the notifier fires once for them): the input
  // is read here, not through a buffer that would keep them from it.
  QByteArray pending;
  std::function<void(const std::string&)> command;
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    char chunk[4096];
    const ssize_t n = ::read(0, chunk, sizeof chunk);
    if (n <= 0) {
      input.setEnabled(false);
      calendar->Release();
      app.quit();
      return;
    }
    pending.append(chunk, qsizetype(n));
    for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
      const std::string line = pending.left(end).toStdString();
      pending.remove(0, end + 1);
      command(line);
    }
  });
  // An appointment of May or June 2026 or an open task by its title.
  // The calendar's own object first: another program may have moved one this one added.
  double spanStart = 46143, spanEnd = 46204;
  const auto appointment = [&](const QString& title) -> cycalendar::AppointmentPtr {
    if (const auto found = calendar->AllAppointmentsInPeriod(cycalendar::DateTimeNormal(spanStart, spanEnd)))
      for (const auto& a : *found)
        if (a->Title() == title) return a->getAppointment();
    if (added.contains(title)) return added.value(title);
    throw cycalendar::CalendarError("no such appointment");
  };
  const auto task = [&](const QString& title) -> cycalendar::TaskPtr {
    for (const auto& t : calendar->IncompleteTasks())
      if (t->Title() == title) return t;
    throw cycalendar::CalendarError("no such task");
  };
  const auto text = [](const QString& part) { return QString::fromUtf8(QByteArray::fromPercentEncoding(part.toUtf8())); };
  command = [&](const std::string& line) {
    QStringList parts = QString::fromStdString(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString command = parts.value(0);
    if (parts.size() > 1) parts[1] = QString::fromUtf8(QByteArray::fromPercentEncoding(parts[1].toUtf8()));
    try {
      if (command == QLatin1String("add") && parts.size() == 4) {
        auto a = calendar->Appointment(parts[2].toDouble(), parts[3].toDouble(), false, false);
        a->setTitle(parts[1]);
        a->AfterDateTimeChange();
        added.insert(parts[1], a);
        reply(QStringLiteral("ok %1 %2").arg(a->ID()).arg(a->File()));
      } else if (command == QLatin1String("move") && parts.size() == 4) {
        const cycalendar::AppointmentPtr a = appointment(parts[1]);
        a->BeforeDateTimeChange();
        a->DateTime()->setStartDateTime(parts[2].toDouble());
        a->DateTime()->setEndDateTime(parts[3].toDouble());
        a->AfterDateTimeChange();
        reply(QStringLiteral("ok"));
      } else if (command == QLatin1String("remove") && parts.size() == 2) {
        const cycalendar::AppointmentPtr a = appointment(parts[1]);
        added.remove(parts[1]);
        a->Remove();
        reply(QStringLiteral("ok"));
      } else if ((command == QLatin1String("retitle") || command == QLatin1String("notes")) && parts.size() == 3) {
        const cycalendar::AppointmentPtr a = appointment(parts[1]);
        if (command == QLatin1String("notes")) {
          a->setNotes(text(parts[2]));
        } else {
          added.remove(parts[1]);
          a->setTitle(text(parts[2]));
        }
        a->NotifyChange();
        reply(QStringLiteral("ok"));
      } else if ((command == QLatin1String("tasktitle") || command == QLatin1String("tasknotes")) && parts.size() == 3) {
        const cycalendar::TaskPtr t = task(parts[1]);
        if (command == QLatin1String("tasknotes")) t->setNotes(text(parts[2]));
        else t->setTitle(text(parts[2]));
        t->NotifyChange();
        reply(QStringLiteral("ok"));
      } else if (command == QLatin1String("complete") && parts.size() == 2) {
        task(parts[1])->Complete();
        reply(QStringLiteral("ok"));
      } else if (command == QLatin1String("taskremove") && parts.size() == 2) {
        task(parts[1])->Remove();
        reply(QStringLiteral("ok"));
      } else if (command == QLatin1String("postpone") && parts.size() == 3) {
        auto s = std::make_shared<cycalendar::SpecialRemindTime>();
        s->setRemindAt(parts[2].toDouble());
        s->setAppointment(appointment(parts[1]));
        calendar->SpecialRemindTimes().Add(s);
        reply(calendar->SaveSpecialRemindTimes() ? QStringLiteral("ok") : QStringLiteral("unsaved"));
      } else if (command == QLatin1String("postponed")) {
        QStringList out;
        for (const auto& s : calendar->SpecialRemindTimes())
          if (s && s->Appointment()) out << QStringLiteral("%1=%2").arg(s->Appointment()->Title()).arg(s->RemindAt(), 0, 'g', 17);
        out.sort();
        reply(QStringLiteral("ok ") + out.join(QLatin1Char('|')));
      } else if (command == QLatin1String("waits") && parts.size() == 3) {
        cycalendar::FolderLock::SetWaitLimits(parts[1].toInt(), parts[2].toInt());
        reply(QStringLiteral("ok"));
      } else if (command == QLatin1String("clock") && parts.size() == 2) {
        platform::Clock::setNow(QDateTime::fromString(parts[1], Qt::ISODate));
        reply(QStringLiteral("ok"));
      } else if (command == QLatin1String("stall") && parts.size() == 3) {
        atStep.insert(parts[1], parts[2].toInt());
        reply(QStringLiteral("ok"));
      } else if (command == QLatin1String("die") && parts.size() == 2) {
        atStep.insert(parts[1], -1);
        reply(QStringLiteral("ok"));
      } else if (command == QLatin1String("pause") && parts.size() == 2) {
        atStep.insert(parts[1], kPause);
        reply(QStringLiteral("ok"));
      } else if ((command == QLatin1String("addmany") || command == QLatin1String("mix")) && parts.size() == 5) {
        const int count = parts[2].toInt();
        const double start = parts[3].toDouble(), end = parts[4].toDouble();
        std::vector<cycalendar::AppointmentPtr> made;
        for (int i = 1; i <= count; ++i) {
          auto a = calendar->Appointment(start + i / 1440.0, end + i / 1440.0, false, false);
          a->setTitle(QStringLiteral("%1-%2").arg(parts[1]).arg(i));
          a->AfterDateTimeChange();
          made.push_back(a);
        }
        if (command == QLatin1String("mix")) {
          for (int i = 1; i <= count; ++i) {
            const auto& a = made[size_t(i - 1)];
            if (i % 3 == 0) {
              a->setTitle(a->Title() + QLatin1Char('*'));
              a->NotifyChange();
            }
            if (i % 4 == 0) a->Remove();
          }
        }
        reply(QStringLiteral("ok"));
      } else if (command == QLatin1String("list") && parts.size() == 3) {
        QMap<int, QString> byId;
        const auto found = calendar->AllAppointmentsInPeriod(
            cycalendar::DateTimeNormal(parts[1].toDouble(), parts[2].toDouble()));
        for (const auto& a : *found) byId.insert(a->ID(), QStringLiteral("%1:%2").arg(a->ID()).arg(a->Title()));
        reply(QStringLiteral("ok ") + QStringList(byId.values()).join(QLatin1Char('|')));
      } else if (command == QLatin1String("task") && parts.size() == 2) {
        auto t = calendar->Task(false);
        t->setTitle(parts[1]);
        t->NotifyChange();
        reply(QStringLiteral("ok"));
      } else if (command == QLatin1String("remindtask") && parts.size() == 3) {
        auto t = calendar->Task(false);
        t->setTitle(parts[1]);
        t->NotifyChange();
        t->setRemindAt(parts[2].toDouble());
        reply(QStringLiteral("ok"));
      } else if (command == QLatin1String("span") && parts.size() == 3) {
        spanStart = parts[1].toDouble();
        spanEnd = parts[2].toDouble();
        reply(QStringLiteral("ok"));
      } else if (command == QLatin1String("taskat") && parts.size() == 5) {
        auto t = calendar->Task(false);
        t->setTitle(parts[1]);
        t->DateTime()->setStartDateTime(parts[2].toDouble());
        t->DateTime()->setEndDateTime(parts[3].toDouble());
        t->NotifyChange();
        if (parts[4].toDouble() != 0) t->setRemindAt(parts[4].toDouble());
        reply(QStringLiteral("ok"));
      } else if (command == QLatin1String("taskremind") && parts.size() == 3) {
        task(parts[1])->setRemindAt(parts[2].toDouble());
        reply(QStringLiteral("ok"));
      } else if (command == QLatin1String("commit")) {
        reply(committed(*calendar, boxes));
      } else if (command == QLatin1String("dump") && parts.size() == 3) {
        reply(QStringLiteral("ok ") + dumped(*calendar, parts[1].toDouble(), parts[2].toDouble()));
      } else if (command == QLatin1String("tasks")) {
        QStringList titles;
        for (const auto& t : calendar->IncompleteTasks()) titles << t->Title();
        titles.sort();
        reply(QStringLiteral("ok ") + titles.join(QLatin1Char('|')));
      } else if (command == QLatin1String("told")) {
        reply(QStringLiteral("ok ") + boxTexts.join(QLatin1Char('|')));
      } else if (command == QLatin1String("boxes")) {
        reply(QStringLiteral("ok %1").arg(boxes));
      } else if (command == QLatin1String("query") && parts.size() == 3) {
        QStringList titles;
        const auto found = calendar->AllAppointmentsInPeriod(
            cycalendar::DateTimeNormal(parts[1].toDouble(), parts[2].toDouble()));
        for (const auto& a : *found) titles << a->Title();
        reply(QStringLiteral("ok ") + titles.join(QLatin1Char('|')));
      } else if (command == QLatin1String("save")) {
        calendar->Save();
        reply(QStringLiteral("ok"));
      } else if (command == QLatin1String("quit")) {
        calendar->Release();
        reply(QStringLiteral("ok"));
        app.quit();
      } else {
        reply(QStringLiteral("error unknown command"));
      }
    } catch (const std::exception& e) {
      reply(QStringLiteral("error ") + QString::fromUtf8(e.what()));
    }
  };
  return app.exec();
}
