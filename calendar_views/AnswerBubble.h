#pragma once
// The calendar windows' buttons run the same openers as typed commands; where one of them
// fails, its answer is shown in the figure's message bubble.

namespace calendar_views {

// Shows the engine's answer in a message bubble (for window actions, whose failures no
// typed command reports); nothing when there is none.
void ShowAnswerBubble();

}  // namespace calendar_views
