#pragma once
// IDs of open tasks: drawn at random, then moved on to the first number no listed task
// holds. 0 is never handed out (it ends the task file).
#include "cycalendar/Types.h"

#include <QSet>

namespace cycalendar {

constexpr Long kTaskIDLimit = 2147483600;

// The drawn number for a random value in [0, 1).
Long drawTaskID(double random);
// From the drawn ID on, the first one that no task of the list has (above the limit the
// count continues at minus the limit).
Long freeTaskID(Long drawn, const TaskCollection& tasks);
// The same for a set of numbers in use (0 counts as one).
Long freeTaskID(Long drawn, QSet<Long> taken);

// The random value behind a new task's number. Its generator is seeded from the time of
// day and from a part drawn once per process: two programs on one data folder that add a
// task in the same millisecond do not draw the same number (one would take the other's
// task over at the next exchange).
double taskIDRandom();

}  // namespace cycalendar
