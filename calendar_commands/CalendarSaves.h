#pragma once
// The calendar's saves that the windows start: the postponed reminders after the reminder
// window or the figure changed them, the periodic save and the save when the program
// ends. Each tells its failure, in the figure's message bubble or, while the program is
// ending, in the log; what could not be written stays in memory and goes with the next
// write. (A month or the task list that cannot be written is told by the calendar itself.)
#include <QString>

#include "cycalendar/Types.h"

namespace calendar_commands {

// Writes the postponed reminders ("SpRmdTim.ini") and tells the other calendar instances.
// False when that failed, for whatever reason: the user has been told.
bool SavePostponedReminders(cycalendar::Calendar& Calendar);

// The periodic save: every changed month and the task list.
void SaveCalendar(cycalendar::Calendar& Calendar);

// The save when the program ends: what changed and the postponed reminders.
void ReleaseCalendar(cycalendar::Calendar& Calendar);

// Tells that something could not be saved: Text (a German sentence that starts in lower
// case) after an apology in the message bubble, or in the log while the program ends.
void TellSaveFailure(const QString& Text);

}  // namespace calendar_commands
