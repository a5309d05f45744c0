#pragma once
// Pictures of the figure's status icons: 1 stop watch running, 2 alternatives to the last
// input (three dots), 8 postponed reminders.
#include <QImage>

namespace figure {

// The 16 × 16 picture of a status flag (from the small-icon cache); null when none.
QImage StatusIconImage(long flag);

}  // namespace figure
