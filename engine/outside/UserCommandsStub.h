#pragma once
// Stand-in for the user commands (abbreviations in "QAccess.obc") until they are built.
#include <QString>

namespace engine {

bool CreateUserCommand(const QString& Abbreviation, const QString& Meaning, bool Show);

}  // namespace engine
