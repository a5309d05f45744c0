#include "calendar_commands/TypedEntries.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "calendar_commands/AppmntRules.h"
#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/CalendarWindows.h"
#include "calendar_commands/DateExpr.h"
#include "calendar_commands/SeriesExpr.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/AppointmentReal.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/DateTimeSerial.h"
#include "cycalendar/Enumerations.h"
#include "cycalendar/Factory.h"
#include "cycalendar/Task.h"
#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "platform/DateTexts.h"
#include "platform/MessageBox.h"

namespace calendar_commands {

using namespace platform;
using cycalendar::AppointmentPtr;

namespace {

const QString CRLF = QStringLiteral("\r\n");

platform::MsgResult askQuestion(const QString& text) {
  return engine::engineHost().ShowMessage(
      {.Text = text, .Title = QStringLiteral("|"), .Icon = platform::IconQuestion, .Buttons = platform::MbYesNoCancel});
}

// A day earlier this year: the day (with a two-digit day) and whether next year is meant.
platform::MsgResult askPastDay(Date day) {
  return askQuestion(platform::TwoDigitDayMonthYear(day) + CRLF + CRLF +
                     QStringLiteral("Der eingegebene Tag liegt in der Vergangenheit. Soll ich den Termin auf "
                                    "nächstes Jahr legen?"));
}

// Hours and minutes of a time of day (seconds dropped).
Date hourMinute(Date t) { return TimeSerial(Hour(t), Minute(t), 0); }

// An end that lands before its start moves on by whole years (the year was left open) or
// by whole weeks (a weekday counted from today). With OnlyOverNewYear, an end without its
// year moves to the next year only when its month comes before the start's ("vom 28.12. bis
// 3.1."): one in the same month ("vom 30.12. bis 24.12.") is an end before the start.
void moveEndPastStart(const QString& EndDateExpr, Date start, Date& end, bool OnlyOverNewYear = false) {
  if (end >= start) return;
  const QString e = EndDateExpr.toLower();
  if (e.contains(u"fy") || e.contains(u"ty")) {
    if (OnlyOverNewYear && Year(end) == Year(start) && Month(end) >= Month(start)) return;
    for (int i = 0; i < 10000 && end < start; ++i) end = DateAdd(QStringLiteral("yyyy"), 1, end);
  } else if (e.contains(u"wd") && (e.left(3) == u"tdy" || e.size() == 3)) {
    if (end < start) end += std::ceil((start - end) / 7.0) * 7.0;
  }
}

// A start that names only its day (or day and month) takes the month and year of its end;
// a day alone that would then lie after the end is the one of the month before ("vom 28.
// bis 2. Januar").
void takeOpenFieldsFromEnd(int startFlags, Date end, Date& start) {
  if (startFlags & FloatMonth) start = DateSerial(Year(start), Month(end), Day(start));
  if (startFlags & FloatYear) start = DateSerial(Year(end), Month(start), Day(start));
  if ((startFlags & FloatMonth) && start > end) start = DateAdd(QStringLiteral("m"), -1, start);
}

// An end time of day before the start time ends on the next day when it reads as the next
// morning: a bare hour read as the afternoon ("von 23 bis 7 Uhr": 7 is then 7:00, not
// 19:00), or a morning hour after a start from noon on ("22:00-06:00", "20 bis 0 Uhr").
// False when the end lies before the start on the same day ("15-13 Uhr"). End is the time of
// day on the next day when true.
bool endsNextMorning(const QString& EndTimeExpr, Date StartTime, Date& End) {
  if (End >= StartTime) return true;
  constexpr Date noon = 0.5;
  if (EndTimeExpr.contains(QStringLiteral(";+12h")) && End - noon >= 0) {
    End -= noon;
    return true;
  }
  return End <= noon && StartTime >= noon;
}

// The answer for a typed end before its start: the times when the day is the same, else the
// days (with the times when there are any).
QString endBeforeStartAnswer(Date start, Date end, bool withTimes) {
  const auto at = [withTimes](Date d, bool sameDay) {
    QString text;
    if (!sameDay) text = QStringLiteral("am ") + SpokenDay(d);
    if (withTimes) text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("um ") +
                           ShortTime(d) + QStringLiteral(" Uhr");
    return text;
  };
  const bool sameDay = withTimes && std::floor(start) == std::floor(end);
  return QStringLiteral("das Ende %1 liegt vor dem Anfang %2.").arg(at(end, sameDay), at(start, sameDay));
}

// Nothing is created for a typed end before its start; the answer names both.
bool refuseEndBeforeStart(Date start, Date end, bool withTimes) {
  engine::SetAnswer(endBeforeStartAnswer(start, end, withTimes), platform::IconWarning);
  return false;
}

// Evaluates one typed expression; a value outside the calendar is noted in Outside.
void evaluate(const QString& expr, bool isTime, Date& value, int& flags, bool& outside) {
  if (EvaluateDateExpr(expr, isTime, value, flags) == DateExprResult::OutOfRange) outside = true;
}

// Nothing is created for a typed day or time of day that does not exist ("am 31.4.",
// "25:00"); the answer names it. True when one was refused.
bool refusedImpossible(std::initializer_list<std::pair<const QString&, bool>> typed) {
  for (const auto& [expr, isTime] : typed) {
    const QString answer = ImpossibleTypedDate(expr, isTime);
    if (answer.isEmpty()) continue;
    engine::SetAnswer(answer, platform::IconWarning);
    return true;
  }
  return false;
}

// Nothing is created for a date outside the calendar; the user is told its range.
bool refuseOutsideCalendar() {
  engine::SetAnswer(OutsideCalendarAnswer(), platform::IconWarning);
  return false;
}

void finishAppointment(const AppointmentPtr& apm) {
  apm->setChanged(true);
  apm->AfterDateTimeChange();
  calendarWindows().CloseInput();
  calendarWindows().ShowNewAppointment(apm);
}

// What a typed appointment says, evaluated step by step.
struct TypedAppointment {
  QString StartDateExpr, StartTimeExpr, EndDateExpr, EndTimeExpr;
  bool OnlyRemind = false;
  bool TimeIsNow = false;
  Date Today = 0;
  Date StartDate = 0, StartTime = 0, EndDate = 0, EndTime = 0;
  int StartFlags = 0;
  // A value lies outside the calendar.
  bool Outside = false;
  // The end is a length counted from the start ("+2w": two weeks from the start on), not a
  // day of its own: the start is read as if it stood alone.
  bool endFollowsStart() const { return EndDateExpr.startsWith(u'+'); }
};

// The start: the day (today, or the day the open day view shows) and the time of day.
void readStart(TypedAppointment& t) {
  t.StartDate = CalendarDayContext != 0 && !t.TimeIsNow ? CalendarDayContext : t.Today;
  int flags = 0;
  if (!t.StartDateExpr.isEmpty()) evaluate(t.StartDateExpr, false, t.StartDate, t.StartFlags, t.Outside);
  if (!t.StartTimeExpr.isEmpty()) evaluate(t.StartTimeExpr, true, t.StartTime, flags, t.Outside);
  if (t.Outside) return;
  // "am 4." is the next 4th, not this month's when it has passed.
  if (t.EndDateExpr.isEmpty() || t.endFollowsStart()) NextOccurrenceOfDay(t.StartDateExpr, t.Today, t.StartDate);
  // A time that runs past midnight ("in 2 Stunden" late at night) belongs to the next day.
  if (t.StartTime >= 1) {
    t.StartDate += std::floor(t.StartTime);
    t.StartTime -= std::floor(t.StartTime);
  }
}

// A start in the past whose year or day was left open: perhaps next year or tomorrow is
// meant, and the user is asked. False when the user cancelled.
bool confirmPastStart(TypedAppointment& t) {
  const Date today = t.Today;
  if (!t.StartDateExpr.isEmpty() && (t.EndDateExpr.isEmpty() || t.endFollowsStart()) &&
      Year(t.StartDate) == Year(today) &&
      (t.StartDateExpr.toLower().contains(u"ty") || (t.StartFlags & FloatYear))) {
    if (Month(t.StartDate) < Month(today) || (Month(t.StartDate) == Month(today) && Day(t.StartDate) < Day(today))) {
      const platform::MsgResult answer = askPastDay(t.StartDate);
      if (answer == platform::IdCancel) return false;
      if (answer == platform::IdYes) t.StartDate = DateAdd(QStringLiteral("yyyy"), 1, t.StartDate);
    }
  }
  // A time earlier today: perhaps tomorrow is meant.
  if (t.StartDateExpr.isEmpty() && !t.StartTimeExpr.isEmpty() && !t.TimeIsNow && t.StartDate == today &&
      t.StartTime < TimeNow()) {
    const platform::MsgResult answer =
        askQuestion(ShortTime(t.StartTime) + QStringLiteral(" Uhr") + CRLF + CRLF +
                    QStringLiteral("Die eingegebene Zeit liegt in der Vergangenheit. Soll ich den "
                                   "Termin auf morgen legen?"));
    if (answer == platform::IdCancel) return false;
    if (answer == platform::IdYes) t.StartDate += 1;
  }
  return true;
}

// The end: the start for a pure reminder, else the typed end day and time, or an hour
// after the start. False when the user cancelled a question.
bool readEnd(TypedAppointment& t) {
  t.EndDate = t.StartDate;
  if (t.OnlyRemind) {
    t.EndTime = t.StartTime;
    return true;
  }
  if (!t.EndDateExpr.isEmpty()) {
    int endFlags = 0;
    evaluate(t.EndDateExpr, false, t.EndDate, endFlags, t.Outside);
    // A span that ends on a day of the month alone ends on its next occurrence.
    if (t.EndDate < t.Today) NextOccurrenceOfDay(t.EndDateExpr, t.Today, t.EndDate);
    if (!t.endFollowsStart()) takeOpenFieldsFromEnd(t.StartFlags, t.EndDate, t.StartDate);
  }
  moveEndPastStart(t.EndDateExpr, t.StartDate, t.EndDate, true);
  // A span with its year left open that ended earlier this year: perhaps next year is meant.
  // The question names the day that has passed, its end. An end before the start is no such
  // span: it is answered as a slip, without a question ("vom 20.12. bis 10.12.").
  if (t.EndDateExpr.toLower().contains(u"fy") && Year(t.EndDate) == Year(t.Today) && t.EndDate < t.Today &&
      t.EndDate >= t.StartDate) {
    const platform::MsgResult answer = askPastDay(t.EndDate);
    if (answer == platform::IdCancel) return false;
    if (answer == platform::IdYes) {
      t.StartDate = DateAdd(QStringLiteral("yyyy"), 1, t.StartDate);
      t.EndDate = DateAdd(QStringLiteral("yyyy"), 1, t.EndDate);
    }
  }
  if (!t.EndTimeExpr.isEmpty()) {
    t.EndTime = t.StartTime;
    int endFlags = 0;
    evaluate(t.EndTimeExpr, true, t.EndTime, endFlags, t.Outside);
    if (t.EndDateExpr.isEmpty() && t.EndTime < t.StartTime && endsNextMorning(t.EndTimeExpr, t.StartTime, t.EndTime))
      t.EndDate += 1;
  } else if (t.EndDateExpr.isEmpty()) {
    t.EndTime = t.StartTime + 1.0 / 24;
  } else {
    t.EndTime = 0;
  }
  return true;
}

// The appointment of the evaluated period, with its title and the rules applied; null when
// the period ends before it starts.
AppointmentPtr createAppointment(TypedAppointment& t, const QString& Title, bool UseDuration) {
  const cycalendar::CalendarPtr calendar = CommandsCalendar();
  AppointmentPtr apm;
  if (t.StartTimeExpr.isEmpty() && t.EndTimeExpr.isEmpty() && !t.OnlyRemind) {
    if (t.StartDate > t.EndDate) return nullptr;
    if (t.EndDateExpr.startsWith(u'+')) t.EndDate -= 1;
    if (t.StartDate > t.EndDate) return nullptr;
    apm = calendar->Appointment(t.StartDate, t.EndDate, true, false);
    apm->setTitle(Title);
    ApplyAppmntRules(*apm, UseDuration);
    return apm;
  }
  const Date start = DatePlusTime(t.StartDate, t.StartTime), end = DatePlusTime(t.EndDate, t.EndTime);
  if (OleSeconds(end) < OleSeconds(start)) return nullptr;
  apm = calendar->Appointment(start, end, false, false);
  apm->setTitle(Title);
  if (t.OnlyRemind) {
    apm->setRemind(true);
    apm->setRemindAt(0);
    apm->setFlags(apm->Flags() | cycalendar::calOnlyRemind);
  } else {
    ApplyAppmntRules(*apm, UseDuration);
  }
  return apm;
}

}  // namespace

bool MakeAppointment(const QString& StartDateExpr, const QString& StartTimeExpr, const QString& EndDateExpr,
                     const QString& EndTimeExpr, const QString& Title, bool OnlyRemind,
                     cycalendar::AppointmentPtr* Made) {
  if (Made) Made->reset();
  if (refusedImpossible({{StartDateExpr, false}, {StartTimeExpr, true}, {EndDateExpr, false}, {EndTimeExpr, true}}))
    return false;
  TypedAppointment t;
  t.StartDateExpr = StartDateExpr;
  t.StartTimeExpr = StartTimeExpr;
  t.EndDateExpr = EndDateExpr;
  t.EndTimeExpr = EndTimeExpr;
  t.OnlyRemind = OnlyRemind;
  t.TimeIsNow = StartTimeExpr.contains(QStringLiteral("now"), Qt::CaseInsensitive);
  t.Today = Today();
  readStart(t);
  if (t.Outside) return refuseOutsideCalendar();
  // A question the user cancelled has handled the command.
  if (!confirmPastStart(t) || !readEnd(t)) return true;
  if (t.EndTime >= 1) {
    t.EndDate += std::floor(t.EndTime);
    t.EndTime -= std::floor(t.EndTime);
  }
  if (t.StartTime > 0) t.StartTime = hourMinute(t.StartTime);
  if (t.EndTime > 0) t.EndTime = hourMinute(t.EndTime);
  // Date and time are joined on the time line, so days before 30.12.1899 come out right.
  const Date start = DatePlusTime(t.StartDate, t.StartTime), end = DatePlusTime(t.EndDate, t.EndTime);
  if (t.Outside || !InCalendar(start) || !InCalendar(end)) return refuseOutsideCalendar();
  // An end before the start is a typing slip ("vom 30.12. bis 24.12.", "15-13 Uhr"): it is
  // answered, never turned into an entry of another length.
  const bool allDay = t.StartTimeExpr.isEmpty() && t.EndTimeExpr.isEmpty() && !t.OnlyRemind;
  if (allDay ? t.StartDate > t.EndDate : OleSeconds(end) < OleSeconds(start))
    return refuseEndBeforeStart(allDay ? t.StartDate : start, allDay ? t.EndDate : end, !allDay);
  const AppointmentPtr apm = createAppointment(t, Title, EndDateExpr.isEmpty() && EndTimeExpr.isEmpty());
  if (!apm) return false;
  if (Made) *Made = apm;
  finishAppointment(apm);
  return true;
}

bool MakeEmptyAppointment(Date& Start, bool DontClosePrevious) {
  if (Start == 0) Start = Today() + TimeSerial(Hour(TimeNow()), Minute(TimeNow()), 0);
  auto apm = cycalendar::New<cycalendar::AppointmentReal>();
  apm->setParentCalendar(CommandsCalendar());
  auto period = cycalendar::New<cycalendar::DateTimeNormal>();
  period->setStartDateTime(Start);
  apm->setDateTime(period);
  ApplyAppmntRules(*apm, true);
  apm->setTitle(QStringLiteral("Neuer Termin"));
  return ShowAppointment(apm, DontClosePrevious, false, true, false);
}

bool MakeTask(const QString& StartDateExpr, const QString& EndDateExpr, const QString& Title) {
  if (refusedImpossible({{StartDateExpr, false}, {EndDateExpr, false}})) return false;
  const Date today = Today();
  Date start = today;
  int startFlags = 0;
  bool outside = false;
  if (!StartDateExpr.isEmpty()) {
    start = 0;
    evaluate(StartDateExpr, false, start, startFlags, outside);
  }
  Date end = today;
  // A task on one day written without its year ("Aufgabe Reifen 3.1." in December) is on the
  // next such day: a day that has passed this year is next year's.
  if (!StartDateExpr.isEmpty() && StartDateExpr == EndDateExpr) {
    if ((startFlags & FloatYear) && start < today) start = DateAdd(QStringLiteral("yyyy"), 1, start);
    end = start;
  } else if (!EndDateExpr.isEmpty()) {
    int endFlags = 0;
    evaluate(EndDateExpr, false, end, endFlags, outside);
    // Due on a day of the month alone ("bis zum 6."): its next occurrence from the start.
    if (end < std::max(start, today)) NextOccurrenceOfDay(EndDateExpr, std::max(start, today), end);
    takeOpenFieldsFromEnd(startFlags, end, start);
  } else if (today < start) {
    end = start;
  }
  moveEndPastStart(EndDateExpr, start, end);
  if (outside || !InCalendar(start) || !InCalendar(end)) return refuseOutsideCalendar();
  const cycalendar::TaskPtr task = CommandsCalendar()->Task(false);
  task->DateTime()->setStartDateTime(start);
  task->DateTime()->setEndDateTime(end);
  task->setTitle(Title);
  task->NotifyChange();
  calendarWindows().CloseInput();
  calendarWindows().ShowNewTask(task);
  return true;
}

bool MakeEmptyTask() {
  const cycalendar::TaskPtr task = CommandsCalendar()->Task(false);
  task->DateTime()->setStartDateTime(Today());
  task->DateTime()->setEndDateTime(Today());
  task->setTitle(QStringLiteral("Neue Aufgabe"));
  return ShowTask(task, false, false, true);
}

namespace {

// What a typed series says: its first and last day and the times of each appointment.
struct TypedSeries {
  Date Start = 0, End = 0;
  bool Eternal = true;
  bool AllDay = true;
  Date StartTime = 0, EndTime = 1;
  bool Outside = false;
};

// The first day (today when none is typed) and the last (none: the series has no end). False
// with the answer when the last day lies before the first.
bool readSeriesDays(const QString& StartDateExpr, const QString& EndDateExpr, TypedSeries& s) {
  const Date today = Today();
  s.Start = today;
  if (!StartDateExpr.isEmpty()) {
    int startFlags = 0;
    evaluate(StartDateExpr, false, s.Start, startFlags, s.Outside);
    // A first day written without its year that has passed is next year's ("ab 11.1." in December).
    if ((startFlags & FloatYear) && s.Start < today) s.Start = DateAdd(QStringLiteral("yyyy"), 1, s.Start);
  }
  s.Eternal = EndDateExpr.isEmpty();
  if (s.Eternal) return true;
  s.End = today;
  int endFlags = 0;
  evaluate(EndDateExpr, false, s.End, endFlags, s.Outside);
  // A last day written without its year is the next such day from the first on ("bis 18.2.").
  if ((endFlags & FloatYear) && s.End < s.Start) s.End = DateAdd(QStringLiteral("yyyy"), 1, s.End);
  if (s.Outside || s.End >= s.Start) return true;
  engine::SetAnswer(QStringLiteral("der letzte Tag der Serie, der %1, liegt vor ihrem ersten, dem %2.")
                        .arg(SpokenDay(s.End), SpokenDay(s.Start)),
                    platform::IconWarning);
  return false;
}

// The times of each appointment: all day without a start time, else from the start time to
// the end time or for an hour; an end time before the start ends the next morning when it
// reads as one. False with the answer for any other end before the start.
bool readSeriesTimes(const QString& StartTimeExpr, const QString& EndTimeExpr, TypedSeries& s) {
  s.AllDay = StartTimeExpr.isEmpty();
  if (s.AllDay) return true;
  int flags = 0;
  s.StartTime = 0;
  evaluate(StartTimeExpr, true, s.StartTime, flags, s.Outside);
  if (EndTimeExpr.isEmpty()) {
    s.EndTime = s.StartTime + 1.0 / 24;
    return true;
  }
  s.EndTime = s.StartTime;
  evaluate(EndTimeExpr, true, s.EndTime, flags, s.Outside);
  if (s.EndTime >= s.StartTime) return true;
  if (!endsNextMorning(EndTimeExpr, s.StartTime, s.EndTime))
    return refuseEndBeforeStart(DatePlusTime(s.Start, s.StartTime), DatePlusTime(s.Start, s.EndTime), true);
  s.EndTime += 1;
  return true;
}

// The rule of the series over its days and times; null when the expression gives none or
// (with the answer) when no day of the series falls before its last day.
cycalendar::DateTimeSerialPtr seriesRule(const QString& SeriesExpr, const TypedSeries& s) {
  const cycalendar::DateTimeSerialPtr rule = SeriesFromExpression(SeriesExpr, s.Start);
  if (!rule) return nullptr;
  rule->setSeriesStartDateTime(s.Start);
  rule->setSeriesEndDateTime(s.End);
  rule->setEternal(s.Eternal);
  rule->setStartDateTime(s.StartTime);
  rule->setEndDateTime(s.EndTime);
  rule->AdjustStartDate();
  // A last day before the first day the rule gives ("jeden Donnerstag bis" a Wednesday) leaves
  // the series without a single appointment: answered, nothing made.
  if (!s.Eternal && std::floor(rule->FirstOccurency()) > std::floor(s.End)) {
    engine::SetAnswer(QStringLiteral("bis zum %1 fällt kein Tag der Serie.").arg(SpokenDay(s.End)),
                      platform::IconWarning);
    return nullptr;
  }
  return rule;
}

}  // namespace

bool MakeAppointmentSeries(const QString& SeriesStartDateExpr, const QString& SeriesEndDateExpr,
                           const QString& SeriesExpr, const QString& StartTimeExpr, const QString& EndTimeExpr,
                           const QString& Title, bool OnlyRemind) {
  if (refusedImpossible({{SeriesStartDateExpr, false}, {SeriesEndDateExpr, false}, {StartTimeExpr, true},
                         {EndTimeExpr, true}}))
    return false;
  if (const QString answer = ImpossibleSeriesDay(SeriesExpr); !answer.isEmpty()) {
    engine::SetAnswer(answer, platform::IconWarning);
    return false;
  }
  TypedSeries s;
  if (!readSeriesDays(SeriesStartDateExpr, SeriesEndDateExpr, s) || !readSeriesTimes(StartTimeExpr, EndTimeExpr, s))
    return false;
  // A reminder is a moment: it ends where it starts.
  if (OnlyRemind && !s.AllDay) s.EndTime = s.StartTime;
  // The first occurrence and, for a bounded series, its last day must lie in the calendar.
  if (s.Outside || !InCalendar(DatePlusTime(s.Start, s.EndTime)) ||
      (!s.Eternal && !InCalendar(DatePlusTime(s.End, s.EndTime))))
    return refuseOutsideCalendar();
  const cycalendar::DateTimeSerialPtr rule = seriesRule(SeriesExpr, s);
  if (!rule) return false;
  auto apm = cycalendar::New<cycalendar::AppointmentReal>();
  apm->setParentCalendar(CommandsCalendar());
  apm->setDateTime(rule);
  apm->setAllDay(s.AllDay);
  apm->setChanged(true);
  apm->setTitle(Title);
  if (OnlyRemind && !s.AllDay) {
    apm->setRemind(true);
    apm->setRemindAt(0);
    apm->setFlags(apm->Flags() | cycalendar::calOnlyRemind);
  } else {
    ApplyAppmntRules(*apm, EndTimeExpr.isEmpty() && !s.AllDay);
  }
  apm->AfterDateTimeChange();
  calendarWindows().CloseInput();
  calendarWindows().ShowNewAppointment(apm);
  return true;
}

}  // namespace calendar_commands
