/*
 * Turns typed date and time expressions into answers: a text for the caller, a bubble with a time
 * span, or a calendar window opened at the right day. Typed dates first pass refusedImpossible,
 * which sets the answer itself, then EvalDateExpr works out the value on a preset base and reports
 * flags about what was left open. Those flags steer the later completion by NextSuchDay or by the
 * end date of a span, so evaluation has to come first. Searches by name go through findByName,
 * which tells a calendar that cannot be read apart from a missing appointment.
 */
#include "calendar_commands/CalendarQueries.h"

#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/CalendarWindows.h"
#include "calendar_commands/DateExpr.h"
#include "calendar_commands/LangSpez.h"
#include "calendar_server/CalendarWait.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTime.h"
#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "platform/DateTexts.h"
#include "platform/MessageBox.h"
#include "shell/modRegTools.h"

namespace calendar_commands {

using namespace platform;

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The system's general date format: date and time with seconds, the time left out at
// 00:00:00, the date left out for a value below one day.
QString generalDate(Date d) {
  // A value from 0 up to but not including 1 has no day part and is shown as a time alone: 0.5
  // gives 12:00:00. TimeBetweenText relies on this when only times were typed, because its dates
  // then stay 0.
  if (d >= 0 && d < 1) return LongTime(d);
  // The second test catches a tiny fraction that is not 0 but still reads 00:00:00, which would
  // otherwise print a needless time.
  if (TimeValueOf(d) == 0 || (Hour(d) == 0 && Minute(d) == 0 && Second(d) == 0))
    return ShortDate(d);
  return LongDateTime(d);
}

// A typed day or time of day that does not exist is answered, not carried over into the
// next month or day. True when one was refused.
bool refusedImpossible(const QString& Expr, bool IsTime) {
  // An empty text means there is nothing to refuse. Otherwise the answer is set here, so callers
  // only have to return false.
  const QString answer = ImpossibleTypedDate(Expr, IsTime);
  if (answer.isEmpty()) return false;
  engine::SetAnswer(answer, platform::IconWarning);
  return true;
}

// Both 1 and -1 take the singular, because a span that runs backwards has negative counts; 0 takes
// the plural, as in "0 Tage".
QString countLine(qint64 n, const char* one, const char* many) {
  return CRLF + QString::number(n) + u' ' + QString::fromUtf8(n == 1 || n == -1 ? one : many);
}

// The appointment of that name nearest to StartAt. A search that another program kept from
// part of the calendar does not wait for it and answers nothing (found elsewhere, it might not
// be the nearest): it says that the calendar cannot be read now.
cycalendar::AppointmentPtr findByName(const QString& Name, int Direction, Date StartAt) {
  // The look has to exist before the search starts, since Missed() is asked of it afterwards about
  // that search.
  const cycalendar::CalendarLook look;
  cycalendar::AppointmentPtr apm =
      CommandsCalendar()->FindAppointment(Name, cycalendar::Integer(Direction), StartAt, true, true, false, 0, 1, 0, 0);
  if (!look.Missed()) return apm;
  engine::SetAnswer(QStringLiteral("der Kalender kann gerade nicht gelesen werden, weil ein anderes Programm ihn "
                                   "speichert. Bitte fragen Sie gleich noch einmal."),
                    platform::IconWarning);
  return nullptr;
}

}  // namespace

bool ShowAppointmentByName(const QString& Name, int Direction) {
  const cycalendar::AppointmentPtr apm = findByName(Name, Direction, 0);
  // Null means either no match or an unreadable calendar; only in the second case has findByName
  // set an answer.
  if (!apm) return false;
  return ShowAppointment(apm, false, false, false, false);
}

bool GetDateOfAppointment(const QString& Name, const QString& DateExpr, const QString& TimeExpr, int Direction,
                          QString& OutText, bool StartBefore) {
  if (refusedImpossible(DateExpr, false) || refusedImpossible(TimeExpr, true)) return false;
  // Today and the current time are the bases on which the two expressions are evaluated. The flags
  // are required by the call but not read here.
  Date day = Today(), time = TimeNow();
  int flags = 0;
  EvalDateExpr(DateExpr, false, day, flags);
  EvalDateExpr(TimeExpr, true, time, flags);
  const Date reference = DatePlusTime(day, time);
  const cycalendar::AppointmentPtr apm = findByName(Name, Direction, reference);
  if (!apm || !apm->DateTime()) return false;
  Date answer = apm->DateTime()->StartDateTime();
  // An appointment that has already begun is answered with its end, unless StartBefore asks for
  // the start: for 10:00 to 11:00 and a reference of 10:30 the answer is 11:00. Raw values would
  // sort wrongly before 1899, where -1.75 (18:00) is later than -1.25 (06:00) on the same day.
  if (!StartBefore && OleSeconds(answer) < OleSeconds(reference)) {  // moments, also before 1899
    answer = apm->DateTime()->EndDateTime();
    // With a reference time of exactly 00:00 the end of an all-day appointment moves back one day,
    // so an end of 5 May is reported as 4 May.
    if (apm->AllDay() && time == 0) answer -= 1;
  }
  // Month comes first and no number is padded, whatever the system's date format: 4 May 2024,
  // 09:05:00 becomes "5/4/2024", a tab, then "9:5:0".
  OutText = QStringLiteral("%1/%2/%3\t%4:%5:%6")
                .arg(Month(answer))
                .arg(Day(answer))
                .arg(Year(answer))
                .arg(Hour(answer))
                .arg(Minute(answer))
                .arg(Second(answer));
  return true;
}

bool ReturnDateText(const QString& Expr, bool IsTime, QString& OutText) {
  // A time is also how the command files check their numbers ("returntime 31:4:0"): only
  // a date is a typed one here.
  if (!IsTime && refusedImpossible(Expr, false)) return false;
  Date value = 0;
  int flags = 0;
  // OutText is written only after a successful evaluation; on failure it keeps its old content.
  if (!EvalDateExpr(Expr, IsTime, value, flags)) return false;
  OutText = IsTime ? ShortTime(value) : ShortDate(value);
  return true;
}

bool ReturnDateTimeText(const QString& DateExpr, const QString& TimeExpr, QString& OutText, bool Midnight) {
  QString dateText, timeText;
  // An empty expression is skipped and leaves its text empty, while one that is given but fails
  // ends the whole call. The empty texts then select the wording below, where Midnight counts only
  // if there is no time text.
  if (!DateExpr.isEmpty() && !ReturnDateText(DateExpr, false, dateText)) return false;
  if (!TimeExpr.isEmpty() && !ReturnDateText(TimeExpr, true, timeText)) return false;
  if (!timeText.isEmpty() && !dateText.isEmpty()) OutText = QStringLiteral("am ") + dateText + QStringLiteral(" um ") + timeText;
  else if (!timeText.isEmpty()) OutText = QStringLiteral("um ") + timeText;
  else if (Midnight) OutText = QStringLiteral("am ") + dateText + QStringLiteral(" um 00:00");
  else OutText = QStringLiteral("am ") + dateText + QStringLiteral(" (ganztägig)");
  return true;
}

QString TimeBetweenLines(const QString& Unit, Date Start, Date End) {
  const QString unit = Unit.toLower();
  // Years compare the year numbers alone, not the elapsed time: 31.12.2024 to 1.1.2025 counts as
  // 1.
  if (unit == u"y") return countLine(Year(End) - Year(Start), "Jahr", "Jahre");
  // Months likewise ignore the day: 31.12.2024 to 1.1.2025 gives 12 * 1 + (1 - 12) = 1.
  if (unit == u"m")
    return countLine(12LL * (Year(End) - Year(Start)) + (Month(End) - Month(Start)), "Monat", "Monate");
  // Each unit switches on all the smaller ones: "d" also sets h and mi, while "s" sets none and
  // leaves the whole span in seconds. An unknown unit returns an empty text.
  const bool w = unit == u"w", d = w || unit == u"d", h = d || unit == u"h", mi = h || unit == u"min";
  if (!mi && unit != u"s") return QString();
  // The span is split from the largest unit down, each step leaving its remainder to the next. For
  // "d", 1.5 days are 129600 s: 1 day, then 43200 s, which are 12 hours. Integer division
  // truncates towards zero, so the parts of a negative span are negative or 0: -90061 s gives -1
  // day, -1 hour, -1 minute and -1 second.
  qint64 total = CLng((End - Start) * 86400.0);
  qint64 weeks = 0, days = 0, hours = 0, minutes = 0;
  if (w) { weeks = total / 604800; total -= weeks * 604800; }
  if (d) { days = total / 86400; total -= days * 86400; }
  if (h) { hours = total / 3600; total -= hours * 3600; }
  if (mi) { minutes = total / 60; total -= minutes * 60; }
  const qint64 seconds = total;
  // Once there are weeks or days, zero parts in the middle are printed too: 604805 s in "w" gives
  // 1 week, 0 days, 0 hours, 0 minutes, 5 seconds. Without them zeros are dropped: 3605 s in "h"
  // gives 1 hour, 5 seconds. A span of 0 gives no lines.
  const bool bigParts = days != 0 || weeks != 0;
  QString text;
  if (weeks != 0) text += countLine(weeks, "Woche", "Wochen");
  if (bigParts) text += countLine(days, "Tag", "Tage");
  if (hours != 0 || ((minutes != 0 || seconds != 0) && bigParts)) text += countLine(hours, "Stunde", "Stunden");
  if (minutes != 0 || (seconds != 0 && bigParts)) text += countLine(minutes, "Minute", "Minuten");
  if (seconds != 0) text += countLine(seconds, "Sekunde", "Sekunden");
  return text;
}

bool TimeBetweenText(const QString& Unit, const QString& StartDateExpr, const QString& StartTimeExpr,
                     const QString& EndDateExpr, const QString& EndTimeExpr) {
  // The chain stops at the first refused expression, so only one answer is set.
  if (refusedImpossible(StartDateExpr, false) || refusedImpossible(StartTimeExpr, true) ||
      refusedImpossible(EndDateExpr, false) || refusedImpossible(EndTimeExpr, true))
    return false;
  Date startDate = 0, startTime = 0, endDate = 0, endTime = 0;
  // The start date gets its own flags because only they are read later; the other evaluations must
  // not mix theirs in.
  int startFlags = 0, flags = 0;
  if (!StartDateExpr.isEmpty()) EvalDateExpr(StartDateExpr, false, startDate, startFlags);
  if (!StartTimeExpr.isEmpty()) EvalDateExpr(StartTimeExpr, true, startTime, flags);
  if (!EndDateExpr.isEmpty()) {
    EvalDateExpr(EndDateExpr, false, endDate, flags);
    // A start date that left its month or year open borrows it from the end date: day 5 with both
    // open and an end of 20.8.2024 becomes 5.8.2024. The month goes first, because the year step
    // builds on the month set here.
    if (startFlags & FloatMonth) startDate = DateSerial(Year(startDate), Month(endDate), Day(startDate));
    if (startFlags & FloatYear) startDate = DateSerial(Year(endDate), Month(startDate), Day(startDate));
  }
  if (!EndTimeExpr.isEmpty()) EvalDateExpr(EndTimeExpr, true, endTime, flags);
  // A side with neither date nor time means now. Its time is set here, and its date follows below
  // if the other side has one; if neither side has a date, both stay 0 and only the times are
  // compared.
  if (StartDateExpr.isEmpty() && StartTimeExpr.isEmpty()) startTime = TimeNow();
  if (EndDateExpr.isEmpty() && EndTimeExpr.isEmpty()) endTime = TimeNow();
  if (StartDateExpr.isEmpty() && !EndDateExpr.isEmpty()) startDate = Today();
  if (EndDateExpr.isEmpty() && !StartDateExpr.isEmpty()) endDate = Today();
  // Two times with the end before the start are read as running past midnight: 22:00 to 06:00
  // becomes today to tomorrow, 8 hours. Equal times stay a span of 0.
  if (!EndTimeExpr.isEmpty() && StartDateExpr.isEmpty() && EndDateExpr.isEmpty() && endTime < startTime) {
    startDate = Today();
    endDate = Today() + 1;
  }
  // An end date before the start moves on by one year if its expression contains "fy": from
  // 20.12.2024 to 4.1.2024 the end becomes 4.1.2025. This must follow the completion of both dates
  // above.
  if (endDate < startDate && EndDateExpr.contains(QStringLiteral("fy"), Qt::CaseInsensitive))
    endDate = DateAdd(QStringLiteral("yyyy"), 1, endDate);
  const Date start = DatePlusTime(startDate, startTime), end = DatePlusTime(endDate, endTime);
  const QString text = QStringLiteral("Zwischen ") + generalDate(start) + QStringLiteral(" und ") + generalDate(end) +
                       QStringLiteral(" liegen:") + CRLF + TimeBetweenLines(Unit, start, end);
  engine::engineHost().ShowMessage({.Text = text,
                                    .Title = QStringLiteral("|"),
                                    .Icon = platform::IconInformation,
                                    .Buttons = platform::MbOk,
                                    .DontClosePreviousBubble = true});
  return true;
}

// A day or week asked for without its year is the next such one ("zeige den 4.1." typed
// in December shows January of the coming year), as for new entries.
bool ShowDayOf(const QString& DateExpr) {
  if (refusedImpossible(DateExpr, false)) return false;
  Date day = 0;
  int flags = 0;
  EvalDateExpr(DateExpr, false, day, flags);
  NextSuchDay(DateExpr, flags, Today(), day);
  return ShowCalendarDay(day, nullptr);
}

// Negative Weeks go back: -1 passes the same weekday of last week. The double factor keeps a large
// number from overflowing int.
bool ShowWeekNow(int Weeks) { return ShowCalendarWeek(Today() + 7.0 * Weeks, nullptr); }

bool ShowWeekOf(const QString& DateExpr) {
  if (refusedImpossible(DateExpr, false)) return false;
  // An empty expression keeps today and so opens the current week.
  Date day = Today();
  int flags = 0;
  if (!DateExpr.isEmpty()) EvalDateExpr(DateExpr, false, day, flags);
  NextSuchDay(DateExpr, flags, Today(), day);
  return ShowCalendarWeek(day, nullptr);
}

void ShowStressAdvice(Date Day, int Count, bool NoShowOtherAtEnd, bool DontClosePreviousBubble) {
  // "INV" is the fallback that stands for no stored value; whatever else is found under "Stress"
  // suppresses the bubble.
  const QString inv = QStringLiteral("INV");
  if (shell::GetRegString(QStringLiteral("Software\\Calyra\\Orbelin\\DontShowAgain"), QStringLiteral("Stress"),
                          inv) != inv)
    return;
  const QString text =
      QStringLiteral("Stress macht krank! Durch zu viel Arbeit schadet man seiner Gesundheit!") + CRLF + CRLF +
      QStringLiteral("Sie haben am ") + ShortDate(Day) + QStringLiteral(" ganze ") + QString::number(Count) +
      QStringLiteral(" Termine festgelegt. Das sieht richtig stressig aus! Lassen Sie es doch lieber ruhiger angehen, "
                     "entspannen Sie sich und tun Sie sich selbst etwas Gutes!");
  // The name "Stress" must match the one read above, or a ticked box would not silence later
  // calls.
  calendarWindows().ShowHint(text, QStringLiteral("Dr. O.R.Belin rät:"), QStringLiteral("Stress"), NoShowOtherAtEnd,
                             DontClosePreviousBubble);
}

QString GetAppointmentTags(const cycalendar::Appointment& Apm, int& Flags) {
  // The request is kept before the loop because Flags is also the output, and a tag could itself
  // set it to -1. With -1 the first picture tag ends the loop; otherwise the last one counts.
  const bool pictureOnly = Flags == -1;
  QString picture;
  for (cycalendar::Long i = 1; i <= Apm.TagsCount(); ++i) {
    const QString type = Apm.TagType(i);
    if (type == u"AppointmentPicture") {
      picture = Trim(Apm.TagData(i));
      if (pictureOnly) break;
    } else if (type == u"OrbelinFlags" && !pictureOnly) {
      // Text that is not a number leaves Flags as it was, as does a missing tag, so the caller's
      // preset value is the default.
      bool ok = false;
      const int v = Trim(Apm.TagData(i)).toInt(&ok);
      if (ok) Flags = v;
    }
  }
  return picture;
}

}  // namespace calendar_commands
