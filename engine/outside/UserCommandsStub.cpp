/*
 * Answers a request to create a user command with the not-available-yet reply.
 */
#include "engine/UserCommandsStub.h"

#include "engine/StubAnswer.h"

namespace engine {

bool CreateUserCommand(const QString&, const QString&, bool) {
  return AnswerNotAvailableYet(QStringLiteral("das Anlegen eigener Benutzerbefehle"));
}

}  // namespace engine
