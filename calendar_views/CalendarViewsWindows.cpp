#include "calendar_views/CalendarViewsWindows.h"

#include "calendar_views/CalendarViewParts.h"
#include "calendar_commands/ui/frmAppointment.h"
#include "calendar_views/AnswerBubble.h"
#include "calendar_views/frmDay.h"
#include "calendar_views/frmNewAppmnt.h"
#include "calendar_views/frmNewTask.h"
#include "calendar_views/frmTask.h"
#include "calendar_views/frmTasks.h"
#include "calendar_views/frmWeek.h"
#include "calendar_views/frmRemindSettings.h"
#include "figure/frmFigure.h"
#include "platform/MessageBox.h"
#include "shell/ui/frmEmpty.h"

namespace calendar_views {

namespace {

// Opens a calendar view; a view that already waits hidden below a closed editor comes back
// into sight (the editor closes without showing the state below when it returns to it).
bool openView(const QString& Code, QWidget* Form) {
  figure::frmFigure* f = figure::frmFigure::instance();
  const bool waiting = f && f->StateLoaded(Code);
  if (!OpenViewState(Code, Form, shell::frmEmpty::instance().imgCalendBG())) return false;
  if (waiting && !Form->isVisible() && f->StateCount() > 0 && f->State(f->StateCount()).BubbleForm == Form)
    f->ShowCurrentStateBubble();
  return true;
}

// The view is the window of its state on the figure's stack (it waits there, below an editor).
bool waitingView(const QString& Code, const QWidget* Form) {
  figure::frmFigure* f = figure::frmFigure::instance();
  const int i = f ? f->GetStateIndex(Code) : 0;
  return i > 0 && f->State(i).BubbleForm == Form;
}

}  // namespace

void CalendarViewsWindows::CloseInput() {
  if (figure::frmFigure* f = figure::frmFigure::instance()) f->CloseStateByCode(QStringLiteral("Input"), true);
}

void CalendarViewsWindows::ShowNewAppointment(const cycalendar::AppointmentPtr& Apm) { frmNewAppmnt::Open(Apm); }

void CalendarViewsWindows::ShowNewTask(const cycalendar::TaskPtr& Tsk) { frmNewTask::Open(Tsk); }

// A view that waits below the editor it opened keeps the day or week it showed when the edited
// entry is still to be seen there (a series the user edited from a later week goes on there);
// otherwise it goes to the entry's day.
bool CalendarViewsWindows::ShowCalendarDay(cycalendar::Date Day, const cycalendar::AppointmentPtr& Select) {
  frmDay* form = frmDay::Instance();
  if (Select && waitingView(QStringLiteral("CalendarDay"), form) && form->ShowsEntryOf(Select)) Day = form->ShownDay();
  form->Init(Day, true, Select);
  if (form->isVisible()) form->Form_Show();
  return openView(QStringLiteral("CalendarDay"), form);
}

bool CalendarViewsWindows::ShowCalendarWeek(cycalendar::Date Day, const cycalendar::AppointmentPtr& Select) {
  frmWeek* form = frmWeek::Instance();
  if (Select && waitingView(QStringLiteral("CalendarWeek"), form) && form->ShowsEntryOf(Select))
    Day = form->ShownMonday();
  form->Init(Day, Select);
  if (form->isVisible()) form->Form_Show();
  return openView(QStringLiteral("CalendarWeek"), form);
}

bool CalendarViewsWindows::ShowTasks() {
  frmTasks* form = frmTasks::Instance();
  form->Init();
  return OpenViewState(QStringLiteral("Tasks"), form, shell::frmEmpty::instance().imgTaskBG());
}

bool CalendarViewsWindows::ShowAppointment(const cycalendar::AppointmentPtr& Apm, bool DontClosePrevious, bool OnModal,
                                           bool IsNew, bool NoPicture) {
  return calendar_commands_ui::frmAppointment::Open(Apm, DontClosePrevious, OnModal, IsNew, NoPicture);
}

bool CalendarViewsWindows::ShowTask(const cycalendar::TaskPtr& Tsk, bool DontClosePrevious, bool OnModal, bool IsNew) {
  return frmTask::Open(Tsk, DontClosePrevious, OnModal, IsNew);
}

// The settings window always opens above the window that asked for it.
bool CalendarViewsWindows::ShowRemindSettings(bool) { return ShowRemindSettingsWindow(); }

void CalendarViewsWindows::ShowHint(const QString& Text, const QString& Title, const QString& DontShowAgainName,
                                    bool NoShowOtherAtEnd, bool DontClosePreviousBubble) {
  if (figure::frmFigure* f = figure::frmFigure::instance())
    f->ShowMessage({.Text = Text,
                    .Title = Title,
                    .Icon = platform::IconWarning,
                    .Buttons = platform::MbOk,
                    .NoShowOtherAtEnd = NoShowOtherAtEnd,
                    .DontClosePreviousBubble = DontClosePreviousBubble,
                    .ShowCheckBox = true,
                    .ActionAtClose = QStringLiteral("BubbleClosed:") + DontShowAgainName});
}

}  // namespace calendar_views
