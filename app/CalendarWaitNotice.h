#pragma once
// While the calendar waits for another program (a save of another program holds its files,
// or the notifier hub's write order is with someone else) for longer than a second, the
// program's windows keep painting and answering the window system, and after two seconds a
// notice beside the figure says why nothing happens: "Der Kalender wird gerade von einem anderen Programm
// gespeichert …". Keys, clicks and timers wait until the calendar is done: what they would
// start must not run in the middle of the calendar's operation. The keys typed meanwhile are
// held for the window each was typed into and reach it after the wait (a window or message
// the operation opens next takes none of them); the clicks of that time are dropped.
// When the program ends and waits to keep the user's changes, the notice says so at once.
#include "calendar_server/CalendarWait.h"

#include <QPointer>

class QLabel;

namespace app {

class CalendarWaitNotice : public cycalendar::WaitHost {
 public:
  ~CalendarWaitNotice() override;
  void Waiting(qint64 elapsedMs) override;
  void WaitOver() override;

 private:
  void Show();
  QPointer<QLabel> notice_;
  bool answered_ = false;  // the wait has let the windows answer (it lasted a second)
};

}  // namespace app
