#pragma once
// The figure's windows come from three layers: the calendar views (welcome screen and
// reminder window), the tools (clock panel and stop watch) and the menus (input assistant,
// menu bubbles and completion). Each layer gives one figure::FigureWindows that answers its
// own windows; this one hands every call to the part that owns it. A part not set answers
// with the figure's quiet default.
#include "figure/FigureWindows.h"

namespace app {

class AppFigureWindows : public figure::FigureWindows {
 public:
  // Each part keeps being owned by the caller; nullptr goes back to the quiet default.
  void setCalendarPart(figure::FigureWindows* part) { calendarPart = part; }
  void setToolsPart(figure::FigureWindows* part) { toolsPart = part; }
  void setMenuPart(figure::FigureWindows* part) { menuPart = part; }

  QWidget* WelcomeWindow() override;
  bool RemindLoaded() override;
  QWidget* RemindInit(const cycalendar::AppointmentCollection& Appmnts, bool Replace) override;
  QWidget* RemindWindow() override;
  QWidget* ClockWindow() override;
  void ClockSetDateTime() override;
  QWidget* StopWatchWindow() override;
  QWidget* InputAssistantWindow() override;
  QWidget* MenuWindow(int MenuType) override;
  engine::CICWordList BuildCompletionList(const QString& Text) override;
  void ShowCompletion(QWidget* figure, const engine::CICWordList& words, int MaxCount,
                      const QString& RealText) override;
  void CloseCompletion() override;

 private:
  figure::FigureWindows& calendar() { return calendarPart ? *calendarPart : quiet; }
  figure::FigureWindows& tools() { return toolsPart ? *toolsPart : quiet; }
  figure::FigureWindows& menus() { return menuPart ? *menuPart : quiet; }

  figure::FigureWindows quiet;
  figure::FigureWindows* calendarPart = nullptr;
  figure::FigureWindows* toolsPart = nullptr;
  figure::FigureWindows* menuPart = nullptr;
};

}  // namespace app
