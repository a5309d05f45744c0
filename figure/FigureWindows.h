#pragma once
// Windows of higher layers that the figure opens as its states: the welcome screen, the
// reminder window, the clock panel, the stop-watch window, the input assistant, the menu
// bubble and the completion drop-down of the input line. The program installs the real
// ones at start (setFigureWindows); without them (tests) the quiet default tells the user
// in a bubble that the window is not available here and hands back no window.
#include <QString>
#include <QStringList>

#include "cycalendar/Types.h"
#include "engine/CICWordList.h"

class QWidget;

namespace figure {

class FigureWindows {
 public:
  virtual ~FigureWindows();

  // The welcome screen (one program-wide instance); null when there is none.
  virtual QWidget* WelcomeWindow();

  // The reminder window (one program-wide instance): whether it is open; Init appends
  // the reminders to its list (takes them as its list when it is not open or Replace)
  // and returns the window, null when there is none.
  virtual bool RemindLoaded();
  virtual QWidget* RemindInit(const cycalendar::AppointmentCollection& Appmnts, bool Replace);
  virtual QWidget* RemindWindow();

  // The clock panel and its date and time refresh; the stop-watch window.
  virtual QWidget* ClockWindow();
  virtual void ClockSetDateTime();
  virtual QWidget* StopWatchWindow();

  // The input assistant prepared without group and preselected action.
  virtual QWidget* InputAssistantWindow();
  // A new menu bubble: 1 quick-access menu, 2 settings menu.
  virtual QWidget* MenuWindow(int MenuType);

  // Completion of the input line: the candidates for the word starts of Text; the
  // drop-down shown under the caret of the figure's input line with at most MaxCount
  // rows, and closed.
  virtual engine::CICWordList BuildCompletionList(const QString& Text);
  virtual void ShowCompletion(QWidget* figure, const engine::CICWordList& words, int MaxCount, const QString& RealText);
  virtual void CloseCompletion();
};

// The installed windows (the quiet default when none were installed).
FigureWindows& figureWindows();
// Installs the windows; nullptr goes back to the quiet default. The caller keeps ownership.
void setFigureWindows(FigureWindows* windows);

// Tells the user in the figure's message bubble that a function is not available here:
// "<what> ist hier nicht verfügbar."
void TellNotAvailable(const QString& what);

}  // namespace figure
