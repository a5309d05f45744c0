#pragma once
// frmNewTask: the bubble after a typed task, state "NewTask": the task's days and the next
// steps (edit, the task list, an appointment or a note instead, undo).
#include "calendar_views/FollowUpBubble.h"
#include "cycalendar/Types.h"
#include "shell/ui/SingleWindow.h"

namespace calendar_views {

class frmNewTask : public FollowUpBubble, public shell::SingleWindow<frmNewTask> {
  Q_OBJECT

 public:
  explicit frmNewTask(QWidget* parent = nullptr);

  void Init(const cycalendar::TaskPtr& Tsk);
  Q_INVOKABLE QString HelpTopic() const;
  static void Open(const cycalendar::TaskPtr& Tsk);

 protected:
  std::function<void()> ActionFor(const QString& Word) override;

 private:
  cycalendar::TaskPtr task_;
};

}  // namespace calendar_views
