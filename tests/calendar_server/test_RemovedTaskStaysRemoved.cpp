// A task this program retitled twice and then removed: a task file written meanwhile by a
// program that heard the first new title still holds it under the task's number. A save
// that takes that file in does not bring the task back, whichever of its titles the file
// holds (another program's task under the same number would have a title of its own).
#include "CalendarFixture.h"

#include "calendar_server/TaskFile.h"

using namespace caltest;

class RemovedTaskStaysRemoved : public CalendarTest {};

TEST_F(RemovedTaskStaysRemoved, WhicheverOfItsTitlesTheFileHolds) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  const CalendarPtr c = open();
  const TaskPtr t = c->Task(false);
  t->setTitle(QStringLiteral("Steuer"));
  t->DateTime()->setStartDateTime(at(2026, 5, 10, 12));
  t->DateTime()->setEndDateTime(at(2026, 5, 20, 12));
  t->NotifyChange();
  c->Save();
  t->setTitle(QStringLiteral("Steuer 2026"));
  t->NotifyChange();
  // Another program writes the task list as it heard it, before it hears of what follows.
  taskfile::Record r;
  r.id = qint32(t->ID());
  r.title = QStringLiteral("Steuer 2026");
  r.start = at(2026, 5, 10, 12);
  r.plannedEnd = at(2026, 5, 20, 12);
  writeAll(c->TaskFilePath(), taskfile::encode({r}));
  t->setTitle(QStringLiteral("Steuererklärung 2026"));
  t->NotifyChange();
  t->Remove();
  c->Save();
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
  const CalendarPtr fresh = open();
  QStringList left;
  for (const TaskPtr& task : fresh->IncompleteTasks()) left << task->Title();
  EXPECT_TRUE(left.isEmpty()) << left.join(u',').toStdString();
  c->Release();
}
