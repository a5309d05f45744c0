/*
 * Hands out increasing numbers from 1, distinct across the process's threads.
 */
#include "cycalendar/EditMarks.h"

#include <atomic>

namespace cycalendar {

quint64 EditMarks::Next() {
  static std::atomic<quint64> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace cycalendar
