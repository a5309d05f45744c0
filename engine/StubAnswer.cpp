/*
 * Sets a warning answer and returns false, so one return statement does both.
 */
#include "engine/StubAnswer.h"

#include "engine/Answer.h"

namespace engine {

bool AnswerNotAvailableYet(const QString& what) {
  SetAnswer(what + QStringLiteral(" ist noch nicht verfügbar."), IconWarning);
  return false;
}

}  // namespace engine
