#pragma once
// The answer of a function that this program has no handler or window for (an action word
// nobody registered, an installed interface's default in a program without windows): it
// fails in the engine's normal way and says that the function is not available here.
#include <QString>

namespace engine {

// Sets the answer "<what> ist hier nicht verfügbar." with the warning icon; returns False.
bool AnswerNotAvailable(const QString& what);

}  // namespace engine
