#pragma once
// The status line of the task editor: whether an open task has begun and when it is due,
// or when a completed task was finished.
#include <QString>

#include "cycalendar/Types.h"

namespace calendar_commands {

enum class TaskDueKind { Plain, DueToday, Overdue };

struct TaskDue {
  QString Text;
  TaskDueKind Kind = TaskDueKind::Plain;  // due today: bold blue; overdue: bold red
};

// Start and End are the task's days, Now the current moment.
TaskDue TaskDueStatus(cycalendar::Date Start, cycalendar::Date End, cycalendar::Date Now);
// "Fertiggestellt am 14.12.2026 um 09:30".
QString TaskCompletedText(cycalendar::Date CompletedAt);

}  // namespace calendar_commands
