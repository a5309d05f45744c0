#pragma once
// IDs of open tasks: drawn at random, then moved on to the first number no listed task
// holds. 0 is never handed out (it ends the task file).
#include "cycalendar/Types.h"

namespace cycalendar {

constexpr Long kTaskIDLimit = 2147483600;

// The drawn number for a random value in [0, 1).
Long drawTaskID(double random);
// From the drawn ID on, the first one that no task of the list has (above the limit the
// count continues at minus the limit).
Long freeTaskID(Long drawn, const TaskCollection& tasks);

}  // namespace cycalendar
