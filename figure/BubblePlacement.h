#pragma once
// Where a state window goes beside the figure and where its bubble's tail points.
// Positions: 0 above the figure, 1 right of it, 2 left of it; the tail direction uses the
// same numbers (0 down from the bottom edge, 1 left from the left edge, 2 right from the
// right edge). The preference (DefaultBubblePos) decides the order in which the sides are
// tried: 0 and -1 above, right, else left (-1 draws no tail); 1 right, above, else left;
// 2 left, above, else right; 3 above, left, else right; any other value above.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace figure {

struct BubblePlacementInput {
  QPoint figure;          // the figure window's top-left corner on the screen
  int contourLeft = 0;    // the figure's outline inside its window
  int contourTop = 0;
  int contourRight = 0;
  QPoint anchor;          // BubbleX, BubbleY inside the figure window
  int defaultBubblePos = 0;
  QSize window;           // the state window
  QRect screen;           // the screen the figure is on
};

struct BubblePlacement {
  QPoint topLeft;
  int position = 0;       // 0 above, 1 right, 2 left
  int arrowDir = 0;
  int arrowPos = 0;       // tail point along the edge, in the window's pixels
  bool noArrow = false;
};

BubblePlacement PlaceBubble(const BubblePlacementInput& in);

// Where a state's window was shown, for the figure and the window as they were then.
struct PlacedBubble {
  QPoint figure;
  QSize window;
  BubblePlacement place;
};

// The place of a window shown again within its state (after a help window or another
// program was in front, or a window above it closed): where it was, tail and all, while the
// figure stands where it stood, the window kept its size and that place still keeps clear of
// the figure's outline (from its top to the window's bottom) on the same screen; else a new
// place as PlaceBubble finds it.
BubblePlacement PlaceBubbleAgain(const BubblePlacementInput& in, const std::optional<PlacedBubble>& last);

}  // namespace figure
