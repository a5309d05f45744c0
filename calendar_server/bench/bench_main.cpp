// main() of bench_calendar: a temporary home for the XDG folders, so the benchmarks never
// touch the user's calendar, then the registered benchmarks.
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <malloc.h>

namespace bench {

namespace {
QString& root() {
  static QString path;
  return path;
}
}  // namespace

QString freshDataFolder(const QString& name) {
  const QString folder = root() + QStringLiteral("/data/") + name;
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  return folder;
}

cycalendar::CalendarPtr openCalendar(const QString& folder) {
  auto calendar = std::make_shared<cycalendar::Calendar>();
  calendar->InitCalendarObject(folder);
  return calendar;
}

}  // namespace bench

int main(int argc, char** argv) {
  // The program keeps every month it loaded; a benchmark that frees a month after each
  // load would otherwise measure the allocator handing the heap back and faulting it in
  // again. BENCH_CALENDAR_DEFAULT_HEAP=1 measures with the allocator's defaults.
  if (qEnvironmentVariableIsEmpty("BENCH_CALENDAR_DEFAULT_HEAP")) mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
  QTemporaryDir home(QDir::tempPath() + QStringLiteral("/bench-calendar-XXXXXX"));
  bench::root() = home.path();
  for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
    const QString dir = home.path() + QLatin1Char('/') + QString::fromLatin1(var).toLower();
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv(var, QFile::encodeName(dir));
  }
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
