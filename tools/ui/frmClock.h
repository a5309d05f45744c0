#pragma once
// frmClock: the small panel beside the figure (state "ClockBubble") with today's date and
// the time. A click on the date opens the day view of the day it is then.
#include <QLabel>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "shell/ui/SingleWindow.h"

namespace tools {

class frmClock : public BubbleWindow, public shell::SingleWindow<frmClock> {
  Q_OBJECT
  Q_PROPERTY(int StateIndex MEMBER StateIndex)

 public:
  explicit frmClock(QWidget* parent = nullptr);
  ~frmClock() override;

  int StateIndex = 0;

  // Writes the long date and the time with seconds of now into the labels that changed.
  void SetDateTime();
  // Shows the back button below the time; the panel grows to hold it.
  void CloseOn();
  Q_INVOKABLE void Form_Show() { SetDateTime(); }
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("features_time_clock"); }

  QLabel* lblDate;
  QLabel* lblTime;
  ctlButton* btnBack;

  void lblDate_Click();
  void btnBack_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tools
