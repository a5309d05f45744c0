/*
 * Picks the task editor's status sentence by comparing a task's days with the current moment; the
 * first matching case wins.
 */
#include "calendar_commands/TaskDueText.h"

#include "calendar_commands/DateExpr.h"
#include "platform/DateTexts.h"

namespace calendar_commands {

using cycalendar::Date;

TaskDue TaskDueStatus(Date Start, Date End, Date Now) {
  if (Start > Now) return {QStringLiteral("Diese Aufgabe hat noch nicht begonnen."), TaskDueKind::Plain};
  // Must come before the overdue test: an end stored as today's midnight is already smaller than
  // Now at noon, yet the task is due today.
  if (DateOnly(End) == DateOnly(Now)) return {QStringLiteral("Diese Aufgabe ist heute fällig!"), TaskDueKind::DueToday};
  if (End < Now) return {QStringLiteral("Diese Aufgabe ist überfällig!"), TaskDueKind::Overdue};
  // Day boundaries between now and the end.
  const qint64 days = qint64(DateOnly(End) - DateOnly(Now));
  // At least 1 here, as earlier and equal days have returned. At 23:00 an end on the next day is
  // still "morgen".
  if (days == 1) return {QStringLiteral("Diese Aufgabe ist morgen fällig."), TaskDueKind::Plain};
  return {QStringLiteral("Diese Aufgabe ist in %1 Tagen fällig.").arg(days), TaskDueKind::Plain};
}

QString TaskCompletedText(Date CompletedAt) {
  return QStringLiteral("Fertiggestellt am ") + platform::ShortDate(CompletedAt) +
         QStringLiteral(" um ") + platform::ShortTime(CompletedAt);
}

}  // namespace calendar_commands
