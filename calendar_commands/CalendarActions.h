#pragma once
// The action words of the calendar commands.
namespace calendar_commands {

// Registers the appointment, series, task, date-question and calendar-window words.
void registerActions();

}  // namespace calendar_commands
