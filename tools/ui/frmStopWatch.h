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
  Q_PROPERTY(int StateIndex READ StateIndex WRITE setStateIndex)

 public:
  explicit frmStopWatch(QWidget* parent = nullptr);
  ~frmStopWatch() override;

  // The index of the figure state that shows the window.
  int StateIndex() const { return stateIndex_; }
  void setStateIndex(int Index) { stateIndex_ = Index; }

  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("features_time_stopwatch"); }
  void UpdateDisplay();
  // Whether the display follows the watch (only while the window is shown).
  bool Ticking() const { return tmrTick.isActive(); }

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void btnStartStop_Click();
  void btnResetSplitTime_Click();
  void btnMinimize_Click();
  void cmdClose_Click();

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
  int stateIndex_ = 0;
  // 1 nothing shown yet, -1 the running state shown, 0 the stopped state shown.
  qint16 ShownRunning = 1;
};

}  // namespace tools
