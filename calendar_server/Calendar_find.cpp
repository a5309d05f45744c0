// The search for the appointment of a title nearest to a moment: month file by month
// file away from the moment, forward, backward or both ways, for at most a second.
//
// Only months that can hold entries are looked at: those with a month file, and the
// stretches without one that an entry of the next month file (or a series without end)
// reaches into. Every entry lives in the file of its last month and is linked from each
// earlier month file it touches, so nothing is passed over. Like a period query the
// search changes nothing: what cannot be read is left out and stays stored as it is.
#include "calendar_server/EntryFilter.h"
#include "calendar_server/modCalendar.h"
#include "cycalendar/AppointmentLink.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/File.h"
#include "platform/Clock.h"
#include "platform/Runtime.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace cycalendar {

namespace {

qint64 seconds(Date d) { return platform::OleSeconds(d); }

Long nextMonthNumber(Long k) { return k % 100 == 12 ? (k / 100 + 1) * 100 + 1 : k + 1; }
Long previousMonthNumber(Long k) { return k % 100 == 1 ? (k / 100 - 1) * 100 + 12 : k - 1; }
Date startOfMonthNumber(Long k) { return FirstOfMonth(k / 100, k % 100); }

// A search gives up after this long.
constexpr qint64 kSearchMs = 1000;

// Entries of Candidates in Period, listed as a period query lists them.
void collectInPeriod(const std::vector<AppointmentPtr>& candidates, const DateTimeNormal& period,
                     bool seperateSerials, std::vector<AppointmentPtr>& out) {
  for (const AppointmentPtr& e : candidates) {
    try {
      const DateTimePtr dt = e->DateTime();
      if (!dt) continue;
      PeriodCollection occurrences;
      if (!dt->OverLapsWith(period, &occurrences, seperateSerials)) continue;
      if (dt->DateTimeType() == 2 && seperateSerials) {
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
      // An entry that cannot be read is not found (see the top).
    }
  }
}

// One search: the filters, the moment searched from and the month files there are.
class NearestSearch {
 public:
  NearestSearch(Calendar& calendar, const EntryFilter& filter, bool seperateSerials, Date startAt,
                std::vector<Long> months)
      : m_calendar(calendar),
        m_filter(filter),
        m_seperateSerials(seperateSerials),
        m_startAt(startAt),
        m_startSeconds(seconds(startAt)),
        m_startMonth(MonthNumberOf(startAt)),
        m_months(std::move(months)) {
    m_clock.start();
  }

  // The matching series without end, looked up once.
  void takeEndlessSeries();
  AppointmentPtr run(Integer direction);

 private:
  struct Found {
    AppointmentPtr entry;
    qint64 distance = 0;
  };

  bool timeUp() const { return m_clock.elapsed() >= kSearchMs; }
  std::vector<AppointmentPtr> reachingBack(Long k);
  void nearest(const std::vector<AppointmentPtr>& found, bool forward, Found& best) const;
  void query(Date from, Date to, bool forward, Found& best);
  void searchGap(Date from, Date to, const std::vector<AppointmentPtr>& candidates, bool forward, Found& best);
  void searchForward(Found& best);
  void searchBackward(Found& best);

  Calendar& m_calendar;
  EntryFilter m_filter;
  bool m_seperateSerials;
  Date m_startAt;
  qint64 m_startSeconds;
  Long m_startMonth;
  std::vector<Long> m_months;  // ascending, without the file of series without end
  std::vector<AppointmentPtr> m_endless;
  QElapsedTimer m_clock;
};

void NearestSearch::takeEndlessSeries() {
  try {
    if (const FilePtr file = m_calendar.GetFileByNumber(0, true))
      for (const AppointmentPtr& e : file->Appointments()->ConvertToCollection())
        if (m_filter.accepts(*e)) m_endless.push_back(e);
  } catch (const std::exception&) {
    // The series without end that cannot be read are not found (see the top).
  }
}

// The entries of month file K that match and begin before it (they may reach back into
// the months before K), with the matching series without end.
std::vector<AppointmentPtr> NearestSearch::reachingBack(Long k) {
  std::vector<AppointmentPtr> out = m_endless;
  if (k == 0) return out;
  try {
    const FilePtr file = m_calendar.GetFileByNumber(k, true);
    if (!file) return out;
    const qint64 monthStart = seconds(startOfMonthNumber(k));
    for (const AppointmentPtr& e : file->Appointments()->ConvertToCollection()) {
      if (!m_filter.accepts(*e)) continue;
      const DateTimePtr dt = e->DateTime();
      if (dt && seconds(dt->GetFirstDate()) < monthStart) out.push_back(e);
    }
  } catch (const std::exception&) {
    // What could be read is looked at; the rest is not found (see the top).
  }
  return out;
}

void NearestSearch::nearest(const std::vector<AppointmentPtr>& found, bool forward, Found& best) const {
  for (const AppointmentPtr& e : found) {
    const DateTimePtr dt = e->DateTime();
    if (!dt) continue;
    const qint64 d = std::llabs(seconds(forward ? dt->StartDateTime() : dt->EndDateTime()) - m_startSeconds);
    if (!best.entry || d < best.distance) best = {e, d};
  }
}

void NearestSearch::query(Date from, Date to, bool forward, Found& best) {
  const auto found =
      m_calendar.QueryPeriod(DateTimeNormal(from, to), m_seperateSerials, m_filter.alsoAllDay, m_filter.onlyAllDay,
                             false, m_filter.title, m_filter.flags, m_filter.notFlags, m_filter.orFlags,
                             m_filter.notAndFlags, false);
  std::vector<AppointmentPtr> entries;
  for (const AppointmentPtr& e : *found) entries.push_back(e);
  nearest(entries, forward, best);
}

// A stretch without month files, looked at year by year from the side nearest to the
// start, and only where one of the candidates can have a date.
void NearestSearch::searchGap(Date from, Date to, const std::vector<AppointmentPtr>& candidates, bool forward,
                              Found& best) {
  if (candidates.empty() || seconds(from) >= seconds(to)) return;
  qint64 first = std::numeric_limits<qint64>::max(), last = std::numeric_limits<qint64>::min();
  for (const AppointmentPtr& e : candidates) {
    const DateTimePtr dt = e->DateTime();
    if (!dt) continue;
    const Date lastDate = dt->GetLastDate();
    const bool endlessSeries = dt->DateTimeType() == 2 && lastDate == -1;
    first = std::min(first, seconds(dt->GetFirstDate()));
    last = std::max(last, endlessSeries ? seconds(platform::kPastLastCalendarMoment) : seconds(lastDate));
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
    collectInPeriod(candidates, DateTimeNormal(pieceStart, pieceEnd), m_seperateSerials, found);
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
}

// The rest of the start's month, then month file by month file.
void NearestSearch::searchForward(Found& best) {
  query(m_startAt, startOfMonthNumber(nextMonthNumber(m_startMonth)), true, best);
  Long current = m_startMonth;
  while (!best.entry && !timeUp()) {
    const Long next = nextMonthNumber(current);
    const auto it = std::lower_bound(m_months.begin(), m_months.end(), next);
    const Long k = it == m_months.end() ? 0 : *it;
    if (k != next) {
      const Date gapEnd = k ? startOfMonthNumber(k) : platform::kPastLastCalendarMoment;
      searchGap(std::max(startOfMonthNumber(next), m_startAt), gapEnd, reachingBack(k), true, best);
      if (best.entry || k == 0) break;
    }
    query(startOfMonthNumber(k), startOfMonthNumber(nextMonthNumber(k)), true, best);
    current = k;
  }
}

// The start's month up to the start, then month file by month file backwards; the month
// after a stretch without files is always one that was looked at (and so has its file in
// memory with every entry reaching into it).
void NearestSearch::searchBackward(Found& best) {
  query(startOfMonthNumber(m_startMonth), m_startAt, false, best);
  Long current = m_startMonth;
  while (!best.entry && !timeUp()) {
    const Long previous = previousMonthNumber(current);
    const auto it = std::upper_bound(m_months.begin(), m_months.end(), previous);
    const Long k = it == m_months.begin() ? 0 : *std::prev(it);
    if (k != previous) {
      const Date gapStart = k ? startOfMonthNumber(nextMonthNumber(k)) : platform::kFirstCalendarMoment;
      searchGap(gapStart, std::min(startOfMonthNumber(current), m_startAt), reachingBack(current), false, best);
      if (best.entry || k == 0) break;
    }
    query(startOfMonthNumber(k), startOfMonthNumber(nextMonthNumber(k)), false, best);
    current = k;
  }
}

AppointmentPtr NearestSearch::run(Integer direction) {
  Found forwardBest, backwardBest;
  if (direction >= 0) searchForward(forwardBest);
  if (direction <= 0) searchBackward(backwardBest);
  if (!forwardBest.entry) return backwardBest.entry;
  if (!backwardBest.entry) return forwardBest.entry;
  return backwardBest.distance < forwardBest.distance ? backwardBest.entry : forwardBest.entry;
}

}  // namespace

AppointmentPtr Calendar::FindAppointment(const QString& ApmName, Integer Direction, Date StartAt,
                                         bool SeperateSerials, bool AlsoAllDay, bool OnlyAllDay, Long Flags,
                                         Long NotFlags, Long OrFlags, Long NotAndFlags) {
  std::vector<Long> months;
  bool endlessFile = false;
  for (const Long k : m_AllFiles) {
    if (k == 0) endlessFile = true;
    else if (IsMonthNumber(k)) months.push_back(k);
  }
  if (months.empty() && !endlessFile) return nullptr;  // no month file: nothing to find
  std::sort(months.begin(), months.end());
  if (StartAt == 0) StartAt = platform::Clock::nowOle();
  const EntryFilter filter{ApmName.trimmed().toLower(), AlsoAllDay, OnlyAllDay, Flags, NotFlags, OrFlags, NotAndFlags};
  NearestSearch search(*this, filter, SeperateSerials, platform::ClampToCalendarRange(StartAt), std::move(months));
  if (endlessFile) search.takeEndlessSeries();
  return search.run(Direction);
}

}  // namespace cycalendar
