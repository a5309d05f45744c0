#pragma once
// A task's reminder is an appointment of a month file that carries the task's ID in its
// tag ("TaskData", "TaskID"). The task file names it by month and number; a number can be
// taken by another appointment once the reminder moved on, so the tag decides.
#include "cycalendar/Types.h"

namespace cycalendar {

// Whether the appointment is the reminder of the task with that ID.
bool isReminderOf(const Appointment& appointment, Long taskID);

// The reminder of the task in the month: the entry with that number when it is the task's
// reminder, else the month's reminder of the task found by its tag; no object when the
// month holds none.
AppointmentPtr findTaskReminder(const File& month, Long id, Long taskID);

// The tag the reminder of a task carries: its name, type and the task's ID as text.
extern const QString kTaskReminderTagName;
extern const QString kTaskReminderTagType;

}  // namespace cycalendar
