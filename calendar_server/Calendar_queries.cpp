// Period queries of the calendar: which appointments touch a period, with filters, and
// the search for the appointment of a title nearest to a moment.
#include "calendar_server/NotifierHub.h"
#include "calendar_server/modCalendar.h"
#include "cycalendar/AppointmentLink.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/File.h"
#include "platform/Clock.h"
#include "platform/Runtime.h"

#include <QElapsedTimer>

#include <cmath>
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
              PeriodCollection occurrences;
              if (!dt->OverLapsWith(monthPeriod, &occurrences, SeperateSerials)) continue;
              if (dt->DateTimeType() == 2 && SeperateSerials) {
                for (const DateTimeNormalPtr& o : occurrences) {
                  // An occurrence running over a month boundary is listed in the first
                  // month of the search that it touches only.
                  if (!isFirst && o->StartDateTime() < monthPeriod.StartDateTime()) continue;
                  if (UseRemindTime && !DateInPeriods(o->StartDateTime() + e->RemindAt() / 86400.0, monthPeriod, Period))
                    continue;
                  auto occurrence = std::make_shared<AppointmentLink>();
                  occurrence->setDestinationAppointment(e);
                  occurrence->setOwnPeriod(o);
                  found.push_back(std::move(occurrence));
                }
              } else {
                if (UseRemindTime && !DateInPeriods(dt->StartDateTime() + e->RemindAt() / 86400.0, monthPeriod, Period))
                  continue;
                if (e->AppointmentType() == 1 || RemoveDoubles) {
                  found.push_back(e);
                } else if (AppointmentPtr behind = e->getAppointment()) {
                  found.push_back(std::move(behind));
                }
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

AppointmentPtr Calendar::FindAppointment(const QString& ApmName, Integer Direction, Date StartAt,
                                         bool SeperateSerials, bool AlsoAllDay, bool OnlyAllDay, Long Flags,
                                         Long NotFlags, Long OrFlags, Long NotAndFlags) {
  // Limits: the range of the known month files (file 0 aside for the backward limit).
  bool any = false, anyMonth = false;
  Long maxK = 0, minK = 0;
  for (const Long k : m_AllFiles) {
    if (!any || k > maxK) maxK = k;
    any = true;
    if (k != 0 && (!anyMonth || k < minK)) minK = k;
    if (k != 0) anyMonth = true;
  }
  if (!any) return nullptr;  // no month file: nothing to find

  if (StartAt == 0) StartAt = platform::Clock::nowOle();
  const QString name = ApmName.trimmed().toLower();
  const int startYear = platform::Year(StartAt), startMonth = platform::Month(StartAt);

  Date fwdStart = StartAt, fwdEnd = FirstOfMonth(startYear, startMonth + 1);
  Date bwdStart = FirstOfMonth(startYear, startMonth), bwdEnd = StartAt;
  // Only file 0 known: the search looks at the first window in each direction.
  const Date lastEnd = maxK > 0 ? FirstOfMonth(maxK / 100, maxK % 100 + 1) : fwdEnd;
  const Date firstStart = anyMonth ? FirstOfMonth(minK / 100, minK % 100) : bwdStart;

  QElapsedTimer clock;
  clock.start();
  while (true) {
    AppointmentPtr best;
    double bestDistance = 0;
    if (Direction >= 0) {
      const auto found = QueryPeriod(DateTimeNormal(fwdStart, fwdEnd), SeperateSerials, AlsoAllDay, OnlyAllDay, false,
                                     name, Flags, NotFlags, OrFlags, NotAndFlags, false);
      for (const AppointmentPtr& e : *found) {
        const double d = std::fabs(e->DateTime()->StartDateTime() - StartAt);
        if (!best || d < bestDistance) {
          best = e;
          bestDistance = d;
        }
      }
    }
    if (Direction <= 0) {
      const auto found = QueryPeriod(DateTimeNormal(bwdStart, bwdEnd), SeperateSerials, AlsoAllDay, OnlyAllDay, false,
                                     name, Flags, NotFlags, OrFlags, NotAndFlags, false);
      for (const AppointmentPtr& e : *found) {
        const double d = std::fabs(e->DateTime()->EndDateTime() - StartAt);
        if (!best || d < bestDistance) {
          best = e;
          bestDistance = d;
        }
      }
    }
    if (best) return best;
    if (Direction >= 0) {
      fwdStart = fwdEnd;
      fwdEnd = platform::DateAdd(QStringLiteral("m"), 1, fwdStart);
      if (fwdStart >= lastEnd) return nullptr;
    }
    if (Direction <= 0) {
      bwdEnd = bwdStart;
      bwdStart = platform::DateAdd(QStringLiteral("m"), -1, bwdEnd);
      if (bwdEnd <= firstStart) return nullptr;
    }
    if (clock.elapsed() >= 5000) return nullptr;
  }
}

}  // namespace cycalendar
