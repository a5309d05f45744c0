#pragma once
// Shows the engine's answer of a window action in a message bubble.
#include <QString>

namespace calendar_views {

// Shows the engine's answer in a message bubble (for window actions, whose failures no
// typed command reports); nothing when there is none.
void ShowAnswerBubble();

}  // namespace calendar_views
