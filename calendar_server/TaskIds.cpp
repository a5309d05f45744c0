#include "calendar_server/TaskIds.h"

#include "cycalendar/Task.h"
#include "platform/Clock.h"
#include "platform/Runtime.h"

#include <QRandomGenerator>

#include <unistd.h>

namespace cycalendar {

Long drawTaskID(double random) { return Long(platform::CLng(random * double(kTaskIDLimit))); }

Long freeTaskID(Long drawn, const TaskCollection& tasks) {
  QSet<Long> taken;
  for (const TaskPtr& task : tasks) taken.insert(task->ID());
  return freeTaskID(drawn, std::move(taken));
}

Long freeTaskID(Long drawn, QSet<Long> taken) {
  taken.insert(0);
  Long id = drawn;
  while (taken.contains(id)) {
    id = id >= kTaskIDLimit ? -kTaskIDLimit : id + 1;
  }
  return id;
}

double taskIDRandom() {
  // Drawn once, when the process adds its first task; the process ID keeps two processes
  // apart even should the system's source give both the same.
  static const quint32 processPart = QRandomGenerator::system()->generate() ^ quint32(::getpid());
  const quint32 seed[] = {quint32(platform::Clock::timer() * 1000.0), processPart};
  QRandomGenerator random(seed, 2);
  return random.generateDouble();
}

}  // namespace cycalendar
