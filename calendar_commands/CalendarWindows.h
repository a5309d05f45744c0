#pragma once
// What the calendar commands need of the windows above them: the follow-up bubbles after a
// typed appointment or task, the calendar views and the editors, each opened as a state of
// the figure. The window layer implements this and app/ installs it at start; without it
// (tools and tests) a quiet implementation opens no window: the bubbles do nothing, the
// views and editors fail with the answer that they are not available here.
#include <QString>

#include "cycalendar/Types.h"

namespace calendar_commands {

class CalendarWindows {
 public:
  virtual ~CalendarWindows();

  // Closes the figure's input line (its state "Input"), showing the state below.
  virtual void CloseInput() {}
  // The follow-up bubble of a new appointment, series or reminder (state "NewAppointment").
  virtual void ShowNewAppointment(const cycalendar::AppointmentPtr&) {}
  // The follow-up bubble of a new task (state "NewTask").
  virtual void ShowNewTask(const cycalendar::TaskPtr&) {}
  // The day view (state "CalendarDay"), the week view of the day's week ("CalendarWeek")
  // and the task list ("Tasks"). False when the window could not be shown.
  virtual bool ShowCalendarDay(cycalendar::Date, const cycalendar::AppointmentPtr&);
  virtual bool ShowCalendarWeek(cycalendar::Date, const cycalendar::AppointmentPtr&);
  virtual bool ShowTasks();
  // The appointment editor (state "Appointment") and the task editor ("Task").
  virtual bool ShowAppointment(const cycalendar::AppointmentPtr&, bool DontClosePrevious, bool OnModal, bool IsNew,
                               bool NoPicture);
  virtual bool ShowTask(const cycalendar::TaskPtr&, bool DontClosePrevious, bool OnModal, bool IsNew);
  // The general reminder settings (state "RemindSettings"), opened over the appointment
  // editor or the calendar settings window. False when the window could not be shown.
  virtual bool ShowRemindSettings(bool DontClosePrevious);
  // A hint bubble (warning icon, OK) with the check box "Hinweis nicht erneut anzeigen";
  // a ticked box stores DontShowAgainName under the user's "DontShowAgain" key.
  virtual void ShowHint(const QString& /*Text*/, const QString& /*Title*/, const QString& /*DontShowAgainName*/,
                        bool /*NoShowOtherAtEnd*/, bool /*DontClosePreviousBubble*/) {}
};

// The installed windows (a quiet implementation when none was installed).
CalendarWindows& calendarWindows();
// Installs an implementation; nullptr goes back to the quiet one. The caller keeps ownership.
void setCalendarWindows(CalendarWindows* windows);

// Openers used by the calendar commands and the calendar windows.
bool ShowCalendarDay(cycalendar::Date Day, const cycalendar::AppointmentPtr& Select = nullptr);
bool ShowCalendarWeek(cycalendar::Date Day, const cycalendar::AppointmentPtr& Select = nullptr);
bool ShowTasks();
bool ShowAppointment(const cycalendar::AppointmentPtr& Apm, bool DontClosePrevious, bool OnModal, bool IsNew,
                     bool NoPicture);
bool ShowTask(const cycalendar::TaskPtr& Tsk, bool DontClosePrevious, bool OnModal, bool IsNew);

}  // namespace calendar_commands
