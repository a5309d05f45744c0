#include "calendar_server/TaskIds.h"

#include "cycalendar/Task.h"
#include "platform/Runtime.h"

#include <QSet>

namespace cycalendar {

Long drawTaskID(double random) { return Long(platform::CLng(random * double(kTaskIDLimit))); }

Long freeTaskID(Long drawn, const TaskCollection& tasks) {
  QSet<Long> taken;
  for (const TaskPtr& task : tasks) taken.insert(task->ID());
  taken.insert(0);
  Long id = drawn;
  while (taken.contains(id)) {
    id = id >= kTaskIDLimit ? -kTaskIDLimit : id + 1;
  }
  return id;
}

}  // namespace cycalendar
