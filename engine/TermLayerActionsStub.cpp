/*
 * Each action ignores its argument and returns what AnswerNotAvailableYet gives for a German
 * feature name; both term actions pass the same one.
 */
#include "engine/TermLayerActionsStub.h"

#include "engine/StubAnswer.h"

namespace engine {

bool ShowTermSolution(const QString&) { return AnswerNotAvailableYet(QStringLiteral("das Rechnen")); }
bool CheckSolve(const QString&) { return AnswerNotAvailableYet(QStringLiteral("das Rechnen")); }
bool SwitchLayer(const QString&) { return AnswerNotAvailableYet(QStringLiteral("das Wechseln der Desktop-Ebenen")); }

}  // namespace engine
