// A second calendar process for the tests: starts the calendar like a client does and
// answers commands read line by line from stdin, one reply line per command:
//   add <title> <start> <end>   stores an appointment (dates as OLE day counts) -> "ok <ID> <File>"
//   query <start> <end>         titles in that period, joined by "|"           -> "ok <titles>"
//   save                        writes what changed                            -> "ok"
//   quit                        releases the calendar and ends
// While it waits for commands it runs its event loop, so it takes part in the hub's relay.
#include "cycalendar/cycalendar.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

void reply(const QString& text) {
  std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::unique_ptr<cycalendar::CalendarMain> main;
  try {
    main = std::make_unique<cycalendar::CalendarMain>();
  } catch (const std::exception& e) {
    reply(QStringLiteral("error ") + QString::fromUtf8(e.what()));
    return 1;
  }
  reply(QStringLiteral("ready"));
  const cycalendar::CalendarPtr calendar = main->Calendar();

  QSocketNotifier input(0, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    std::string line;
    if (!std::getline(std::cin, line)) {
      calendar->Release();
      app.quit();
      return;
    }
    const QStringList parts = QString::fromStdString(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString command = parts.value(0);
    try {
      if (command == QLatin1String("add") && parts.size() == 4) {
        auto a = calendar->Appointment(parts[2].toDouble(), parts[3].toDouble(), false, false);
        a->setTitle(parts[1]);
        a->AfterDateTimeChange();
        reply(QStringLiteral("ok %1 %2").arg(a->ID()).arg(a->File()));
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
  });
  return app.exec();
}
