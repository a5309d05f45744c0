/*
 * Turns a time into three hand angles and their rounded end points. The hour and minute hands move
 * on with the smaller units: at 3:30:00 they stand at 105 and 180 degrees.
 */
#include "figure/ClockHands.h"

#include <cmath>

#include "shell/ui/modBlend.h"

namespace figure {
namespace {

// nearbyint rounds to the nearest pixel, where a plain int cast would cut toward zero.
QPoint handEnd(double angle, double length) {
  const double x = shell::RotatePointX(angle + 90.0, length, 61, 42);
  const double y = shell::RotatePointY(angle + 90.0, length, 61, 42);
  return QPoint(int(std::nearbyint(x)), int(std::nearbyint(y)));
}

}  // namespace

ClockHands ClockHandEnds(int h, int m, int s) {
  // Hours 12 to 23 fold onto the dial: 15 becomes 3, 12 becomes 0.
  const int h12 = h >= 12 ? h - 12 : h;
  const double minutes = m + s / 60.0;
  const double hours = h12 + minutes / 60.0;
  ClockHands hands;
  hands.hourAngle = hours * 360.0 / 12.0;
  hands.minuteAngle = minutes * 360.0 / 60.0;
  hands.secondAngle = s * 360.0 / 60.0;
  hands.hour = handEnd(hands.hourAngle, 20);
  hands.minute = handEnd(hands.minuteAngle, 32);
  hands.second = handEnd(hands.secondAngle, 32);
  return hands;
}

}  // namespace figure
