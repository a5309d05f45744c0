// A one-year period query on a calendar with 200 series, 25 of each repetition mode,
// half of them without end; and the occurrence walk of the same rules alone.
#include "BenchSupport.h"

#include "calendar_server/SeriesRule.h"
#include "platform/Runtime.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace cycalendar;

namespace {

DateTimeSerialPtr ruleNumber(int mode, int i) {
  auto rule = std::make_shared<DateTimeSerial>();
  rule->setRepetitionMode(mode);
  rule->setN(1 + i % 3);
  // Starts are 11 days apart; the last, i = 24, lies 264 days after 1 January 2024, on 21
  // September. Each rule has therefore begun before the year 2026 that the benchmarks ask for.
  rule->setSeriesStartDateTime(platform::DateSerial(2024, 1, 1) + i * 11);
  rule->setStartDateTime((8 + i % 10) / 24.0);
  rule->setEndDateTime((9 + i % 10) / 24.0);
  // Even i run without end, 13 of the 25 rules of a mode. The end date below is set on all of them
  // and lies after the queried year, so the bounded rules are not cut short in it either.
  rule->setEternal(i % 2 == 0);
  rule->setSeriesEndDateTime(platform::DateSerial(2027, 12, 31));
  switch (mode) {
    case calWeekly:
      // One bit per weekday, two different days per rule: i = 5 sets bits 5 and 1, giving 34.
      rule->setWeekdays(1 << (i % 7) | 1 << ((i + 3) % 7));
      break;
    case calMonthly:
      // Each fifth rule takes -1, the others values from 2 to 25.
      rule->setM(i % 5 == 0 ? -1 : 1 + i);
      break;
    case calYearly:
      rule->setInMonth(1 + i % 12);
      rule->setM(1 + i);
      break;
    case calYearly2:
      rule->setM(1 + i * 13);
      break;
    case calWeekdayInMonth:
      // The remainder 4 takes -1, the others 1 to 4: i = 6 gives 3.
      rule->setM(i % 5 == 4 ? -1 : 1 + i % 4);
      rule->setWeekdays(1 << (i % 7));
      break;
    case calWeekdayInYear:
      rule->setM(1 + i * 2);
      rule->setWeekdays(1 << (i % 7));
      break;
    case calWeekdayInYear2:
      rule->setInMonth(1 + i % 12);
      rule->setM(i % 5 == 4 ? -1 : 1 + i % 4);
      rule->setWeekdays(1 << (i % 7));
      break;
    default:
      break;
  }
  // Has to follow the setters, so that it works on the complete rule.
  rule->AdjustStartDate();
  return rule;
}

std::vector<DateTimeSerialPtr> allRules() {
  std::vector<DateTimeSerialPtr> rules;
  // Relies on the mode constants being consecutive from calDaily to calWeekdayInYear2.
  for (int mode = calDaily; mode <= calWeekdayInYear2; ++mode)
    for (int i = 0; i < 25; ++i) rules.push_back(ruleNumber(mode, i));
  return rules;
}

CalendarPtr seriesCalendar() {
  static CalendarPtr calendar;
  if (calendar) return calendar;
  calendar = bench::openCalendar(bench::freshDataFolder(QStringLiteral("series")));
  int number = 0;
  for (const DateTimeSerialPtr& rule : allRules()) {
    auto a = std::make_shared<AppointmentReal>();
    a->setParentCalendar(calendar);
    a->setTitle(QStringLiteral("Serie %1").arg(++number));
    a->setDateTime(rule);
    // Comes last, when parent, title and rule are in place; no separate call here adds the
    // appointment to the calendar.
    a->AfterDateTimeChange();
  }
  return calendar;
}

void BM_QueryYearWith200Series(benchmark::State& state) {
  const CalendarPtr calendar = seriesCalendar();
  const DateTimeNormal year(platform::DateSerial(2026, 1, 1), platform::DateSerial(2027, 1, 1));
  calendar->AllAppointmentsInPeriod(year);  // the months are loaded once
  Long entries = 0;
  for (auto _ : state) {
    const AppointmentsPtr found = calendar->AllAppointmentsInPeriod(year);
    entries = found->Count();
    benchmark::DoNotOptimize(found);
  }
  state.counters["Einträge"] = double(entries);
}
BENCHMARK(BM_QueryYearWith200Series)->Unit(benchmark::kMillisecond);

void BM_WalkYearOf200Rules(benchmark::State& state) {
  // The rules are copied into plain structures before the timing starts, so the loop measures the
  // walk without the calendar objects.
  std::vector<series::Rule> rules;
  for (const DateTimeSerialPtr& r : allRules()) {
    series::Rule rule;
    rule.startDateTime = r->StartDateTime();
    rule.endDateTime = r->EndDateTime();
    rule.seriesStartDateTime = r->SeriesStartDateTime();
    rule.seriesEndDateTime = r->SeriesEndDateTime();
    rule.repetitionMode = r->RepetitionMode();
    rule.m = r->m();
    rule.n = r->n();
    rule.inMonth = r->InMonth();
    rule.weekdays = r->Weekdays();
    rule.eternal = r->Eternal();
    rules.push_back(rule);
  }
  std::vector<series::Occurrence> out;
  for (auto _ : state) {
    // Emptied once per pass, not per month, so the counter below reports one year and not the sum
    // of all passes. The vector keeps its capacity, which spares later passes the regrowth.
    out.clear();
    for (int month = 1; month <= 12; ++month) {
      // In December month + 1 is 13; this relies on DateSerial carrying it over to 1 January 2027.
      const Date from = platform::DateSerial(2026, month, 1), to = platform::DateSerial(2026, month + 1, 1);
      for (series::Rule& rule : rules) series::overlaps(rule, from, to, &out);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["Termine"] = double(out.size());
}
BENCHMARK(BM_WalkYearOf200Rules)->Unit(benchmark::kMillisecond);

}  // namespace
