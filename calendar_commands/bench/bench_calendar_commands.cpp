// bench_calendar_commands: 500 typical calendar sentences from the phrase table, each
// interpreted with the delivered command files, its expressions evaluated and its entry
// made in a calendar of its own (not saved). Prints the median, mean and slowest time per
// sentence. Run: bench_calendar_commands [repetitions of the 500 sentences, default 3]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/CalendarActions.h"
#include "calendar_commands/CalendarWindows.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/CalendarMain.h"
#include "engine/AlternativesList.h"
#include "engine/Answer.h"
#include "engine/CommandBlocks.h"
#include "engine/EngineHost.h"
#include "engine/Interpreter.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

namespace {

// Questions are answered with yes, so that every sentence makes its entry.
class YesHost : public engine::QuietEngineHost {
 public:
  int ShowMessage(const QString&, const QString&, int, int ButtonCode, bool, bool) override {
    return ButtonCode == 3 || ButtonCode == 4 ? 6 : 1;
  }
};

class CountingWindows : public calendar_commands::CalendarWindows {
 public:
  int made = 0;
  void ShowNewAppointment(const cycalendar::AppointmentPtr&) override { ++made; }
  void ShowNewTask(const cycalendar::TaskPtr&) override { ++made; }
};

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir home;
  qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
  QCoreApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

  QStringList sentences;
  QFile table(QStringLiteral(ORBELIN_SOURCE_DIR "/tests/calendar_commands/phrases/phrases.tsv"));
  if (!table.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "Die Satztabelle fehlt.\n");
    return 2;
  }
  for (const QString& line : QString::fromUtf8(table.readAll()).split(u'\n')) {
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const QStringList f = line.split(u'\t');
    if (f.size() > 1 && f[1] != u"none") sentences << f[0];
  }
  QStringList work;
  while (work.size() < 500) work << sentences.mid(0, 500 - work.size());

  platform::setProgramFolder(QStringLiteral(ORBELIN_SOURCE_DIR "/data/"));
  platform::Clock::setNow(QDateTime(QDate(2026, 3, 11), QTime(10, 0)));
  YesHost host;
  engine::setEngineHost(&host);
  static cycalendar::CalendarMain calendarMain;
  auto calendar = std::make_shared<cycalendar::Calendar>();
  calendar->InitCalendarObject(home.path() + QStringLiteral("/kalender"));
  calendar_commands::setCommandsCalendar(calendar);
  CountingWindows windows;
  calendar_commands::setCalendarWindows(&windows);
  calendar_commands::registerActions();
  engine::LoadCommandBlocks();

  std::vector<qint64> times;
  QElapsedTimer timer;
  for (int r = 0; r < rounds; ++r) {
    for (const QString& sentence : work) {
      engine::AlternativesList none;
      QString out, title = QStringLiteral("|");
      timer.start();
      engine::InterpretInput(sentence, 0, 1, false, none, out, false, false, false, title, 0, QString(), false, false);
      times.push_back(timer.nsecsElapsed());
    }
  }
  std::vector<qint64> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (qint64 t : times) sum += double(t);
  std::printf("%d Sätze (%d Durchläufe), %d Einträge angelegt\n", int(times.size()), rounds, windows.made);
  std::printf("Median %.1f µs, Mittel %.1f µs, 90%%-Wert %.1f µs, langsamster %.1f µs je Satz\n",
              double(sorted[sorted.size() / 2]) / 1000.0, sum / double(times.size()) / 1000.0,
              double(sorted[sorted.size() * 9 / 10]) / 1000.0, double(sorted.back()) / 1000.0);
  calendar_commands::setCalendarWindows(nullptr);
  calendar_commands::setCommandsCalendar(nullptr);
  engine::setEngineHost(nullptr);
  return 0;
}
