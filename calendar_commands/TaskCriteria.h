#pragma once
// Which tasks the task list shows. The criteria live for the program's run, apart from the
// list window, which is made anew each time it opens: only the period goes back to
// today … today + 6 whenever the window is made.
#include <QString>
#include <optional>

#include "cycalendar/Types.h"

namespace calendar_commands {

struct TaskCriteria {
  // False: the active tasks; True: the tasks of the period DSOldStart … DSOldEnd.
  bool DSShowOld = false;
  // With the active tasks: also those completed within the last n days (0 = today only);
  // -1 = no completed tasks.
  int DSFinishedDays = 0;
  cycalendar::Date DSOldStart = 0;
  cycalendar::Date DSOldEnd = 0;  // exclusive: the day after the last day listed
};

// The largest number of days the criteria accept (about a hundred years).
constexpr int MaxFinishedDays = 36500;

// The program's criteria.
TaskCriteria& TasksCriteria();
// The period a newly made list window starts with: today … today + 6 (exclusive).
void ResetTaskPeriod(TaskCriteria& Criteria);

// What the list shows for the criteria: the open tasks, the completed ones (none for the
// active tasks with DSFinishedDays -1), both sorted by their end, and the selection
// caption ("Aktive Aufgaben", "Aufgaben 03.03.26-09.03.26", "Aufgaben 24.12.2026").
struct TaskListContent {
  cycalendar::TaskCollection Open;
  std::optional<cycalendar::TaskCollection> Done;
  QString Caption;
};
TaskListContent QueryTaskList(const TaskCriteria& Criteria);
QString TaskSelectionCaption(const TaskCriteria& Criteria);

// The days field of the criteria: a whole number from 0 to MaxFinishedDays.
bool ParseFinishedDays(const QString& Text, int& Out);

}  // namespace calendar_commands
