#pragma once
// The figure's windows that the tools bring: the clock panel and the stop-watch window.
// The program sets it as the tools part of the figure's windows at start.
#include "figure/FigureWindows.h"

namespace tools {

class ToolsFigureWindows : public figure::FigureWindows {
 public:
  QWidget* ClockWindow() override;
  void ClockSetDateTime() override;
  QWidget* StopWatchWindow() override;
};

}  // namespace tools
