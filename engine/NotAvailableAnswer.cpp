/*
 * Reports failure through a warning answer and a constant false that callers can return directly.
 */
#include "engine/NotAvailableAnswer.h"

#include "engine/Answer.h"

namespace engine {

bool AnswerNotAvailable(const QString& what) {
  SetAnswer(what + QStringLiteral(" ist hier nicht verfügbar."), IconWarning);
  return false;
}

}  // namespace engine
