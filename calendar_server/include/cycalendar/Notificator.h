#pragma once
// Raises the calendar's change events in this process (and, on request, in the other
// calendar instances on the same data folder).
#include "cycalendar/Types.h"

#include <QObject>

namespace cycalendar {

class Notificator : public QObject {
  Q_OBJECT
 public:
  Notificator();
  ~Notificator() override;

  // Raises Change here; with AllInstances the other instances are told as well.
  void RaiseChange(bool AllInstances = true);

  // ---- used inside the calendar library ----
  void RaiseTasksChange();
  CalendarPtr ParentCalendar() const;
  void setParentCalendar(const CalendarPtr& calendar);

 signals:
  void Change();
  void TasksChange();

 private:
  std::weak_ptr<Calendar> m_ParentCalendar;
};

}  // namespace cycalendar
