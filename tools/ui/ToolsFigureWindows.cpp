#include "tools/ui/ToolsFigureWindows.h"

#include "tools/ui/frmClock.h"
#include "tools/ui/frmStopWatch.h"

namespace tools {

QWidget* ToolsFigureWindows::ClockWindow() { return frmClock::instance(); }

void ToolsFigureWindows::ClockSetDateTime() { frmClock::instance()->SetDateTime(); }

QWidget* ToolsFigureWindows::StopWatchWindow() { return frmStopWatch::instance(); }

}  // namespace tools
