// bench_engine: 1,000 typical sentences interpreted against the full vocabulary.
// The program folder is built from the delivered command files and the small stand-ins of
// the calendar blocks used by the tests. Actions of other parts of the program are only
// counted (taken as successful), so the figure is the engine's own cost.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "engine/ActionDispatcher.h"
#include "engine/Answer.h"
#include "engine/CommandBlocks.h"
#include "engine/EngineHost.h"
#include "engine/Interpreter.h"
#include "platform/Paths.h"

namespace {

const char* const kSentences[] = {
    "Morgen 12:00 Mittagessen",
    "erinnere mich morgen um 9 an den Zahnarzt",
    "Menü",
    "Uhr",
    "Stoppuhr",
    "Notizen",
    "Aufgaben",
    "suche nach günstigen Flügen nach Rom",
    "was ist 17% von 250",
    "5 km in Meilen",
    "öffne Taschenrechner",
    "beenden",
    "heute 15 Uhr Besprechung mit Anna",
    "Termin am Freitag um 10 Uhr Friseur",
    "3*(4+5)",
    "100 Euro in Dollar",
    "zeige mir den Kalender von nächster Woche",
    "neue Notiz",
    "Aufgabe bis Freitag Steuererklärung abgeben",
    "was ist ein Quasar",
    "www.example.org",
    "Ebene 2",
    "minimieren",
    "Hilfe",
    "Wie spät ist es",
    "Dies ist ein Satz, den niemand versteht, mit vielen Wörtern darin und am Ende noch mehr",
    "übermorgen 18:30 Kino",
    "Mail an Peter",
    "Stoppuhr starten",
    "zeige Termine von heute",
};

bool copyInto(const QString& from, const QString& to) {
  QFile::remove(to);
  return QFile::copy(from, to);
}

// Whether the tests that guard commands ("checkunit", "checksolve" ...) hold.
bool checksHold = true;

class Setup {
 public:
  Setup() {
    const QString src = QStringLiteral(ORBELIN_SOURCE_DIR);
    folder_ = dir_.path() + QStringLiteral("/");
    for (const QString& name : QDir(src + QStringLiteral("/data")).entryList({QStringLiteral("*.obc")}))
      copyInto(src + QStringLiteral("/data/") + name, folder_ + name);
    const QString fixtures = src + QStringLiteral("/tests/engine/fixtures/vocabulary/");
    for (const QString& name : QDir(fixtures).entryList({QStringLiteral("*.obc")}))
      copyInto(fixtures + name, folder_ + name);
    platform::setProgramFolder(folder_);
    engine::setActionHook([](const QString& word, const QStringList&, int, QString&) -> std::optional<bool> {
      static const QStringList own{"return", "cmdblock", "execcmd", "chkcmd", "select",
                                   "doesntendwith", "withoutspaces", "withspaces"};
      static const QStringList tests{"checksolve", "checkunit", "checkcurr", "checkapp", "testinteger"};
      if (own.contains(word)) return std::nullopt;
      if (tests.contains(word)) return checksHold;
      return true;
    });
    engine::LoadCommandBlocks();
  }

 private:
  QTemporaryDir dir_;
  QString folder_;
};

// state.range(0): 1 = the guarding tests hold, 0 = they all fail (more syntaxes are tried).
void BM_InterpretSentences(benchmark::State& state) {
  static Setup setup;
  checksHold = state.range(0) != 0;
  constexpr int kCount = 1000;
  const int n = int(sizeof(kSentences) / sizeof(kSentences[0]));
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      engine::AlternativesList none;
      QString out, title = QStringLiteral("|");
      engine::ClearAnswer();
      benchmark::DoNotOptimize(engine::InterpretInput(QString::fromUtf8(kSentences[i % n]), 0, 1, false, none, out,
                                                      false, false, false, title, 0, QString(), false, false));
    }
  }
  // Seconds per sentence (shown with an SI prefix, e.g. "250u" = 0.25 ms).
  state.counters["per_sentence"] = benchmark::Counter(
      double(kCount) * double(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InterpretSentences)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
