#include "tools/StopWatchStub.h"

namespace tools {

double GetStopWatchTime() { return 0.0; }

QString FormatStopWatchTime(double /*time*/) { return QStringLiteral("Stoppuhr ist noch nicht verfügbar."); }

}  // namespace tools
