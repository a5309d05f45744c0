#pragma once
// Stand-ins for the calendar windows that later work brings: the day view, the week view,
// the task list and the task editor. Each says that it is not available
// yet: as the engine's answer when a typed command asked for it, in a message bubble when
// a window's button did.
#include <QString>

namespace calendar_views {

// False after setting the answer "<what> ist noch nicht verfügbar.".
bool DayViewNotAvailable();
bool WeekViewNotAvailable();
bool TaskListNotAvailable();
bool TaskEditorNotAvailable();
// Shows the engine's answer in a message bubble (for window actions, whose failures no
// typed command reports); nothing when there is none.
void ShowAnswerBubble();

}  // namespace calendar_views
