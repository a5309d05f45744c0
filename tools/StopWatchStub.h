#pragma once
// The stop watch is not built yet.
#include <QString>

namespace tools {

double GetStopWatchTime();
// Starting, stopping and resetting the stop watch: not available yet (they fail).
bool StopWatchStart();
bool StopWatchStop();
bool StopWatchReset();
// The text shown on the figure for the running time.
QString FormatStopWatchTime(double time);

}  // namespace tools
