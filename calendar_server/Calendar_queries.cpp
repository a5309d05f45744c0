// Period queries of the calendar: which appointments touch a period, with filters.
//
// A query changes nothing of what it reads. An entry or a month that cannot be read (a
// link without its appointment, a damaged rule, a month file that fails to load, which
// says so itself) is left out of the answer and stays stored as it is; the query goes on
// with the next one.
#include "calendar_server/EntryFilter.h"
#include "calendar_server/NotifierHub.h"
#include "calendar_server/SerialWalk.h"
#include "calendar_server/modCalendar.h"
#include "cycalendar/AppointmentLink.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/DateTimeSerial.h"
#include "cycalendar/File.h"
#include "platform/Clock.h"
#include "platform/Runtime.h"

#include <QDir>

#include <algorithm>
#include <vector>

namespace cycalendar {

namespace {

// Months counted from year 0: year * 12 + month - 1.
Long monthIndex(Long year, Long month) { return year * 12 + month - 1; }
Long monthIndexOf(Date d) { return monthIndex(platform::Year(d), platform::Month(d)); }
Date startOfMonthIndex(Long i) { return FirstOfMonth(i / 12, i % 12 + 1); }
Long monthNumberOfIndex(Long i) { return (i / 12) * 100 + i % 12 + 1; }

// The months this calendar visits one by one in a query, ascending: those with a month
// file or held in memory here (or by another instance that wrote into them), and the
// current month, which a query creates as ever.
std::vector<Long> monthsWithFiles(Calendar& calendar) {
  std::vector<Long> months;
  const auto add = [&months](Long k) {
    if (k != 0 && IsMonthNumber(k)) months.push_back(monthIndex(k / 100, k % 100));
  };
  for (const Long k : calendar.AllFiles()) add(k);
  for (const FilePtr& f : calendar.LoadedFiles()) add(f->FileLong());
  months.push_back(monthIndexOf(platform::Clock::nowOle()));
  std::sort(months.begin(), months.end());
  months.erase(std::unique(months.begin(), months.end()), months.end());
  return months;
}

// Up to this many months without a file in a row are made one by one by a query, as
// ever (made, they serve the next query at once); a longer stretch (reminders checked
// since a long-gone date, a query over centuries) is answered without making its months.
constexpr Long kMonthsMadeOneByOne = 12;

// The records that months First to Last (a stretch without month files) would link to
// once created: those of every later month file and of the file of series without end
// that touch the stretch, in the order a created month takes them.
std::vector<AppointmentPtr> recordsReaching(Calendar& calendar, Long first, Long last) {
  std::vector<Long> later;
  const Long lastNumber = monthNumberOfIndex(last);
  for (const Long k : calendar.AllFiles())
    if (IsMonthNumber(k) && (k > lastNumber || k == 0)) later.push_back(k);
  const DateTimeNormal stretch(startOfMonthIndex(first), startOfMonthIndex(last + 1));
  std::vector<AppointmentPtr> records;
  for (const Long k : later) {
    try {
      const FilePtr file = calendar.GetFileByNumber(k, false);
      if (!file) continue;
      for (const AppointmentPtr& entry : file->Appointments()->ConvertToCollection()) {
        if (entry->AppointmentType() != 1) continue;
        const DateTimePtr dt = entry->DateTime();
        if (dt && dt->OverLapsWith(stretch)) records.push_back(entry);
      }
    } catch (const std::exception&) {
      // A month that cannot be read adds no records to this answer (see the top).
    }
  }
  return records;
}

// Calls Month(i, records) for each month i from First to Last that one of Records
// touches, with the records touching it (in their order). Halves of the stretch that no
// record touches are passed over whole.
template <typename MonthFn>
void walkStretch(Long first, Long last, const std::vector<AppointmentPtr>& records, MonthFn&& Month) {
  std::vector<AppointmentPtr> inside;
  const DateTimeNormal span(startOfMonthIndex(first), startOfMonthIndex(last + 1));
  for (const AppointmentPtr& r : records) {
    try {
      const DateTimePtr dt = r->DateTime();
      if (dt && dt->OverLapsWith(span)) inside.push_back(r);
    } catch (const std::exception&) {
      // A record whose period cannot be read is left out of this answer (see the top).
    }
  }
  if (inside.empty()) return;
  if (first == last) {
    Month(first, inside);
    return;
  }
  const Long middle = first + (last - first) / 2;
  walkStretch(first, middle, inside, Month);
  walkStretch(middle + 1, last, inside, Month);
}

// How a query lists what it finds.
struct Listing {
  bool seperateSerials = true;  // a series as one entry per occurrence
  bool useRemindTime = false;   // by the reminder's time instead of the period
  bool removeDoubles = false;   // links stay links (the caller removes the doubles)
};

// One run of a period query: the months of the period in turn (made, when they have no
// file, as far as kMonthsMadeOneByOne allows), each entry tested and listed into Found.
class PeriodQuery {
 public:
  PeriodQuery(Calendar& calendar, const DateTimeNormal& period, const EntryFilter& filter, const Listing& listing,
              std::vector<AppointmentPtr>& found)
      : m_calendar(calendar), m_period(period), m_filter(filter), m_listing(listing), m_found(found) {
    // Only the calendar's range holds entries. Dates are shifted and compared as moments:
    // before 30 Dec 1899 the plain values do not order like the times they stand for.
    const Date start = listing.useRemindTime ? MomentPlus(period.StartDateTime(), -1) : period.StartDateTime();
    const Date end = listing.useRemindTime ? MomentPlus(period.EndDateTime(), 1) : period.EndDateTime();
    m_start = platform::ClampToCalendarRange(start);
    m_end = platform::ClampToCalendarRange(end);
    // A period ending exactly at midnight on the first of a month does not touch that month.
    m_firstIndex = monthIndexOf(m_start);
    m_lastIndex = monthIndexOf(MomentPlus(m_end, -0.00001));
  }

  void run();

 private:
  DateTimeNormal periodOfMonth(Long i) const {
    return DateTimeNormal(i == m_firstIndex ? m_start : startOfMonthIndex(i),
                          i == m_lastIndex ? m_end : startOfMonthIndex(i + 1));
  }
  bool remindsInside(Date start, Long remindAt, const DateTimeNormal& monthPeriod) const {
    return DateInPeriods(MomentPlus(start, remindAt / 86400.0), monthPeriod, m_period);
  }
  std::vector<Long> monthsToVisit() const;
  void visitMonth(Long i);
  void visitStretch(Long first, Long last);
  void consider(const AppointmentPtr& e, const DateTimeNormal& monthPeriod, bool isFirst);
  void listOccurrences(const AppointmentPtr& e, DateTimeSerial& serial, const DateTimeNormal& monthPeriod,
                       bool isFirst);
  void listPlain(const AppointmentPtr& e, DateTime& dt, const DateTimeNormal& monthPeriod);

  Calendar& m_calendar;
  const DateTimeNormal& m_period;
  EntryFilter m_filter;
  Listing m_listing;
  std::vector<AppointmentPtr>& m_found;
  std::vector<series::Occurrence> m_occurrences;
  Date m_start = 0, m_end = 0;
  Long m_firstIndex = 0, m_lastIndex = 0;
};

// Mostly every month of the period is in memory already; otherwise the months with a
// file (or in memory), to pass over the stretches without one.
std::vector<Long> PeriodQuery::monthsToVisit() const {
  for (Long i = m_firstIndex; i <= m_lastIndex; ++i)
    if (!m_calendar.LoadedFiles().Exists(Appointments::KeyOf(monthNumberOfIndex(i)))) return monthsWithFiles(m_calendar);
  return {};
}

void PeriodQuery::run() {
  std::vector<Long> withFiles = monthsToVisit();
  bool listed = false;
  for (Long i = m_firstIndex; i <= m_lastIndex;) {
    const auto next = std::lower_bound(withFiles.begin(), withFiles.end(), i);
    if (withFiles.empty() || (next != withFiles.end() && *next == i)) {
      visitMonth(i++);
      continue;
    }
    const Long last = next == withFiles.end() ? m_lastIndex : std::min(m_lastIndex, *next - 1);
    if (last - i < kMonthsMadeOneByOne) {
      // A short stretch without files: its months are made, as they serve the next query.
      for (; i <= last; ++i) visitMonth(i);
      continue;
    }
    if (!listed) {
      // Files that others have written since this calendar listed its folder.
      listed = true;
      m_calendar.AddMonthFilesOnDisk();
      withFiles = monthsWithFiles(m_calendar);
      continue;
    }
    visitStretch(i, last);
    i = last + 1;
  }
}

void PeriodQuery::visitMonth(Long i) {
  try {
    const DateTimeNormal monthPeriod = periodOfMonth(i);
    Long month = i % 12 + 1, year = i / 12;
    QString name;
    const FilePtr file = m_calendar.GetFile(month, year, name, true);
    if (!file) return;
    // A copy: handling notifier events during the walk may change the month.
    const AppointmentCollection entries = file->Appointments()->ConvertToCollection();
    for (const AppointmentPtr& e : entries) consider(e, monthPeriod, i == m_firstIndex);
  } catch (const std::exception&) {
    // A month that cannot be fetched is left out of this answer (see the top).
  }
}

// A long stretch of months without a file is not made month by month: what the months
// would hold once made are links to the records of later months that reach into them,
// and these are taken from there at once.
void PeriodQuery::visitStretch(Long first, Long last) {
  walkStretch(first, last, recordsReaching(m_calendar, first, last),
              [this](Long m, const std::vector<AppointmentPtr>& records) {
                const DateTimeNormal monthPeriod = periodOfMonth(m);
                Long id = 0;
                for (const AppointmentPtr& r : records) {
                  auto link = std::make_shared<AppointmentLink>();
                  link->setDestinationFile(r->OutsideFile());
                  link->setDestinationID(r->OutsideID());
                  link->setOutsideFile(monthNumberOfIndex(m));
                  link->setOutsideID(++id);
                  link->setDestinationAppointment(r);
                  consider(link, monthPeriod, m == m_firstIndex);
                }
              });
}

// One entry of a month (a link of a month without file included) tested and listed.
void PeriodQuery::consider(const AppointmentPtr& e, const DateTimeNormal& monthPeriod, bool isFirst) {
  try {
    if (!m_filter.accepts(*e)) return;
    if (m_listing.useRemindTime && !e->Remind()) return;
    const DateTimePtr dt = e->DateTime();
    if (!dt) return;
    if (auto* const serial = m_listing.seperateSerials ? dynamic_cast<DateTimeSerial*>(dt.get()) : nullptr)
      listOccurrences(e, *serial, monthPeriod, isFirst);
    else
      listPlain(e, *dt, monthPeriod);
  } catch (const std::exception&) {
    // An entry that cannot be read is left out of this answer (see the top).
  }
}

// The walk's plain values; each listed occurrence gets its own entry and period.
void PeriodQuery::listOccurrences(const AppointmentPtr& e, DateTimeSerial& serial, const DateTimeNormal& monthPeriod,
                                  bool isFirst) {
  m_occurrences.clear();
  if (!SerialOccurrences(serial, monthPeriod.StartDateTime(), monthPeriod.EndDateTime(), m_occurrences)) return;
  for (const series::Occurrence& o : m_occurrences) {
    // An occurrence running over a month boundary is listed in the first month of the
    // search that it touches only.
    if (!isFirst && MomentBefore(o.start, monthPeriod.StartDateTime())) continue;
    if (m_listing.useRemindTime && !remindsInside(o.start, e->RemindAt(), monthPeriod)) continue;
    auto occurrence = std::make_shared<AppointmentLink>();
    occurrence->setDestinationAppointment(e);
    occurrence->setOwnPeriod(std::make_shared<DateTimeNormal>(o.start, o.end));
    m_found.push_back(std::move(occurrence));
  }
}

void PeriodQuery::listPlain(const AppointmentPtr& e, DateTime& dt, const DateTimeNormal& monthPeriod) {
  if (!dt.OverLapsWith(monthPeriod, nullptr, false)) return;
  if (m_listing.useRemindTime && !remindsInside(dt.StartDateTime(), e->RemindAt(), monthPeriod)) return;
  if (e->AppointmentType() == 1 || m_listing.removeDoubles) {
    m_found.push_back(e);
  } else if (AppointmentPtr behind = e->getAppointment()) {
    m_found.push_back(std::move(behind));
  }
}

}  // namespace

void Calendar::AddMonthFilesOnDisk() {
  const QDir dir(m_Path);
  const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    if (name.startsWith(QLatin1Char('.')) || !name.endsWith(QLatin1String(".kmf"))) continue;
    const QString key = name.section(QLatin1Char('.'), 0, 0).trimmed();
    bool ok = false;
    const Long number = key.toInt(&ok);
    if (!ok || m_AllFiles.Exists(key)) continue;
    m_AllFiles.Add(number, key);
  }
}

AppointmentsPtr Calendar::QueryPeriod(const DateTimeNormal& Period, bool SeperateSerials, bool AlsoAllDay,
                                      bool OnlyAllDay, bool UseRemindTime, const QString& Title, Long Flags,
                                      Long NotFlags, Long OrFlags, Long NotAndFlags, bool RemoveDoubles) {
  // A process the hub dropped answers from months that have caught up.
  NotifierHub::GetHubIfAny().CatchUpIfDropped();
  // Gathered first and handed over in one piece: a year of series is thousands of entries.
  // The buffer stays with the thread (a query inside a query takes a fresh one).
  thread_local std::vector<AppointmentPtr> buffer;
  thread_local int depth = 0;
  std::vector<AppointmentPtr> own;
  std::vector<AppointmentPtr>& found = depth == 0 ? buffer : own;
  struct Depth {
    Depth() { ++depth; }
    ~Depth() { --depth; }
  };
  found.clear();
  {
    const Depth inside;
    try {
      PeriodQuery(*this, Period, EntryFilter{Title, AlsoAllDay, OnlyAllDay, Flags, NotFlags, OrFlags, NotAndFlags},
                  Listing{SeperateSerials, UseRemindTime, RemoveDoubles}, found)
          .run();
    } catch (const std::exception&) {
      // What was found before the failure is the answer (see the top).
    }
  }
  auto result = std::make_shared<Appointments>();
  result->Reserve(Long(found.size()));
  for (AppointmentPtr& e : found) result->Add(std::move(e));
  found.clear();
  try {
    if (RemoveDoubles) result->RemoveDoubles();
  } catch (const std::exception&) {
    // A link without its appointment ends the clearing: the answer keeps some doubles,
    // and nothing stored changes.
  }
  return result;
}

AppointmentsPtr Calendar::AllAppointmentsInPeriod(const DateTimeNormal& Period, bool SeperateSerials, bool AlsoAllDay,
                                                  bool OnlyAllDay, bool UseRemindTime, Long Flags, Long NotFlags,
                                                  Long OrFlags, Long NotAndFlags, bool RemoveDoubles) {
  return QueryPeriod(Period, SeperateSerials, AlsoAllDay, OnlyAllDay, UseRemindTime, QString(), Flags, NotFlags,
                     OrFlags, NotAndFlags, RemoveDoubles);
}

}  // namespace cycalendar
