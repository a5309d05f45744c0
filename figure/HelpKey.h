#pragma once
// The F1 key that every dialog forwards, the help window at a topic, and the hidden
// greeting bubble.
#include <QString>
#include <Qt>

namespace figure {

// False for any key but F1. F1 with Shift, Ctrl or Alt opens the help menu, F1 alone the
// help of the window in front; then true.
bool HandleHelpKey(int KeyCode, Qt::KeyboardModifiers Shift);
// Shows the help window at a topic.
void ShowHelpTopic(const QString& Topic);
// The bubble "Frohe Ostern!" shown when the greeting code is typed.
void ShowGreeting();

}  // namespace figure
