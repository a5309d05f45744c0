#include "tools/ToolsStub.h"

#include "engine/StubAnswer.h"

namespace tools {

CUnitTable* Currencies = nullptr;

bool CheckUnit(const QString&, const CUnitTable*) {
  return engine::AnswerNotAvailableYet(QStringLiteral("die Umrechnung von Einheiten und Währungen"));
}
bool ConvertCommand(const QString&, const QString&, const QString&, const CUnitTable*) {
  return engine::AnswerNotAvailableYet(QStringLiteral("die Umrechnung von Einheiten und Währungen"));
}
void StopWatchStart() { engine::AnswerNotAvailableYet(QStringLiteral("die Stoppuhr")); }
void StopWatchStop() { engine::AnswerNotAvailableYet(QStringLiteral("die Stoppuhr")); }
void StopWatchReset() { engine::AnswerNotAvailableYet(QStringLiteral("die Stoppuhr")); }

}  // namespace tools
