#pragma once
// A seam for the tests of several processes on one calendar: a hook called at named steps
// of a save, a load and the telling of a change, where a test makes its process stall (a
// blocking wait, as on a busy machine) or die. Without a hook a step costs nothing.
//   "staged"         a save that spans files has written its first new file beside the data
//   "counted"        that save's journal is written: from here on it counts
//   "loading tasks"  the task list is about to be loaded
//   "telling"        an event of a change of entries is about to go to the hub (what came
//                    meanwhile, a notifier gone among it, is taken in first)
//   "told"           an event of a change of entries is written to the hub for the others
//   "asking for the order"  the write order is about to be asked for (the events that
//                    arrive until it comes are handled meanwhile)
//   "catching up"    a calendar that missed the others' events begins to read its months
//                    and the task list anew (it answers their requests meanwhile)
//   "order held"     a step of an operation under the write order (a change of several
//                    steps holds it from its first step to its last) takes the order held
//                    further out; the requests of the others that arrived are answered now
#include <QString>

#include <functional>

namespace cycalendar {

void setStepHook(std::function<void(const QString& step)> hook);
void passStep(const QString& step);

}  // namespace cycalendar
