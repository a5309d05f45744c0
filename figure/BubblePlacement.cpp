/*
 * Chooses the side of the figure for a window, then computes the window's corner and its tail.
 * PlaceBubble works relative to the screen's corner and adds that corner back at the end, so the
 * fit tests can compare with 0 and the screen size wherever the screen lies. PlaceBubbleAgain
 * returns the earlier result while its conditions hold and otherwise falls back to PlaceBubble.
 */
#include "figure/BubblePlacement.h"

#include "figure/FrameTable.h"

namespace figure {

BubblePlacement PlaceBubble(const BubblePlacementInput& in) {
  // Screen coordinates relative to the screen's own top-left corner.
  const int sx = in.screen.left(), sy = in.screen.top();
  const int SW = in.screen.width(), SH = in.screen.height();
  const int FX = in.figure.x() - sx, FY = in.figure.y() - sy;
  const int W = in.window.width(), H = in.window.height();
  const int CL = FX + in.contourLeft, CT = FY + in.contourTop, CR = FX + in.contourRight;
  const int AX = FX + in.anchor.x(), AY = FY + in.anchor.y();

  // Only the first two sides of an order are tested; the third is taken even when it does not fit.
  const bool fitsAbove = H < CT;
  const bool fitsLeft = W < CL;
  const bool fitsRight = CR + W <= SW;

  int pos = 0;
  switch (in.defaultBubblePos) {
    case 0:
    case -1: pos = fitsAbove ? 0 : fitsRight ? 1 : 2; break;
    case 1: pos = fitsRight ? 1 : fitsAbove ? 0 : 2; break;
    case 2: pos = fitsLeft ? 2 : fitsAbove ? 0 : 1; break;
    case 3: pos = fitsAbove ? 0 : fitsLeft ? 2 : 1; break;
    default: pos = 0; break;
  }

  BubblePlacement out;
  out.position = pos;
  out.noArrow = in.defaultBubblePos < 0;
  if (pos == 0) {
    int left = AX - W / 2;
    if (left < 0) left = 0;
    if (left + W > SW) left = SW - W;  // the right edge wins on a narrow screen
    out.topLeft = QPoint(left, CT - H);
    out.arrowDir = 0;
    // The tail still points at the anchor after the window was shifted: AX = 50 and W = 200 give
    // left = 0 and a tail at 50 instead of 100.
    out.arrowPos = AX - left;
  } else {
    int top = AY - H / 2;
    if (top < 0) top = 0;
    if (top + H > SH) top = SH - H;  // the bottom edge wins on a low screen
    out.topLeft = QPoint(pos == 1 ? CR : CL - W, top);
    out.arrowDir = pos;
    out.arrowPos = AY - top;
  }
  out.topLeft += QPoint(sx, sy);
  return out;
}

BubblePlacement PlaceBubbleAgain(const BubblePlacementInput& in, const std::optional<PlacedBubble>& last) {
  if (!last || last->figure != in.figure || last->window != in.window) return PlaceBubble(in);
  const QRect window(last->place.topLeft, last->window);
  // QRect takes inclusive corners, hence the - 1: a window placed flush against the outline does
  // not count as touching it.
  const QRect outline(QPoint(in.figure.x() + in.contourLeft, in.figure.y() + in.contourTop),
                      QPoint(in.figure.x() + in.contourRight - 1, in.figure.y() + WindowHeight - 1));
  if (window.intersects(outline) || !in.screen.contains(window.center())) return PlaceBubble(in);
  return last->place;
}

}  // namespace figure
