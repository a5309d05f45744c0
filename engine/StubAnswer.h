#pragma once
// Shared by the stand-ins of functions that later parts of the program bring: they answer
// in the engine's normal failure way that the function is not available yet.
#include <QString>

namespace engine {

// Sets the answer "<what> ist noch nicht verfügbar." with the warning icon; returns False.
bool AnswerNotAvailableYet(const QString& what);

}  // namespace engine
