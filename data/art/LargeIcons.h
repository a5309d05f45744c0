#pragma once
// The ten large icons the dialogs show beside their titles.
#include <QPainter>

namespace art {

constexpr int kLargeIconWidth = 39;
constexpr int kLargeIconHeight = 44;

// Draws large icon n (1 to 10) in a 39 x 44 box at the painter's origin:
// 1 calendar pad, 2 yellow note with a pin, 3 calculator, 4 orange gadget with a
// display, 5 blue note with a web-address sign, 6 gear wheels, 7 the figure holding a
// question-mark sign, 8 blue book with a question mark, 9 the figure, 10 check list.
void drawLargeIcon(QPainter &p, int n);

}  // namespace art
