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
  Q_PROPERTY(int StateIndex READ StateIndex WRITE setStateIndex)

 public:
  explicit frmClock(QWidget* parent = nullptr);
  ~frmClock() override;

  // The index of the figure state that shows the panel.
  int StateIndex() const { return stateIndex_; }
  void setStateIndex(int Index) { stateIndex_ = Index; }

  // Writes the long date and the time with seconds of now into the labels that changed.
  void SetDateTime();
  // Shows the back button below the time; the panel grows to hold it.
  void CloseOn();
  Q_INVOKABLE void Form_Show() { SetDateTime(); }
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("features_time_clock"); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void lblDate_Click();
  void btnBack_Click();

  QLabel* lblDate;
  QLabel* lblTime;
  ctlButton* btnBack;
  int stateIndex_ = 0;
};

}  // namespace tools
