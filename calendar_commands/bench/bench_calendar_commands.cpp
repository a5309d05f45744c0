// bench_calendar_commands: 500 typical calendar sentences from the phrase table, each
// interpreted with the delivered command files, its expressions evaluated and its entry
// made in a calendar of its own (not saved). Prints the median, mean and slowest time per
// sentence, and apart from that the time the actions that make the entries took (the
// calendar stores the entry and tells every calendar instance through the notifier).
// Run: bench_calendar_commands [repetitions of the 500 sentences, default 3] [--ohne-eintraege]
// With --ohne-eintraege those actions only succeed, so the time is that of interpreting.
#include <QCoreApplication>
#include <QDir>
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
#include "engine/ActionDispatcher.h"
#include "engine/ActionRegistry.h"
#include "engine/AlternativesList.h"
#include "engine/Answer.h"
#include "engine/CommandBlocks.h"
#include "engine/EngineHost.h"
#include "engine/Interpreter.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

namespace {

// Questions are answered with yes, so that every sentence makes its entry.
class YesHost : public engine::QuietEngineHost {
 public:
  int ShowMessage(const QString&, const QString&, int, int ButtonCode, bool, bool) override {
    return ButtonCode == platform::MbYesNoCancel || ButtonCode == platform::MbYesNo ? platform::IdYes : platform::IdOk;
  }
};

class CountingWindows : public calendar_commands::CalendarWindows {
 public:
  int made = 0;
  void ShowNewAppointment(const cycalendar::AppointmentPtr&) override { ++made; }
  void ShowNewTask(const cycalendar::TaskPtr&) override { ++made; }
};

// The action words that make an entry.
bool makesEntry(const QString& word) {
  return word.startsWith(QLatin1String("appointment")) || word == u"appmntseries" || word == u"maketask";
}

// Median of a list of times in nanoseconds, in microseconds.
double medianMicroseconds(std::vector<qint64> times) {
  std::sort(times.begin(), times.end());
  return double(times[times.size() / 2]) / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir home;
  qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
  // A notifier of its own: the entries are told to no other calendar that runs meanwhile.
  const QString runtime = home.path() + QStringLiteral("/run");
  QDir().mkpath(runtime);
  QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
  QCoreApplication app(argc, argv);
  int rounds = 3;
  bool makeEntries = true;
  for (int i = 1; i < argc; ++i) {
    if (QByteArray(argv[i]) == "--ohne-eintraege")
      makeEntries = false;
    else
      rounds = std::max(1, atoi(argv[i]));
  }

  QStringList sentences;
  QFile table(QStringLiteral(ORBELIN_SOURCE_DIR "/tests/calendar_commands/phrases/phrases.tsv"));
  if (!table.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "Die Satztabelle fehlt.\n");
    return 2;
  }
  for (const QString& line : QString::fromUtf8(table.readAll()).split(u'\n')) {
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const QStringList f = line.split(u'\t');
    if (f.size() > 1 && f[1] != u"none" && f[1] != u"answer") sentences << f[0];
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

  // The actions that make the entries are timed on their own: they run their registered
  // handlers here, as the dispatcher would.
  qint64 entryTime = 0;
  int entryActions = 0;
  engine::setActionHook([&](const QString& word, const QStringList& args, int depth,
                            QString& outText) -> std::optional<bool> {
    if (!makesEntry(word)) return std::nullopt;
    ++entryActions;
    if (!makeEntries) return true;
    const engine::ActionHandler handler = engine::registeredAction(word);
    QStringList a = args;
    int d = depth;
    engine::ActionCall call{a, d, outText};
    QElapsedTimer entryTimer;
    entryTimer.start();
    const bool ok = handler && handler(call);
    entryTime += entryTimer.nsecsElapsed();
    return ok;
  });

  std::vector<qint64> times, entryTimes, interpretTimes;
  QElapsedTimer timer;
  for (int r = 0; r < rounds; ++r) {
    for (const QString& sentence : work) {
      engine::AlternativesList none;
      QString out, title = QStringLiteral("|");
      const qint64 entryBefore = entryTime;
      timer.start();
      engine::InterpretInput(sentence, 0, 1, false, none, out, false, false, false, title, 0, QString(), false, false);
      times.push_back(timer.nsecsElapsed());
      entryTimes.push_back(entryTime - entryBefore);
      interpretTimes.push_back(times.back() - entryTimes.back());
    }
  }
  engine::setActionHook(nullptr);
  std::vector<qint64> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (qint64 t : times) sum += double(t);
  std::printf("%d Sätze (%d Durchläufe), %d Einträge %s\n", int(times.size()), rounds,
              makeEntries ? windows.made : entryActions, makeEntries ? "angelegt" : "erkannt, nicht angelegt");
  std::printf("Median %.1f µs, Mittel %.1f µs, 90%%-Wert %.1f µs, langsamster %.1f µs je Satz\n",
              double(sorted[sorted.size() / 2]) / 1000.0, sum / double(times.size()) / 1000.0,
              double(sorted[sorted.size() * 9 / 10]) / 1000.0, double(sorted.back()) / 1000.0);
  if (makeEntries)
    std::printf("davon Einträge anlegen (Kalender und Benachrichtiger): Median %.1f µs; ohne sie: Median %.1f µs\n",
                medianMicroseconds(entryTimes), medianMicroseconds(interpretTimes));
  calendar_commands::setCalendarWindows(nullptr);
  calendar_commands::setCommandsCalendar(nullptr);
  engine::setEngineHost(nullptr);
  return 0;
}
