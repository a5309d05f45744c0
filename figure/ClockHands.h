#pragma once
// End points of the hands of the clock drawn on the figure (centre (61, 42)).
#include <QPoint>

namespace figure {

struct ClockHands {
  double hourAngle = 0;  // clockwise from 12 o'clock, degrees
  double minuteAngle = 0;
  double secondAngle = 0;
  QPoint hour;
  QPoint minute;
  QPoint second;
};

ClockHands ClockHandEnds(int h, int m, int s);

}  // namespace figure
