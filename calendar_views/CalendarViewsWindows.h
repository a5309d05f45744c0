#pragma once
// The calendar windows as the calendar commands reach them: the follow-up bubbles, and the
// day and week views, the task list and the task editor; the appointment editor is a
// stand-in until it is built. app/ installs one at start.
#include "calendar_commands/CalendarWindows.h"

namespace calendar_views {

class CalendarViewsWindows : public calendar_commands::CalendarWindows {
 public:
  void CloseInput() override;
  void ShowNewAppointment(const cycalendar::AppointmentPtr& Apm) override;
  void ShowNewTask(const cycalendar::TaskPtr& Tsk) override;
  bool ShowCalendarDay(cycalendar::Date Day, const cycalendar::AppointmentPtr& Select) override;
  bool ShowCalendarWeek(cycalendar::Date Day, const cycalendar::AppointmentPtr& Select) override;
  bool ShowTasks() override;
  bool ShowAppointment(const cycalendar::AppointmentPtr& Apm, bool DontClosePrevious, bool OnModal, bool IsNew,
                       bool NoPicture) override;
  bool ShowTask(const cycalendar::TaskPtr& Tsk, bool DontClosePrevious, bool OnModal, bool IsNew) override;
  bool ShowRemindSettings(bool DontClosePrevious) override;
  void ShowHint(const QString& Text, const QString& Title, const QString& DontShowAgainName, bool NoShowOtherAtEnd,
                bool DontClosePreviousBubble) override;
};

}  // namespace calendar_views
