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

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace cycalendar {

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
    const Date start = UseRemindTime ? Period.StartDateTime() - 1 : Period.StartDateTime();
    const Date end = UseRemindTime ? Period.EndDateTime() + 1 : Period.EndDateTime();
    const int firstYear = platform::Year(start);
    const int lastYear = platform::Year(end - 0.00001);
    const int firstMonthOfFirstYear = platform::Month(start);
    const int lastMonthOfLastYear = platform::Month(end - 0.00001);
    for (int y = firstYear; y <= lastYear; ++y) {
      const int firstMonth = y == firstYear ? firstMonthOfFirstYear : 1;
      const int lastMonth = y == lastYear ? lastMonthOfLastYear : 12;
      for (int m = firstMonth; m <= lastMonth; ++m) {
        try {
          const bool isFirst = y == firstYear && m == firstMonthOfFirstYear;
          const bool isLast = y == lastYear && m == lastMonthOfLastYear;
          const DateTimeNormal monthPeriod(isFirst ? start : FirstOfMonth(y, m), isLast ? end : FirstOfMonth(y, m + 1));
          Long month = m, year = y;
          QString name;
          const FilePtr file = GetFile(month, year, name, true);
          if (!file) continue;
          // A copy: handling notifier events during the walk may change the month.
          const AppointmentCollection entries = file->Appointments()->ConvertToCollection();
          for (const AppointmentPtr& e : entries) {
            try {
              if (titleFilter && e->Title().trimmed().toLower() != Title) continue;
              const Long f = e->Flags();
              if ((f & Flags) != Flags) continue;
              if (OrFlags != 0 && !((f & OrFlags) > 0)) continue;
              if (NotAndFlags != 0 && (f & NotAndFlags) == NotAndFlags) continue;
              if ((f & NotFlags) != 0) continue;
              const bool allDay = e->AllDay();
              if (allDay && !AlsoAllDay) continue;
              if (!allDay && OnlyAllDay) continue;
              if (UseRemindTime && !e->Remind()) continue;
              const DateTimePtr dt = e->DateTime();
              if (!dt) continue;
              auto* const serial = SeperateSerials ? dynamic_cast<DateTimeSerial*>(dt.get()) : nullptr;
              if (serial) {
                // The walk's plain values; each listed occurrence gets its own entry and period.
                occurrences.clear();
                if (!SerialOccurrences(*serial, monthPeriod.StartDateTime(), monthPeriod.EndDateTime(), occurrences))
                  continue;
                for (const series::Occurrence& o : occurrences) {
                  // An occurrence running over a month boundary is listed in the first
                  // month of the search that it touches only.
                  if (!isFirst && o.start < monthPeriod.StartDateTime()) continue;
                  if (UseRemindTime && !DateInPeriods(o.start + e->RemindAt() / 86400.0, monthPeriod, Period))
                    continue;
                  auto occurrence = std::make_shared<AppointmentLink>();
                  occurrence->setDestinationAppointment(e);
                  occurrence->setOwnPeriod(std::make_shared<DateTimeNormal>(o.start, o.end));
                  found.push_back(std::move(occurrence));
                }
                continue;
              }
              if (!dt->OverLapsWith(monthPeriod, nullptr, false)) continue;
              if (UseRemindTime && !DateInPeriods(dt->StartDateTime() + e->RemindAt() / 86400.0, monthPeriod, Period))
                continue;
              if (e->AppointmentType() == 1 || RemoveDoubles) {
                found.push_back(e);
              } else if (AppointmentPtr behind = e->getAppointment()) {
                found.push_back(std::move(behind));
              }
            } catch (const std::exception&) {
              // this entry is skipped
            }
          }
        } catch (const std::exception&) {
          // this month is skipped
        }
      }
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
