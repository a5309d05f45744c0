/*
 * Answers the figure's window requests by passing each to the instance that frmClock or
 * frmStopWatch hands out.
 */
#include "tools/ui/ToolsFigureWindows.h"

#include "tools/ui/frmClock.h"
#include "tools/ui/frmStopWatch.h"

namespace tools {

QWidget* ToolsFigureWindows::ClockWindow() { return frmClock::Instance(); }

void ToolsFigureWindows::ClockSetDateTime() { frmClock::Instance()->SetDateTime(); }

QWidget* ToolsFigureWindows::StopWatchWindow() { return frmStopWatch::Instance(); }

}  // namespace tools
