#pragma once
// The stop watch is not built yet.
#include <QString>

namespace tools {

double GetStopWatchTime();
// The text shown on the figure for the running time.
QString FormatStopWatchTime(double time);

}  // namespace tools
