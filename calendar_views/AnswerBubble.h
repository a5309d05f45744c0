#pragma once
// The calendar windows' buttons run the same openers as typed commands; where one of them
// fails, its answer is shown in the figure's message bubble.
#include <exception>

namespace calendar_views {

// Shows the engine's answer in a message bubble (for window actions, whose failures no
// typed command reports); nothing when there is none.
void ShowAnswerBubble();
// Tells in a message bubble that the calendar failed, with its reason.
void ShowCalendarError(const std::exception& Error);

}  // namespace calendar_views
