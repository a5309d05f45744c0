/*
 * Recognises a task's reminder by its type, flags and tag, and looks it up in a month. The stored
 * number is only a shortcut: whatever it finds must pass the same test as each entry of the scan
 * that follows.
 */
#include "calendar_server/TaskReminder.h"

#include "cycalendar/Appointment.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Enumerations.h"
#include "cycalendar/File.h"

namespace cycalendar {

const QString kTaskReminderTagName = QStringLiteral("TaskData");
const QString kTaskReminderTagType = QStringLiteral("TaskID");

bool isReminderOf(const Appointment& appointment, Long taskID) {
  if (appointment.AppointmentType() != 1) return false;
  constexpr Long kReminderFlags = calOnlyRemind | calTask;
  // Both bits must be set; an entry with only one of them is no reminder.
  if ((appointment.Flags() & kReminderFlags) != kReminderFlags) return false;
  const QString id = QString::number(taskID);
  // Tags are numbered from 1, so the count itself is a valid index.
  for (Long i = 1; i <= appointment.TagsCount(); ++i)
    if (appointment.TagName(i) == kTaskReminderTagName && appointment.TagType(i) == kTaskReminderTagType &&
        appointment.TagData(i) == id)
      return true;
  return false;
}

AppointmentPtr findTaskReminder(const File& month, Long id, Long taskID) {
  if (const AppointmentPtr entry = month.Appointments()->FindByID(id); entry && isReminderOf(*entry, taskID))
    return entry;
  for (const AppointmentPtr& entry : month.Appointments()->ConvertToCollection())
    if (isReminderOf(*entry, taskID)) return entry;
  return nullptr;
}

}  // namespace cycalendar
