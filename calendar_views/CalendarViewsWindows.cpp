#include "calendar_views/CalendarViewsWindows.h"

#include "calendar_commands/ui/frmAppointment.h"
#include "calendar_views/CalendarViewsStub.h"
#include "calendar_views/frmNewAppmnt.h"
#include "calendar_views/frmNewTask.h"
#include "figure/frmFigure.h"

namespace calendar_views {

void CalendarViewsWindows::CloseInput() {
  if (figure::frmFigure* f = figure::frmFigure::instance()) f->CloseStateByCode(QStringLiteral("Input"), true);
}

void CalendarViewsWindows::ShowNewAppointment(const cycalendar::AppointmentPtr& Apm) { frmNewAppmnt::Open(Apm); }

void CalendarViewsWindows::ShowNewTask(const cycalendar::TaskPtr& Tsk) { frmNewTask::Open(Tsk); }

// The views and editors come with later work; until then they say so.
bool CalendarViewsWindows::ShowCalendarDay(cycalendar::Date, const cycalendar::AppointmentPtr&) {
  return DayViewNotAvailable();
}

bool CalendarViewsWindows::ShowCalendarWeek(cycalendar::Date, const cycalendar::AppointmentPtr&) {
  return WeekViewNotAvailable();
}

bool CalendarViewsWindows::ShowTasks() { return TaskListNotAvailable(); }

bool CalendarViewsWindows::ShowAppointment(const cycalendar::AppointmentPtr& Apm, bool DontClosePrevious, bool OnModal,
                                           bool IsNew, bool NoPicture) {
  return calendar_commands_ui::frmAppointment::Open(Apm, DontClosePrevious, OnModal, IsNew, NoPicture);
}

bool CalendarViewsWindows::ShowTask(const cycalendar::TaskPtr&, bool, bool, bool) { return TaskEditorNotAvailable(); }

void CalendarViewsWindows::ShowHint(const QString& Text, const QString& Title, const QString& DontShowAgainName,
                                    bool NoShowOtherAtEnd, bool DontClosePreviousBubble) {
  if (figure::frmFigure* f = figure::frmFigure::instance())
    f->ShowMessage(Text, Title, 32515, 0, false, NoShowOtherAtEnd, DontClosePreviousBubble, true,
                   QStringLiteral("BubbleClosed:") + DontShowAgainName);
}

}  // namespace calendar_views
