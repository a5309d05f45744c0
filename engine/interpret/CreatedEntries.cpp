/*
 * Turns calendar entries into Tab-separated text lines and writes them to standard output.
 * CreatedLine and RemindLine only build text; PrintingCalendarWindows receives the entries, splits
 * these lines into fields again and hands them to PrintLine, which does the writing. Dates are day
 * numbers whose fraction is the time of day, so whole days are reached with floor and by adding or
 * subtracting 1.
 */
#include "CreatedEntries.h"

#include <QStringList>
#include <cmath>
#include <cstdio>

#include "cycalendar/Appointment.h"
#include "cycalendar/DateTime.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/DateTimeSerial.h"
#include "cycalendar/Enumerations.h"
#include "cycalendar/Task.h"
#include "platform/DateTexts.h"
#include "platform/Runtime.h"

namespace interpret {

namespace {

QString day(cycalendar::Date d) { return platform::IsoDate(d); }
QString moment(cycalendar::Date d) { return platform::IsoDateTime(d); }

QString escaped(QString text) {
  if (text.contains(u'\r')) text.replace(u'\r', QLatin1String("\\r"));
  if (text.contains(u'\n')) text.replace(u'\n', QLatin1String("\\n"));
  if (text.contains(u'\t')) text.replace(u'\t', QLatin1String("\\t"));
  return text;
}

}  // namespace

// Fields are escaped one by one before the join, so the Tabs left in the output are the
// separators. The flush hands each line on at once even when standard output is a pipe, which is
// otherwise buffered in blocks.
void PrintLine(const QStringList& fields) {
  QStringList parts;
  for (const QString& f : fields) parts << escaped(f);
  const QByteArray line = parts.join(u'\t').toUtf8();
  std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

namespace {

// The number of occurrences of a series with a last day, from its first day to its last.
int occurrences(cycalendar::DateTimeSerial& s) {
  cycalendar::PeriodCollection periods;
  // The window runs from midnight of the first day to midnight after the last. With a start of
  // 45000.375 and a last day of 45010 it is 45000 to 45011; without the + 1 the last day's
  // occurrence would lie outside.
  const cycalendar::DateTimeNormal whole(std::floor(s.SeriesStartDateTime()), std::floor(s.SeriesEndDateTime()) + 1);
  if (!s.OverLapsWith(whole, &periods, true)) return 0;
  return periods.Count();
}

}  // namespace

QString CreatedLine(const cycalendar::AppointmentPtr& Apm) {
  const cycalendar::DateTimePtr dt = Apm->DateTime();
  QStringList bounds;
  QString kind, start, end, rule;
  // A series is tested first because it may be all-day as well; the later branches handle single
  // entries only.
  if (const cycalendar::DateTimeSerialPtr s = dt->Series()) {
    kind = (Apm->Flags() & cycalendar::calOnlyRemind) ? QStringLiteral("reminderseries") : QStringLiteral("series");
    const cycalendar::Date first = s->FirstOccurency();
    const cycalendar::Date length = s->EndDateTime() - s->StartDateTime();
    if (Apm->AllDay()) {
      start = day(first);
      // The length is rounded up to whole days and the end is the last day included: length 3
      // gives first day + 2, length 1 the first day itself. The max keeps a zero length from
      // ending the day before.
      end = day(std::floor(first) + std::max(0.0, std::ceil(length) - 1));
    } else {
      start = moment(first);
      end = moment(first + length);
    }
    rule = QStringLiteral("%1;%2;%3;%4;%5")
               .arg(s->RepetitionMode())
               .arg(s->n())
               .arg(s->m())
               .arg(s->InMonth())
               .arg(s->Weekdays());
    // An eternal series has no last day to count up to, so both extra fields are left out.
    if (!s->Eternal()) bounds << day(s->SeriesEndDateTime()) << QString::number(occurrences(*s));
  } else if (Apm->AllDay()) {
    kind = QStringLiteral("allday");
    start = day(dt->StartDateTime());
    // The stored end is the midnight after the last day: an entry from 45000 to 45001 prints 45000
    // twice.
    end = day(dt->EndDateTime() - 1);
  } else {
    kind = (Apm->Flags() & cycalendar::calOnlyRemind) ? QStringLiteral("reminder") : QStringLiteral("appointment");
    start = moment(dt->StartDateTime());
    end = moment(dt->EndDateTime());
  }
  // The rule stays as an empty field for single entries, which keeps the field positions the same
  // for every kind.
  return (QStringList{QStringLiteral("created"), kind, start, end, Apm->Title(), rule} + bounds).join(u'\t');
}

QString CreatedLine(const cycalendar::TaskPtr& Tsk) {
  // Unlike an all-day appointment, a task's end is printed without taking off a day.
  return QStringList{QStringLiteral("created"), QStringLiteral("task"), day(Tsk->DateTime()->StartDateTime()),
                     day(Tsk->DateTime()->EndDateTime()), Tsk->Title(), QString()}
      .join(u'\t');
}

QString RemindLine(const cycalendar::AppointmentPtr& Apm) {
  if (!Apm->Remind()) return {};
  const cycalendar::DateTimePtr dt = Apm->DateTime();
  const cycalendar::DateTimeSerialPtr s = dt->Series();
  const cycalendar::Date start = s ? s->FirstOccurency() : dt->StartDateTime();
  // The offset is added in seconds, not as a fraction of a day: a 09:00 start with RemindAt -900
  // gives 08:45. For a series the first occurrence counts.
  const cycalendar::Date at = platform::OleFromSeconds(platform::OleSeconds(start) + Apm->RemindAt());
  return QStringList{QStringLiteral("remind"), QString::number(Apm->RemindAt()), moment(at)}.join(u'\t');
}

void PrintingCalendarWindows::ShowNewAppointment(const cycalendar::AppointmentPtr& Apm) {
  PrintLine(CreatedLine(Apm).split(u'\t'));
  if (const QString remind = RemindLine(Apm); !remind.isEmpty()) PrintLine(remind.split(u'\t'));
}

void PrintingCalendarWindows::ShowNewTask(const cycalendar::TaskPtr& Tsk) { PrintLine(CreatedLine(Tsk).split(u'\t')); }

// The figure methods return true without opening anything, so the caller goes on as after a window
// that was shown.
bool PrintingCalendarWindows::ShowCalendarDay(cycalendar::Date Day, const cycalendar::AppointmentPtr&) {
  PrintLine({QStringLiteral("figure"), QStringLiteral("day"), day(Day)});
  return true;
}

bool PrintingCalendarWindows::ShowCalendarWeek(cycalendar::Date Day, const cycalendar::AppointmentPtr&) {
  PrintLine({QStringLiteral("figure"), QStringLiteral("week"), day(Day)});
  return true;
}

bool PrintingCalendarWindows::ShowTasks() {
  PrintLine({QStringLiteral("figure"), QStringLiteral("tasks")});
  return true;
}

bool PrintingCalendarWindows::ShowAppointment(const cycalendar::AppointmentPtr& Apm, bool, bool, bool, bool) {
  PrintLine({QStringLiteral("figure"), QStringLiteral("appointment"), Apm->Title()});
  return true;
}

bool PrintingCalendarWindows::ShowTask(const cycalendar::TaskPtr& Tsk, bool, bool, bool) {
  PrintLine({QStringLiteral("figure"), QStringLiteral("task"), Tsk->Title()});
  return true;
}

}  // namespace interpret
