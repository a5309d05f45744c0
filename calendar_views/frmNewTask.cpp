/*
 * Offers the next steps for a task that has just been created. Open hands the task to the single
 * window, Init fills the bubble from it and keeps the pointer, and ActionFor later turns the word
 * of a chosen step into a closure. The closures capture the task pointer and not the window, so
 * they do not depend on task_ afterwards.
 */
#include "calendar_views/frmNewTask.h"

#include "calendar_commands/CalendarWindows.h"
#include "calendar_views/AnswerBubble.h"
#include "cycalendar/Task.h"
#include "figure/frmFigure.h"
#include "notes/NotesOpeners.h"
#include "shell/ui/frmEmpty.h"

namespace calendar_views {

frmNewTask::frmNewTask(QWidget* parent) : FollowUpBubble("frmNewTask", 10, parent) {}

void frmNewTask::Init(const cycalendar::TaskPtr& Tsk) {
  // Tsk must not be null: the information text dereferences it right below.
  task_ = Tsk;
  Fill(calendar_commands::NewTaskHeadline(), calendar_commands::NewTaskInformation(*Tsk),
       calendar_commands::NewTaskActions());
}

QString frmNewTask::HelpTopic() const { return calendar_commands::NewTaskHelpTopic(); }

void frmNewTask::Open(const cycalendar::TaskPtr& Tsk) {
  frmNewTask* form = Instance();
  form->Init(Tsk);
  OpenFollowUpState(QStringLiteral("NewTask"), form, shell::frmEmpty::instance().imgTaskBG());
}

namespace {

std::function<void()> plainAction(const cycalendar::TaskPtr& task, const QString& Word) {
  // An empty function means there is nothing to run, here without a task and at the end for an
  // unknown word.
  if (!task) return {};
  const auto showAgain = [] {
    // The figure is looked up when the step runs, not when the closure is made.
    if (figure::frmFigure* f = figure::frmFigure::instance()) f->ShowCurrentStateBubble();
  };
  if (Word == u"edit")
    return [task] {
      if (!calendar_commands::ShowTask(task, false, false, false)) ShowAnswerBubble();
    };
  if (Word == u"tasks")
    return [] {
      if (!calendar_commands::ShowTasks()) ShowAnswerBubble();
    };
  if (Word == u"appmnt")
    return [task, showAgain] {
      // The task goes only once its appointment exists.
      if (!calendar_commands::TaskToAppointment(task)) {
        ShowAnswerBubble();
        showAgain();
      }
    };
  if (Word == u"note")
    return [task, showAgain] {
      // The task goes only once the note replacing it was filed (an undo keeps the task).
      if (!notes::ShowNewNoteInput(task->Title(), QString(), [task] { task->Remove(); })) {
        ShowAnswerBubble();
        showAgain();
      }
    };
  if (Word == u"undo")
    return [task] {
      // The task is removed even without a figure; only the return to the input needs one.
      task->Remove();
      if (figure::frmFigure* f = figure::frmFigure::instance()) {
        f->StartInput(true);
        f->Show3DotsDlg(true);
      }
    };
  return {};
}

}  // namespace

std::function<void()> frmNewTask::ActionFor(const QString& Word) { return GuardedAction(plainAction(task_, Word)); }

}  // namespace calendar_views
