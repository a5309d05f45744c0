#include "tools/StopWatchStub.h"

#include "engine/StubAnswer.h"

namespace tools {

double GetStopWatchTime() { return 0.0; }
bool StopWatchStart() { return engine::AnswerNotAvailableYet(QStringLiteral("die Stoppuhr")); }
bool StopWatchStop() { return engine::AnswerNotAvailableYet(QStringLiteral("die Stoppuhr")); }
bool StopWatchReset() { return engine::AnswerNotAvailableYet(QStringLiteral("die Stoppuhr")); }

QString FormatStopWatchTime(double /*time*/) { return QStringLiteral("Stoppuhr ist noch nicht verfügbar."); }

}  // namespace tools
