// Period queries of the calendar: which appointments touch a period, with filters, and
// the search for the appointment of a title nearest to a moment.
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
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <limits>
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
      // a month that cannot be read adds nothing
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
  auto result = std::make_shared<Appointments>();
  // Gathered first and handed over in one piece: a year of series is thousands of entries.
  // The buffer stays with the thread (a query inside a query takes a fresh one).
  thread_local std::vector<AppointmentPtr> buffer;
  thread_local int depth = 0;
  std::vector<AppointmentPtr> own;
  std::vector<AppointmentPtr>& found = depth == 0 ? buffer : own;
  ++depth;
  found.clear();
  std::vector<series::Occurrence> occurrences;
  try {
    const bool titleFilter = !Title.isEmpty();
    // Dates are shifted and compared as moments: before 30 Dec 1899 the plain values do
    // not order like the times they stand for.
    const Date start = UseRemindTime ? MomentPlus(Period.StartDateTime(), -1) : Period.StartDateTime();
    const Date end = UseRemindTime ? MomentPlus(Period.EndDateTime(), 1) : Period.EndDateTime();
    // A period ending exactly at midnight on the first of a month does not touch that month.
    const Long firstIndex = monthIndexOf(start);
    const Long lastIndex = monthIndexOf(MomentPlus(end, -0.00001));

    // One entry of a month (a link of a month without file included) tested and listed.
    const auto consider = [&](const AppointmentPtr& e, const DateTimeNormal& monthPeriod, bool isFirst) {
      try {
        if (titleFilter && e->Title().trimmed().toLower() != Title) return;
        const Long f = e->Flags();
        if ((f & Flags) != Flags) return;
        if (OrFlags != 0 && !((f & OrFlags) > 0)) return;
        if (NotAndFlags != 0 && (f & NotAndFlags) == NotAndFlags) return;
        if ((f & NotFlags) != 0) return;
        const bool allDay = e->AllDay();
        if (allDay && !AlsoAllDay) return;
        if (!allDay && OnlyAllDay) return;
        if (UseRemindTime && !e->Remind()) return;
        const DateTimePtr dt = e->DateTime();
        if (!dt) return;
        auto* const serial = SeperateSerials ? dynamic_cast<DateTimeSerial*>(dt.get()) : nullptr;
        if (serial) {
          // The walk's plain values; each listed occurrence gets its own entry and period.
          occurrences.clear();
          if (!SerialOccurrences(*serial, monthPeriod.StartDateTime(), monthPeriod.EndDateTime(), occurrences))
            return;
          for (const series::Occurrence& o : occurrences) {
            // An occurrence running over a month boundary is listed in the first month of
            // the search that it touches only.
            if (!isFirst && MomentBefore(o.start, monthPeriod.StartDateTime())) continue;
            if (UseRemindTime && !DateInPeriods(MomentPlus(o.start, e->RemindAt() / 86400.0), monthPeriod, Period))
              continue;
            auto occurrence = std::make_shared<AppointmentLink>();
            occurrence->setDestinationAppointment(e);
            occurrence->setOwnPeriod(std::make_shared<DateTimeNormal>(o.start, o.end));
            found.push_back(std::move(occurrence));
          }
          return;
        }
        if (!dt->OverLapsWith(monthPeriod, nullptr, false)) return;
        if (UseRemindTime &&
            !DateInPeriods(MomentPlus(dt->StartDateTime(), e->RemindAt() / 86400.0), monthPeriod, Period))
          return;
        if (e->AppointmentType() == 1 || RemoveDoubles) {
          found.push_back(e);
        } else if (AppointmentPtr behind = e->getAppointment()) {
          found.push_back(std::move(behind));
        }
      } catch (const std::exception&) {
        // this entry is skipped
      }
    };
    const auto periodOfMonth = [&](Long i) {
      return DateTimeNormal(i == firstIndex ? start : startOfMonthIndex(i),
                            i == lastIndex ? end : startOfMonthIndex(i + 1));
    };

    // Each month with a file (or in memory) is looked at; mostly every month of the
    // period is in memory already.
    const auto visit = [&](Long i) {
      try {
        const DateTimeNormal monthPeriod = periodOfMonth(i);
        Long month = i % 12 + 1, year = i / 12;
        QString name;
        const FilePtr file = GetFile(month, year, name, true);
        if (!file) return;
        // A copy: handling notifier events during the walk may change the month.
        const AppointmentCollection entries = file->Appointments()->ConvertToCollection();
        for (const AppointmentPtr& e : entries) consider(e, monthPeriod, i == firstIndex);
      } catch (const std::exception&) {
        // this month is skipped
      }
    };
    std::vector<Long> withFiles;
    for (Long i = firstIndex; i <= lastIndex; ++i) {
      if (!m_LoadedFiles.Exists(Appointments::KeyOf(monthNumberOfIndex(i)))) {
        withFiles = monthsWithFiles(*this);
        break;
      }
    }
    bool listed = false;
    for (Long i = firstIndex; i <= lastIndex;) {
      const auto next = std::lower_bound(withFiles.begin(), withFiles.end(), i);
      if (withFiles.empty() || (next != withFiles.end() && *next == i)) {
        visit(i++);
        continue;
      }
      const Long last = next == withFiles.end() ? lastIndex : std::min(lastIndex, *next - 1);
      if (last - i < kMonthsMadeOneByOne) {
        // A short stretch without files: its months are made, as they serve the next query.
        for (; i <= last; ++i) visit(i);
        continue;
      }
      if (!listed) {
        // Files that others have written since this calendar listed its folder.
        listed = true;
        AddMonthFilesOnDisk();
        withFiles = monthsWithFiles(*this);
        continue;
      }
      // A long stretch of months without a file is not made month by month: what the
      // months would hold once made are links to the records of later months that reach
      // into them, and these are taken from there at once.
      try {
        walkStretch(i, last, recordsReaching(*this, i, last),
                    [&](Long m, const std::vector<AppointmentPtr>& records) {
                      const DateTimeNormal monthPeriod = periodOfMonth(m);
                      Long id = 0;
                      for (const AppointmentPtr& r : records) {
                        auto link = std::make_shared<AppointmentLink>();
                        link->setDestinationFile(r->OutsideFile());
                        link->setDestinationID(r->OutsideID());
                        link->setOutsideFile(monthNumberOfIndex(m));
                        link->setOutsideID(++id);
                        link->setDestinationAppointment(r);
                        consider(link, monthPeriod, m == firstIndex);
                      }
                    });
      } catch (const std::exception&) {
        // these months are skipped
      }
      i = last + 1;
    }
  } catch (const std::exception&) {
    // what was found so far is the answer
  }
  --depth;
  result->Reserve(Long(found.size()));
  for (AppointmentPtr& e : found) result->Add(std::move(e));
  found.clear();
  try {
    if (RemoveDoubles) result->RemoveDoubles();
  } catch (const std::exception&) {
  }
  return result;
}

AppointmentsPtr Calendar::AllAppointmentsInPeriod(const DateTimeNormal& Period, bool SeperateSerials, bool AlsoAllDay,
                                                  bool OnlyAllDay, bool UseRemindTime, Long Flags, Long NotFlags,
                                                  Long OrFlags, Long NotAndFlags, bool RemoveDoubles) {
  return QueryPeriod(Period, SeperateSerials, AlsoAllDay, OnlyAllDay, UseRemindTime, QString(), Flags, NotFlags,
                     OrFlags, NotAndFlags, RemoveDoubles);
}

namespace {

// The filters of a search for the appointment nearest to a moment.
struct SearchFilter {
  QString title;  // trimmed, lower case; empty = any
  bool seperateSerials, alsoAllDay, onlyAllDay;
  Long flags, notFlags, orFlags, notAndFlags;

  bool accepts(Appointment& e) const {
    if (!title.isEmpty() && e.Title().trimmed().toLower() != title) return false;
    const Long f = e.Flags();
    if ((f & flags) != flags) return false;
    if (orFlags != 0 && !((f & orFlags) > 0)) return false;
    if (notAndFlags != 0 && (f & notAndFlags) == notAndFlags) return false;
    if ((f & notFlags) != 0) return false;
    const bool allDay = e.AllDay();
    if (allDay && !alsoAllDay) return false;
    if (!allDay && onlyAllDay) return false;
    return true;
  }
};

qint64 seconds(Date d) { return platform::OleSeconds(d); }

Long nextMonthNumber(Long k) { return k % 100 == 12 ? (k / 100 + 1) * 100 + 1 : k + 1; }
Long previousMonthNumber(Long k) { return k % 100 == 1 ? (k / 100 - 1) * 100 + 12 : k - 1; }
Date startOfMonthNumber(Long k) { return FirstOfMonth(k / 100, k % 100); }

// The calendar's range: 1.1.100 up to the end of 31.12.9999.
constexpr Date kCalendarStart = -657434.0;
constexpr Date kCalendarEnd = 2958466.0;

// Entries of Candidates in Period, listed as a period query lists them.
void collectInPeriod(const std::vector<AppointmentPtr>& candidates, const DateTimeNormal& period,
                     const SearchFilter& filter, std::vector<AppointmentPtr>& out) {
  for (const AppointmentPtr& e : candidates) {
    try {
      const DateTimePtr dt = e->DateTime();
      if (!dt) continue;
      PeriodCollection occurrences;
      if (!dt->OverLapsWith(period, &occurrences, filter.seperateSerials)) continue;
      if (dt->DateTimeType() == 2 && filter.seperateSerials) {
        for (const DateTimeNormalPtr& o : occurrences) {
          auto occurrence = std::make_shared<AppointmentLink>();
          occurrence->setDestinationAppointment(e);
          occurrence->setOwnPeriod(o);
          out.push_back(occurrence);
        }
      } else if (e->AppointmentType() == 1) {
        out.push_back(e);
      } else if (const AppointmentPtr behind = e->getAppointment()) {
        out.push_back(behind);
      }
    } catch (const std::exception&) {
      // this entry is skipped
    }
  }
}

}  // namespace

AppointmentPtr Calendar::FindAppointment(const QString& ApmName, Integer Direction, Date StartAt,
                                         bool SeperateSerials, bool AlsoAllDay, bool OnlyAllDay, Long Flags,
                                         Long NotFlags, Long OrFlags, Long NotAndFlags) {
  // Only months that can hold entries are looked at: those with a month file, and the
  // stretches without one that an entry of the next month file (or a series without end)
  // reaches into. Every entry lives in the file of its last month and is linked from each
  // earlier month file it touches, so nothing is passed over.
  std::vector<Long> months;
  bool endlessFile = false;
  for (const Long k : m_AllFiles) {
    if (k == 0) endlessFile = true;
    else if (IsMonthNumber(k)) months.push_back(k);
  }
  if (months.empty() && !endlessFile) return nullptr;  // no month file: nothing to find
  std::sort(months.begin(), months.end());

  if (StartAt == 0) StartAt = platform::Clock::nowOle();
  const SearchFilter filter{ApmName.trimmed().toLower(), SeperateSerials, AlsoAllDay, OnlyAllDay,
                            Flags,  NotFlags,          OrFlags,   NotAndFlags};
  const qint64 startSeconds = seconds(StartAt);
  const Long startMonth = MonthNumberOf(StartAt);

  QElapsedTimer clock;
  clock.start();
  const auto timeUp = [&clock] { return clock.elapsed() >= 1000; };

  // The matching series without end, looked up once.
  std::vector<AppointmentPtr> endless;
  if (endlessFile) {
    try {
      if (const FilePtr file = GetFileByNumber(0, true))
        for (const AppointmentPtr& e : file->Appointments()->ConvertToCollection())
          if (filter.accepts(*e)) endless.push_back(e);
    } catch (const std::exception&) {
      // no series without end
    }
  }

  // The entries of month file K that match and begin before it (they may reach back into
  // the months before K), with the matching series without end.
  const auto reachingBack = [&](Long k) {
    std::vector<AppointmentPtr> out = endless;
    if (k == 0) return out;
    try {
      const FilePtr file = GetFileByNumber(k, true);
      if (!file) return out;
      const qint64 monthStart = seconds(startOfMonthNumber(k));
      for (const AppointmentPtr& e : file->Appointments()->ConvertToCollection()) {
        if (!filter.accepts(*e)) continue;
        const DateTimePtr dt = e->DateTime();
        if (dt && seconds(dt->GetFirstDate()) < monthStart) out.push_back(e);
      }
    } catch (const std::exception&) {
      // what could be read is looked at
    }
    return out;
  };

  struct Found {
    AppointmentPtr entry;
    qint64 distance = 0;
  };
  const auto nearest = [&](const std::vector<AppointmentPtr>& found, bool forward, Found& best) {
    for (const AppointmentPtr& e : found) {
      const DateTimePtr dt = e->DateTime();
      if (!dt) continue;
      const qint64 d = std::llabs(seconds(forward ? dt->StartDateTime() : dt->EndDateTime()) - startSeconds);
      if (!best.entry || d < best.distance) best = {e, d};
    }
  };
  const auto query = [&](Date from, Date to, bool forward, Found& best) {
    const auto found = QueryPeriod(DateTimeNormal(from, to), SeperateSerials, AlsoAllDay, OnlyAllDay, false,
                                   filter.title, Flags, NotFlags, OrFlags, NotAndFlags, false);
    std::vector<AppointmentPtr> entries;
    for (const AppointmentPtr& e : *found) entries.push_back(e);
    nearest(entries, forward, best);
  };
  // A stretch without month files, looked at year by year from the side nearest to the
  // start, and only where one of the candidates can have a date.
  const auto searchGap = [&](Date from, Date to, const std::vector<AppointmentPtr>& candidates, bool forward,
                             Found& best) {
    if (candidates.empty() || seconds(from) >= seconds(to)) return;
    qint64 first = std::numeric_limits<qint64>::max(), last = std::numeric_limits<qint64>::min();
    for (const AppointmentPtr& e : candidates) {
      const DateTimePtr dt = e->DateTime();
      if (!dt) continue;
      const Date lastDate = dt->GetLastDate();
      const bool endlessSeries = dt->DateTimeType() == 2 && lastDate == -1;
      first = std::min(first, seconds(dt->GetFirstDate()));
      last = std::max(last, endlessSeries ? seconds(kCalendarEnd) : seconds(lastDate));
    }
    const qint64 lo = std::max(seconds(from), first), hi = std::min(seconds(to), last + 1);
    if (lo >= hi) return;
    Date a = platform::OleFromSeconds(lo), b = platform::OleFromSeconds(hi);
    while (!timeUp()) {
      std::vector<AppointmentPtr> found;
      Date pieceStart = a, pieceEnd = b;
      if (forward) {
        pieceEnd = platform::DateAdd(QStringLiteral("yyyy"), 1, a);
        if (seconds(pieceEnd) > seconds(b)) pieceEnd = b;
      } else {
        pieceStart = platform::DateAdd(QStringLiteral("yyyy"), -1, b);
        if (seconds(pieceStart) < seconds(a)) pieceStart = a;
      }
      collectInPeriod(candidates, DateTimeNormal(pieceStart, pieceEnd), filter, found);
      nearest(found, forward, best);
      if (best.entry) return;
      if (forward) {
        if (seconds(pieceEnd) >= seconds(b)) return;
        a = pieceEnd;
      } else {
        if (seconds(pieceStart) <= seconds(a)) return;
        b = pieceStart;
      }
    }
  };

  Found forwardBest, backwardBest;
  if (Direction >= 0) {
    // The rest of the start's month, then month file by month file.
    query(StartAt, startOfMonthNumber(nextMonthNumber(startMonth)), true, forwardBest);
    Long current = startMonth;
    while (!forwardBest.entry && !timeUp()) {
      const Long next = nextMonthNumber(current);
      const auto it = std::lower_bound(months.begin(), months.end(), next);
      const Long k = it == months.end() ? 0 : *it;
      if (k != next) {
        const Date gapEnd = k ? startOfMonthNumber(k) : kCalendarEnd;
        searchGap(std::max(startOfMonthNumber(next), StartAt), gapEnd, reachingBack(k), true, forwardBest);
        if (forwardBest.entry || k == 0) break;
      }
      query(startOfMonthNumber(k), startOfMonthNumber(nextMonthNumber(k)), true, forwardBest);
      current = k;
    }
  }
  if (Direction <= 0) {
    // The start's month up to the start, then month file by month file backwards; the
    // month after a stretch without files is always one that was looked at (and so has
    // its file in memory with every entry reaching into it).
    query(startOfMonthNumber(startMonth), StartAt, false, backwardBest);
    Long current = startMonth;
    while (!backwardBest.entry && !timeUp()) {
      const Long previous = previousMonthNumber(current);
      const auto it = std::upper_bound(months.begin(), months.end(), previous);
      const Long k = it == months.begin() ? 0 : *std::prev(it);
      if (k != previous) {
        const Date gapStart = k ? startOfMonthNumber(nextMonthNumber(k)) : kCalendarStart;
        searchGap(gapStart, std::min(startOfMonthNumber(current), StartAt), reachingBack(current), false,
                  backwardBest);
        if (backwardBest.entry || k == 0) break;
      }
      query(startOfMonthNumber(k), startOfMonthNumber(nextMonthNumber(k)), false, backwardBest);
      current = k;
    }
  }
  if (!forwardBest.entry) return backwardBest.entry;
  if (!backwardBest.entry) return forwardBest.entry;
  return backwardBest.distance < forwardBest.distance ? backwardBest.entry : forwardBest.entry;
}

}  // namespace cycalendar
