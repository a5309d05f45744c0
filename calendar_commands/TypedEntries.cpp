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

int askQuestion(const QString& text) {
  return engine::engineHost().ShowMessage(text, QStringLiteral("|"), platform::IconQuestion, platform::MbYesNoCancel, false,
                                          false);
}

// A day earlier this year: the day (with a two-digit day) and whether next year is meant.
int askPastDay(Date day) {
  return askQuestion(platform::TwoDigitDayMonthYear(day) + CRLF + CRLF +
                     QStringLiteral("Der eingegebene Tag liegt in der Vergangenheit. Soll ich den Termin auf "
                                    "nächstes Jahr legen?"));
}

// Hours and minutes of a time of day (seconds dropped).
Date hourMinute(Date t) { return TimeSerial(Hour(t), Minute(t), 0); }

// An end that lands before its start moves on by whole years (the year was left open) or
// by whole weeks (a weekday counted from today).
void moveEndPastStart(const QString& EndDateExpr, Date start, Date& end) {
  if (end >= start) return;
  const QString e = EndDateExpr.toLower();
  if (e.contains(u"fy") || e.contains(u"ty")) {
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

// The day of an expression that names only a day of the month ("fm/4/fy", "am 4."); 0 for any
// other expression.
int dayOfOpenMonth(const QString& expr) {
  const QStringList fields = Trim(expr).toLower().split(u'/');
  if (fields.size() != 3 || Trim(fields[0]) != u"fm") return 0;
  bool ok = false;
  const int day = Trim(fields[1]).toInt(&ok);
  return ok && day >= 1 && day <= 31 ? day : 0;
}

// A day of the month alone is its next occurrence on or after From: this month while it is
// still ahead, else the next month that has such a day. Value is left as it is for any
// other expression.
void nextOccurrence(const QString& expr, Date From, Date& Value) {
  const int day = dayOfOpenMonth(expr);
  if (day == 0) return;
  for (int k = 0; k < 24; ++k) {
    const Date first = DateAdd(QStringLiteral("m"), k, DateSerial(Year(From), Month(From), 1));
    const Date candidate = DateSerial(Year(first), Month(first), day);
    if (Month(candidate) == Month(first) && candidate >= From) {
      Value = candidate;
      return;
    }
  }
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

}  // namespace

bool MakeAppointment(const QString& StartDateExpr, const QString& StartTimeExpr, const QString& EndDateExpr,
                     const QString& EndTimeExpr, const QString& Title, bool OnlyRemind,
                     cycalendar::AppointmentPtr* Made) {
  if (Made) Made->reset();
  if (refusedImpossible({{StartDateExpr, false}, {StartTimeExpr, true}, {EndDateExpr, false}, {EndTimeExpr, true}}))
    return false;
  const bool timeIsNow = StartTimeExpr.contains(QStringLiteral("now"), Qt::CaseInsensitive);
  const Date today = Today();
  Date startDate = CalendarDayContext != 0 && !timeIsNow ? CalendarDayContext : today;
  Date startTime = 0, endDate = 0, endTime = 0;
  int startFlags = 0, flags = 0;
  bool outside = false;
  if (!StartDateExpr.isEmpty()) evaluate(StartDateExpr, false, startDate, startFlags, outside);
  if (!StartTimeExpr.isEmpty()) evaluate(StartTimeExpr, true, startTime, flags, outside);
  if (outside) return refuseOutsideCalendar();
  // "am 4." is the next 4th, not this month's when it has passed.
  if (EndDateExpr.isEmpty()) nextOccurrence(StartDateExpr, today, startDate);
  // A time that runs past midnight ("in 2 Stunden" late at night) belongs to the next day.
  if (startTime >= 1) {
    startDate += std::floor(startTime);
    startTime -= std::floor(startTime);
  }

  // A day earlier this year whose year was left open: perhaps next year is meant.
  if (!StartDateExpr.isEmpty() && EndDateExpr.isEmpty() && Year(startDate) == Year(today) &&
      (StartDateExpr.toLower().contains(u"ty") || (startFlags & FloatYear))) {
    if (Month(startDate) < Month(today) || (Month(startDate) == Month(today) && Day(startDate) < Day(today))) {
      const int answer = askPastDay(startDate);
      if (answer == platform::IdCancel) return true;
      if (answer == platform::IdYes) startDate = DateAdd(QStringLiteral("yyyy"), 1, startDate);
    }
  }
  // A time earlier today: perhaps tomorrow is meant.
  if (StartDateExpr.isEmpty() && !StartTimeExpr.isEmpty() && !timeIsNow && startDate == today &&
      startTime < TimeNow()) {
    const int answer = askQuestion(ShortTime(startTime) + QStringLiteral(" Uhr") + CRLF + CRLF +
                                   QStringLiteral("Die eingegebene Zeit liegt in der Vergangenheit. Soll ich den "
                                                  "Termin auf morgen legen?"));
    if (answer == platform::IdCancel) return true;
    if (answer == platform::IdYes) startDate += 1;
  }

  if (OnlyRemind) {
    endDate = startDate;
    endTime = startTime;
  } else {
    endDate = startDate;
    if (!EndDateExpr.isEmpty()) {
      int endFlags = 0;
      evaluate(EndDateExpr, false, endDate, endFlags, outside);
      // A span that ends on a day of the month alone ends on its next occurrence.
      if (endDate < today) nextOccurrence(EndDateExpr, today, endDate);
      takeOpenFieldsFromEnd(startFlags, endDate, startDate);
    }
    moveEndPastStart(EndDateExpr, startDate, endDate);
    // A span with its year left open that ended earlier this year: perhaps next year is meant.
    if (EndDateExpr.toLower().contains(u"fy") && Year(endDate) == Year(today) && endDate < today) {
      const int answer = askPastDay(startDate);
      if (answer == platform::IdCancel) return true;
      if (answer == platform::IdYes) {
        startDate = DateAdd(QStringLiteral("yyyy"), 1, startDate);
        endDate = DateAdd(QStringLiteral("yyyy"), 1, endDate);
      }
    }
    if (!EndTimeExpr.isEmpty()) {
      endTime = startTime;
      int endFlags = 0;
      evaluate(EndTimeExpr, true, endTime, endFlags, outside);
      if (EndDateExpr.isEmpty() && endTime < startTime) endDate += 1;
    } else if (EndDateExpr.isEmpty()) {
      endTime = startTime + 1.0 / 24;
    } else {
      endTime = 0;
    }
  }
  if (endTime >= 1) {
    endDate += std::floor(endTime);
    endTime -= std::floor(endTime);
  }
  if (startTime > 0) startTime = hourMinute(startTime);
  if (endTime > 0) endTime = hourMinute(endTime);
  const bool useDuration = EndDateExpr.isEmpty() && EndTimeExpr.isEmpty();
  // Date and time are joined on the time line, so days before 30.12.1899 come out right.
  const Date start = DatePlusTime(startDate, startTime), end = DatePlusTime(endDate, endTime);
  if (outside || !InCalendar(start) || !InCalendar(end)) return refuseOutsideCalendar();

  const cycalendar::CalendarPtr calendar = CommandsCalendar();
  AppointmentPtr apm;
  if (StartTimeExpr.isEmpty() && EndTimeExpr.isEmpty() && !OnlyRemind) {
    if (startDate > endDate) return false;
    if (EndDateExpr.startsWith(u'+')) endDate -= 1;
    if (startDate > endDate) return false;
    apm = calendar->Appointment(startDate, endDate, true, false);
    apm->setTitle(Title);
    ApplyAppmntRules(*apm, useDuration);
  } else {
    if (OleSeconds(end) < OleSeconds(start)) return false;
    apm = calendar->Appointment(start, end, false, false);
    apm->setTitle(Title);
    if (OnlyRemind) {
      apm->setRemind(true);
      apm->setRemindAt(0);
      apm->setFlags(apm->Flags() | cycalendar::calOnlyRemind);
    } else {
      ApplyAppmntRules(*apm, useDuration);
    }
  }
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
  if (!EndDateExpr.isEmpty()) {
    int endFlags = 0;
    evaluate(EndDateExpr, false, end, endFlags, outside);
    // Due on a day of the month alone ("bis zum 6."): its next occurrence from the start.
    if (end < std::max(start, today)) nextOccurrence(EndDateExpr, std::max(start, today), end);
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

bool MakeAppointmentSeries(const QString& SeriesStartDateExpr, const QString& SeriesEndDateExpr,
                           const QString& SeriesExpr, const QString& StartTimeExpr, const QString& EndTimeExpr,
                           const QString& Title) {
  if (refusedImpossible({{SeriesStartDateExpr, false}, {SeriesEndDateExpr, false}, {StartTimeExpr, true},
                         {EndTimeExpr, true}}))
    return false;
  int flags = 0;
  bool outside = false;
  Date seriesStart = Today();
  if (!SeriesStartDateExpr.isEmpty()) evaluate(SeriesStartDateExpr, false, seriesStart, flags, outside);
  const bool eternal = SeriesEndDateExpr.isEmpty();
  Date seriesEnd = 0;
  if (!eternal) {
    seriesEnd = Today();
    evaluate(SeriesEndDateExpr, false, seriesEnd, flags, outside);
  }
  const bool allDay = StartTimeExpr.isEmpty();
  Date startTime = 0, endTime = 1;
  if (!allDay) {
    startTime = 0;
    evaluate(StartTimeExpr, true, startTime, flags, outside);
    if (EndTimeExpr.isEmpty()) {
      endTime = startTime + 1.0 / 24;
    } else {
      endTime = startTime;
      evaluate(EndTimeExpr, true, endTime, flags, outside);
      if (endTime < startTime) endTime += 1;
    }
  }
  // The first occurrence and, for a bounded series, its last day must lie in the calendar.
  if (outside || !InCalendar(DatePlusTime(seriesStart, endTime)) ||
      (!eternal && !InCalendar(DatePlusTime(seriesEnd, endTime))))
    return refuseOutsideCalendar();
  const cycalendar::DateTimeSerialPtr rule = SeriesFromExpression(SeriesExpr, seriesStart);
  if (!rule) return false;
  rule->setSeriesStartDateTime(seriesStart);
  rule->setSeriesEndDateTime(seriesEnd);
  rule->setEternal(eternal);
  rule->setStartDateTime(startTime);
  rule->setEndDateTime(endTime);
  rule->AdjustStartDate();
  auto apm = cycalendar::New<cycalendar::AppointmentReal>();
  apm->setParentCalendar(CommandsCalendar());
  apm->setDateTime(rule);
  apm->setAllDay(allDay);
  apm->setChanged(true);
  apm->setTitle(Title);
  ApplyAppmntRules(*apm, EndTimeExpr.isEmpty() && !allDay);
  apm->AfterDateTimeChange();
  calendarWindows().CloseInput();
  calendarWindows().ShowNewAppointment(apm);
  return true;
}

}  // namespace calendar_commands
