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
  platform::MsgResult ShowMessage(const engine::MessageRequest& Request) override {
    return Request.Buttons == platform::MbYesNoCancel || Request.Buttons == platform::MbYesNo ? platform::IdYes
                                                                                              : platform::IdOk;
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

// The data and settings folders, and a notifier of its own below Home: the entries are
// told to no other calendar that runs meanwhile.
void useFoldersIn(const QString& Home) {
  qputenv("XDG_DATA_HOME", QFile::encodeName(Home + QStringLiteral("/data")));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(Home + QStringLiteral("/config")));
  const QString runtime = Home + QStringLiteral("/run");
  QDir().mkpath(runtime);
  QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
}

// 500 sentences of the phrase table that make an entry (the table repeated as needed);
// empty when the table is missing.
QStringList benchSentences() {
  QStringList sentences;
  QFile table(QStringLiteral(ORBELIN_SOURCE_DIR "/tests/calendar_commands/phrases/phrases.tsv"));
  if (!table.open(QIODevice::ReadOnly)) return sentences;
  for (const QString& line : QString::fromUtf8(table.readAll()).split(u'\n')) {
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const QStringList f = line.split(u'\t');
    if (f.size() > 1 && f[1] != u"none" && f[1] != u"answer") sentences << f[0];
  }
  QStringList work;
  while (!sentences.isEmpty() && work.size() < 500) work << sentences.mid(0, 500 - work.size());
  return work;
}

// The times of one bench run: per sentence in all, of its entry actions, and without them.
struct Times {
  std::vector<qint64> all, entries, interpreting;
  qint64 entryTime = 0;
  int entryActions = 0;
};

// The actions that make the entries are timed on their own: they run their registered
// handlers here, as the dispatcher would. Without MakeEntries they only succeed.
void timeEntryActions(Times& times, bool MakeEntries) {
  engine::setActionHook([&times, MakeEntries](const QString& word, const QStringList& args, int depth,
                                              QString& outText) -> std::optional<bool> {
    if (!makesEntry(word)) return std::nullopt;
    ++times.entryActions;
    if (!MakeEntries) return true;
    const engine::ActionHandler handler = engine::registeredAction(word);
    QStringList a = args;
    int d = depth;
    engine::ActionCall call{a, d, outText};
    QElapsedTimer entryTimer;
    entryTimer.start();
    const bool ok = handler && handler(call);
    times.entryTime += entryTimer.nsecsElapsed();
    return ok;
  });
}

void interpretAll(const QStringList& Work, int Rounds, Times& times) {
  QElapsedTimer timer;
  for (int r = 0; r < Rounds; ++r) {
    for (const QString& sentence : Work) {
      engine::AlternativesList none;
      QString out, title = QStringLiteral("|");
      const qint64 entryBefore = times.entryTime;
      timer.start();
      engine::InterpretInput(sentence, 0, 1, false, none, out, false, false, false, title, 0, QString(), false, false);
      times.all.push_back(timer.nsecsElapsed());
      times.entries.push_back(times.entryTime - entryBefore);
      times.interpreting.push_back(times.all.back() - times.entries.back());
    }
  }
}

void report(const Times& times, int Rounds, bool MakeEntries, int Made) {
  std::vector<qint64> sorted = times.all;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (qint64 t : times.all) sum += double(t);
  std::printf("%d Sätze (%d Durchläufe), %d Einträge %s\n", int(times.all.size()), Rounds,
              MakeEntries ? Made : times.entryActions, MakeEntries ? "angelegt" : "erkannt, nicht angelegt");
  std::printf("Median %.1f µs, Mittel %.1f µs, 90%%-Wert %.1f µs, langsamster %.1f µs je Satz\n",
              double(sorted[sorted.size() / 2]) / 1000.0, sum / double(times.all.size()) / 1000.0,
              double(sorted[sorted.size() * 9 / 10]) / 1000.0, double(sorted.back()) / 1000.0);
  if (MakeEntries)
    std::printf("davon Einträge anlegen (Kalender und Benachrichtiger): Median %.1f µs; ohne sie: Median %.1f µs\n",
                medianMicroseconds(times.entries), medianMicroseconds(times.interpreting));
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir home;
  useFoldersIn(home.path());
  QCoreApplication app(argc, argv);
  int rounds = 3;
  bool makeEntries = true;
  for (int i = 1; i < argc; ++i) {
    if (QByteArray(argv[i]) == "--ohne-eintraege")
      makeEntries = false;
    else
      rounds = std::max(1, atoi(argv[i]));
  }
  const QStringList work = benchSentences();
  if (work.isEmpty()) {
    std::fprintf(stderr, "Die Satztabelle fehlt.\n");
    return 2;
  }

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

  Times times;
  timeEntryActions(times, makeEntries);
  interpretAll(work, rounds, times);
  engine::setActionHook(nullptr);
  report(times, rounds, makeEntries, windows.made);
  calendar_commands::setCalendarWindows(nullptr);
  calendar_commands::setCommandsCalendar(nullptr);
  engine::setEngineHost(nullptr);
  return 0;
}
