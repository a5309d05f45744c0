/*
 * Answers each of the four tool calls with a German "not available yet" reply that names the
 * feature, and passes on what that reply returns; the currency table starts out as a null pointer.
 */
#include "tools/ToolsStub.h"

#include "engine/StubAnswer.h"

namespace tools {

CUnitTable* Currencies = nullptr;

bool ShowTermSolution(const QString&) { return engine::AnswerNotAvailableYet(QStringLiteral("das Rechnen")); }
bool CheckSolve(const QString&) { return engine::AnswerNotAvailableYet(QStringLiteral("das Rechnen")); }
bool CheckUnit(const QString&, const CUnitTable*) {
  return engine::AnswerNotAvailableYet(QStringLiteral("die Umrechnung von Einheiten und Währungen"));
}
bool ConvertCommand(const QString&, const QString&, const QString&, const CUnitTable*) {
  return engine::AnswerNotAvailableYet(QStringLiteral("die Umrechnung von Einheiten und Währungen"));
}

}  // namespace tools
