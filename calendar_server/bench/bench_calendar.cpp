// Month files of 1,000 appointments, and period queries over ten years of 300
// appointments a month.
#include "BenchSupport.h"

#include "platform/Runtime.h"

#include <benchmark/benchmark.h>

#include <QFile>

using namespace cycalendar;

namespace {

// A month with `count` appointments spread over its days, each with a little text.
FilePtr filledMonth(const CalendarPtr& calendar, int year, int month, int count) {
  // The month is built in memory only; the caller decides whether it reaches the disk, through
  // writeMonth or a save.
  auto file = std::make_shared<File>();
  // 2026 and 5 give 202605, the number BM_LoadMonth1000 sets by hand for the same month.
  const Long number = year * 100 + month;
  file->setFileLong(number);
  file->setFileName(QString::number(number));
  file->setMonth(month);
  file->setYear(year);
  file->setFilePath(calendar->Path() + QLatin1Char('/') + QString::number(number) + QStringLiteral(".kmf"));
  file->setParentCalendar(calendar);
  const Date first = platform::DateSerial(year, month, 1);
  for (int i = 0; i < count; ++i) {
    auto a = std::make_shared<AppointmentReal>();
    a->setID(i + 1);
    a->setFile(number);
    a->setTitle(QStringLiteral("Besprechung %1").arg(i + 1));
    a->setNotes(QStringLiteral("Raum 4.12, Unterlagen mitbringen"));
    a->setCategory(i % 3 == 0 ? QStringLiteral("Arbeit") : QString());
    a->setRemind(i % 2 == 0);
    a->setRemindAt(-900);
    // A Date counts days, so hours are added as fractions of 24. For i = 29 the day offset is 1
    // and the hour 8 + 9, which gives the 2nd of the month from 17:00 to 18:00. Offsets stay below
    // 28, so the entries fit even into February.
    const Date start = first + (i % 28) + (8 + (i % 10)) / 24.0;
    a->setDateTime(std::make_shared<DateTimeNormal>(start, start + 1 / 24.0));
    file->Appointments()->AddKeyed(a);
  }
  return file;
}

void writeMonth(const FilePtr& file) {
  QFile out(file->FilePath());
  out.open(QIODevice::WriteOnly | QIODevice::Truncate);
  out.write(file->toBytes());
}

void BM_LoadMonth1000(benchmark::State& state) {
  const CalendarPtr calendar = bench::openCalendar(bench::freshDataFolder(QStringLiteral("load")));
  const FilePtr source = filledMonth(calendar, 2026, 5, 1000);
  writeMonth(source);
  for (auto _ : state) {
    // A new object in each pass, so the count checked below comes from this load alone and not
    // from an earlier one.
    auto file = std::make_shared<File>();
    file->setFileLong(202605);
    file->setFilePath(source->FilePath());
    file->setParentCalendar(calendar);
    benchmark::DoNotOptimize(file->Load());
    // Keeps a failed or partial load from being reported as a fast one.
    if (file->Appointments()->Count() != 1000) state.SkipWithError("month not read");
  }
}
BENCHMARK(BM_LoadMonth1000)->Unit(benchmark::kMillisecond);

void BM_SaveMonth1000(benchmark::State& state) {
  const CalendarPtr calendar = bench::openCalendar(bench::freshDataFolder(QStringLiteral("save")));
  const FilePtr file = filledMonth(calendar, 2026, 5, 1000);
  for (auto _ : state) {
    // Set again in each pass, because the save depends on the month being marked as changed.
    file->setChanged(true);
    file->SaveIfChanged();
  }
}
BENCHMARK(BM_SaveMonth1000)->Unit(benchmark::kMillisecond);

// Ten years (2020-2029) of month files with 300 appointments each, loaded once.
CalendarPtr tenYears() {
  // Kept for the whole process: the library calls the benchmark function several times, for each
  // argument and while it settles the number of iterations, and the ten years are to be written
  // and loaded just once.
  static CalendarPtr calendar;
  if (calendar) return calendar;
  const QString folder = bench::freshDataFolder(QStringLiteral("tenyears"));
  {
    // Serves only as parent and path for the months being written. The calendar that is measured
    // is opened afterwards on the same folder, so it starts from the files and not from these
    // objects.
    const CalendarPtr writer = bench::openCalendar(folder);
    for (int year = 2020; year <= 2029; ++year)
      for (int month = 1; month <= 12; ++month) writeMonth(filledMonth(writer, year, month, 300));
  }
  calendar = bench::openCalendar(folder);
  // Spans all 120 months, so that loading them falls outside the timed loop.
  calendar->AllAppointmentsInPeriod(DateTimeNormal(platform::DateSerial(2020, 1, 1), platform::DateSerial(2030, 1, 1)));
  return calendar;
}

void BM_QueryPeriod(benchmark::State& state) {
  const CalendarPtr calendar = tenYears();
  const Date start = platform::DateSerial(2025, 6, 9);  // a Monday
  // The argument is a length in days: 7 gives 9 to 16 June, while 30 reaches 9 July and so touches
  // a second month.
  const DateTimeNormal period(start, start + double(state.range(0)));
  for (auto _ : state) {
    const AppointmentsPtr found = calendar->AllAppointmentsInPeriod(period);
    benchmark::DoNotOptimize(found->Count());
  }
}
BENCHMARK(BM_QueryPeriod)->Arg(1)->Arg(7)->Arg(30)->ArgName("days")->Unit(benchmark::kMicrosecond);

}  // namespace
