// A second calendar process for the editor's tests: starts the calendar like the program
// does and answers one line per command read from stdin:
//   query <start> <end>   "ok <title>:<picture>|..." of the period (picture = the data of the
//                         "AppointmentPicture" tag, empty when there is none)
//   quit                  releases the calendar and ends
// While it waits for commands it runs its event loop, so it takes part in the hub's relay.
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStringList>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "cycalendar/cycalendar.h"
#include "platform/MessageBox.h"

namespace {

void reply(const QString& text) {
  std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  platform::setMessageBoxHandler([](const platform::MessageBoxRequest&) { return platform::IdOk; });
  auto main = std::make_unique<cycalendar::CalendarMain>();
  reply(QStringLiteral("ready"));
  const cycalendar::CalendarPtr calendar = main->Calendar();
  QSocketNotifier input(0, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    std::string line;
    const QStringList parts =
        std::getline(std::cin, line) ? QString::fromStdString(line).split(u' ', Qt::SkipEmptyParts) : QStringList();
    if (parts.value(0) == QLatin1String("query") && parts.size() == 3) {
      QStringList found;
      const auto inPeriod =
          calendar->AllAppointmentsInPeriod(cycalendar::DateTimeNormal(parts[1].toDouble(), parts[2].toDouble()));
      for (const auto& a : *inPeriod) {
        QString picture;
        for (cycalendar::Long i = 1; i <= a->TagsCount(); ++i)
          if (a->TagType(i) == QLatin1String("AppointmentPicture")) picture = a->TagData(i);
        found << a->Title() + u':' + picture;
      }
      reply(QStringLiteral("ok ") + found.join(u'|'));
      return;
    }
    calendar->Release();
    app.quit();
  });
  return app.exec();
}
