// A second calendar process for the tests: it opens the user's calendar and answers one
// line per command read from stdin.
//   laden            load the task list
//   zahl / null      how many TasksChange events came in / start counting anew
//   neu <Titel>      a new task with a reminder on 6 May 2024 08:00; answers its ID
//   liste            the titles of the open tasks, separated by "|"
//   ende             end the process
#include <QApplication>
#include <QSocketNotifier>
#include <QStringList>

#include <unistd.h>

#include <cstdio>

#include "cycalendar/cycalendar.h"
#include "platform/Runtime.h"

using namespace cycalendar;

namespace {

void reply(const QString& line) {
  std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  CalendarMain main;
  const CalendarPtr calendar = main.Calendar();
  int changes = 0;
  QObject::connect(calendar->Notificator().get(), &Notificator::TasksChange, [&changes] { ++changes; });

  QByteArray pending;
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[512];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
      app.quit();
      return;
    }
    pending.append(buffer, n);
    qsizetype end;
    while ((end = pending.indexOf('\n')) >= 0) {
      const QString line = QString::fromUtf8(pending.left(end)).trimmed();
      pending.remove(0, end + 1);
      const QString command = line.section(QLatin1Char(' '), 0, 0);
      const QString argument = line.section(QLatin1Char(' '), 1);
      if (command == QLatin1String("laden")) {
        reply(QString::number(calendar->IncompleteTasks().Count()));
      } else if (command == QLatin1String("zahl")) {
        reply(QString::number(changes));
      } else if (command == QLatin1String("null")) {
        changes = 0;
        reply(QStringLiteral("ok"));
      } else if (command == QLatin1String("neu")) {
        const TaskPtr task = calendar->Task(false);
        task->setTitle(argument);
        task->DateTime()->setStartDateTime(platform::DateSerial(2024, 5, 3));
        task->DateTime()->setEndDateTime(platform::DateSerial(2024, 5, 10));
        task->NotifyChange();
        task->setRemindAt(platform::DateSerial(2024, 5, 6) + platform::TimeSerial(8, 0, 0));
        task->NotifyChange();
        reply(QString::number(task->ID()));
      } else if (command == QLatin1String("liste")) {
        QStringList titles;
        for (const TaskPtr& task : calendar->IncompleteTasks()) titles << task->Title();
        reply(titles.join(QLatin1Char('|')));
      } else if (command == QLatin1String("ende")) {
        reply(QStringLiteral("ok"));
        app.quit();
      } else {
        reply(QStringLiteral("unbekannt"));
      }
    }
  });
  reply(QStringLiteral("bereit"));
  return app.exec();
}
