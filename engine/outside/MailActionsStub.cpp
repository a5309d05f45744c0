/*
 * Answers both mail actions with a not-available-yet message that names the feature;
 * ResolveMailName leaves its output text untouched.
 */
#include "engine/MailActionsStub.h"

#include "engine/StubAnswer.h"

namespace engine {

bool ResolveMailName(const QString&, QString&) {
  return AnswerNotAvailableYet(QStringLiteral("das Nachschlagen von E-Mail-Empfängern"));
}

bool SendMailTo(const QString&) { return AnswerNotAvailableYet(QStringLiteral("das Schreiben von E-Mails")); }

}  // namespace engine
