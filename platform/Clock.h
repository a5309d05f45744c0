#pragma once
// The one clock for "now". Tests set it; the program reads the system time.
#include <QDateTime>

namespace platform {

class Clock {
 public:
  // Local date and time now (or the time a test has set).
  static QDateTime now();
  // Now as an OLE date (days since 30 Dec 1899 with the time as fraction).
  static double nowOle();
  // Seconds since midnight, like the BASIC Timer function.
  static double timer();
  // Milliseconds of a steady counter (for waits and intervals).
  static qint64 steadyMs();

  // Pins "now" to a fixed moment; later reads return it (plus advance()).
  static void setNow(const QDateTime& fixed);
  // Moves a pinned clock on by the given number of milliseconds.
  static void advance(qint64 ms);
  // Goes back to the system time.
  static void reset();
  static bool isPinned();
};

}  // namespace platform
