/*
 * Keeps the task list's criteria and runs the calendar queries they stand for. QueryTaskList
 * either lists a chosen period or the active tasks with recently completed ones, then adds the
 * caption and sorts. Period ends are exclusive throughout, so the caption steps back one day to
 * name the last day listed.
 */
#include "calendar_commands/TaskCriteria.h"

#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/DateExpr.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/Factory.h"
#include "platform/DateTexts.h"

namespace calendar_commands {

using cycalendar::Date;

TaskCriteria& TasksCriteria() {
  // Created on the first call and shared from then on; a change through the reference is seen by
  // later callers.
  static TaskCriteria criteria;
  return criteria;
}

void ResetTaskPeriod(TaskCriteria& Criteria) {
  Criteria.DSOldStart = Today();
  Criteria.DSOldEnd = Today() + 6;
}

QString TaskSelectionCaption(const TaskCriteria& Criteria) {
  if (!Criteria.DSShowOld) return QStringLiteral("Aktive Aufgaben");
  const Date last = Criteria.DSOldEnd - 1;
  if (last == Criteria.DSOldStart)
    return QStringLiteral("Aufgaben ") + platform::ShortDate(Criteria.DSOldStart);
  return QStringLiteral("Aufgaben ") + platform::ShortDateTwoDigitYear(Criteria.DSOldStart) + u'-' +
         platform::ShortDateTwoDigitYear(last);
}

TaskListContent QueryTaskList(const TaskCriteria& Criteria) {
  const cycalendar::CalendarPtr calendar = CommandsCalendar();
  TaskListContent content;
  const auto period = cycalendar::New<cycalendar::DateTimeNormal>();
  if (Criteria.DSShowOld) {
    period->setStartDateTime(Criteria.DSOldStart);
    period->setEndDateTime(Criteria.DSOldEnd);
    content.Open = calendar->IncompleteTasksInPeriod(*period);
    content.Done = calendar->CompleteTasksInPeriod(*period);
  } else {
    content.Open = calendar->IncompleteTasksBefore(Today() + 1);
    // The period runs to the end of today: 0 covers today, 2 covers today and the two days before.
    // With -1 Done stays unset, which differs from an empty collection.
    if (Criteria.DSFinishedDays > -1) {
      period->setStartDateTime(Today() - Criteria.DSFinishedDays);
      period->setEndDateTime(Today() + 1);
      content.Done = calendar->CompleteTasksInPeriod(*period);
    }
  }
  content.Caption = TaskSelectionCaption(Criteria);
  calendar->SortTasks(content.Open);
  if (content.Done) calendar->SortTasks(*content.Done);
  return content;
}

bool ParseFinishedDays(const QString& Text, int& Out) {
  const QString t = Text.trimmed();
  if (t.isEmpty()) return false;
  // isDigit also accepts digits of other scripts, hence the second test. Signs, blanks inside and
  // decimal points fail here too.
  for (const QChar c : t)
    if (!c.isDigit() || c.unicode() > 127) return false;
  bool ok = false;
  const qlonglong n = t.toLongLong(&ok);
  // The limit also makes the cast to int lossless. Out keeps its old value whenever the text is
  // refused.
  if (!ok || n > MaxFinishedDays) return false;
  Out = int(n);
  return true;
}

}  // namespace calendar_commands
