/*
 * Announces changes by Qt signals in this process and, for RaiseChange with AllInstances, through
 * the hub to the others as well; RaiseTasksChange stays local.
 */
#include "cycalendar/Notificator.h"

#include "calendar_server/NotifierHub.h"
#include "calendar_server/modCalendar.h"
#include "cycalendar/Calendar.h"

namespace cycalendar {

Notificator::Notificator() = default;
Notificator::~Notificator() = default;

void Notificator::RaiseChange(bool AllInstances) {
  emit Change();
  if (!AllInstances) return;
  // The signal is out already if the hub throws; without a parent calendar nothing is sent.
  if (const CalendarPtr calendar = ParentCalendar())
    NotifierHub::GetHub().SendAnythingChanged(InstanceID, calendar->Path());
}

void Notificator::RaiseTasksChange() { emit TasksChange(); }

CalendarPtr Notificator::ParentCalendar() const { return readParent(m_ParentCalendar); }

void Notificator::setParentCalendar(const CalendarPtr& calendar) { storeParent(m_ParentCalendar, calendar); }

}  // namespace cycalendar
