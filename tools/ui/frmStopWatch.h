#pragma once
// frmStopWatch: the stop-watch window beside the figure (state "StopWatch"). It shows the
// running time, starts and stops the watch, takes split times while it runs, and makes
// the watch small on the figure (state "StopWatchMini"). Its tick timer runs only while
// the window is shown; the watch itself keeps running without it.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "shell/ui/SingleWindow.h"

namespace tools {

class frmStopWatch : public BubbleWindow, public shell::SingleWindow<frmStopWatch> {
  Q_OBJECT
  Q_PROPERTY(int StateIndex MEMBER StateIndex)

 public:
  explicit frmStopWatch(QWidget* parent = nullptr);
  ~frmStopWatch() override;

  int StateIndex = 0;

  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("features_time_stopwatch"); }
  void UpdateDisplay();

  QLabel* lblTitle;
  QLineEdit* txtTime;
  QLabel* lblZTime;
  QLineEdit* txtZTime;
  ctlButton* btnStartStop;
  ctlButton* btnResetSplitTime;
  ctlButton* btnMinimize;
  ctlButton* cmdClose;
  QTimer tmrTick;
  QFrame* Shape1;  // the frame behind the time

  void btnStartStop_Click();
  void btnResetSplitTime_Click();
  void btnMinimize_Click();
  void cmdClose_Click();

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  // 1 nothing shown yet, -1 the running state shown, 0 the stopped state shown.
  qint16 ShownRunning = 1;
};

}  // namespace tools
