#pragma once
// The lines interpret prints for the entries a typed line created:
//   created <TAB> KIND <TAB> START <TAB> END <TAB> TITLE <TAB> RULE
// KIND: appointment, allday, reminder, task, series or reminderseries (a series of reminders,
// "erinnere mich täglich um 7 Uhr an Tabletten"). Timed entries as "YYYY-MM-DD HH:MM",
// all-day entries and tasks as "YYYY-MM-DD" (END = the last day). A series shows its first
// occurrence and RULE "mode;n;m;InMonth;weekdays"; RULE is empty otherwise. A series with a
// last day goes on with two fields:
//   ... <TAB> RULE <TAB> LAST <TAB> COUNT
// LAST its last day "YYYY-MM-DD", COUNT the number of its occurrences. An appointment
// that reminds is followed by
//   remind <TAB> OFFSET <TAB> AT
// OFFSET the reminder's seconds from the start (negative = before), AT the moment of the
// first reminder.
#include <QString>

#include "calendar_commands/CalendarWindows.h"

namespace interpret {

QString CreatedLine(const cycalendar::AppointmentPtr& Apm);
QString CreatedLine(const cycalendar::TaskPtr& Tsk);
// The "remind" line of an appointment; empty when it does not remind.
QString RemindLine(const cycalendar::AppointmentPtr& Apm);

// Calendar windows that print a "created" line for every follow-up bubble and a "figure"
// line for every other window the commands open.
class PrintingCalendarWindows : public calendar_commands::CalendarWindows {
 public:
  void ShowNewAppointment(const cycalendar::AppointmentPtr& Apm) override;
  void ShowNewTask(const cycalendar::TaskPtr& Tsk) override;
  bool ShowCalendarDay(cycalendar::Date Day, const cycalendar::AppointmentPtr&) override;
  bool ShowCalendarWeek(cycalendar::Date Day, const cycalendar::AppointmentPtr&) override;
  bool ShowTasks() override;
  bool ShowAppointment(const cycalendar::AppointmentPtr& Apm, bool, bool, bool, bool) override;
  bool ShowTask(const cycalendar::TaskPtr& Tsk, bool, bool, bool) override;
};

// Prints one Tab-separated line to standard output.
void PrintLine(const QStringList& fields);

}  // namespace interpret
