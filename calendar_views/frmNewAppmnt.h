#pragma once
// frmNewAppmnt: the bubble after a typed appointment, series or reminder, state
// "NewAppointment": what was created and the next steps (edit, look at the day, turn an
// all-day appointment into a task, undo). One window for the program, made anew when the
// figure has unloaded it.
#include "calendar_views/FollowUpBubble.h"
#include "cycalendar/Types.h"
#include "shell/ui/SingleWindow.h"

namespace calendar_views {

class frmNewAppmnt : public FollowUpBubble, public shell::SingleWindow<frmNewAppmnt> {
  Q_OBJECT

 public:
  explicit frmNewAppmnt(QWidget* parent = nullptr);

  void Init(const cycalendar::AppointmentPtr& Appmnt);
  Q_INVOKABLE QString HelpTopic() const;
  // Init, then the state "NewAppointment".
  static void Open(const cycalendar::AppointmentPtr& Appmnt);

 protected:
  std::function<void()> ActionFor(const QString& Word) override;

 private:
  cycalendar::AppointmentPtr appointment_;
};

}  // namespace calendar_views
