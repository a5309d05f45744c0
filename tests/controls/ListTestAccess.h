/*
 * Wraps a reference to one list and passes reads, writes and calls straight to its internals,
 * keeping no copy, so each getter shows the state at that moment. The list must outlive the
 * wrapper.
 */
#pragma once
// Reads and sets the list control's private state in tests.
#include "controls/ctlOBList.h"

class ctlOBListTestAccess {
 public:
  explicit ctlOBListTestAccess(ctlOBList& l) : l_(l) {}
  void setLineHeight(int h) { l_.LineHeight = h; }
  int lineHeight() const { return l_.LineHeight; }
  int usableWidth() const { return l_.UsableWidth; }
  int lastColumn() const { return l_.LastColumn; }
  int pressedItem() const { return l_.PressedItem; }
  int dragItem() const { return l_.DragItem; }
  int cursorKind() const { return l_.CursorKind; }
  bool upMarkShown() const { return l_.UpMarkShown; }
  bool downMarkShown() const { return l_.DownMarkShown; }
  bool scrollBarShown() const { return l_.ScrollBarShown; }
  int thumbTop() const { return l_.ThumbTop; }
  int thumbHeight() const { return l_.ThumbHeight; }
  int scrollDirection() const { return l_.ScrollDirection; }
  void setScrollDirection(int d) { l_.ScrollDirection = d; }
  int scrollSpeed() const { return l_.ScrollSpeed; }
  bool scrollTimerActive() const { return l_.tmrScroll.isActive(); }
  // Runs one scroll step at once, without waiting for the timer.
  void scrollTick() { l_.scrollTick(); }
  // Counts from 0 without a range check; the reference goes stale if Items reallocates.
  ListItem& item(int i) { return l_.Items[size_t(i)]; }
  void timePos(double dateTime, double day, int& pos) const { l_.GetTimePos(dateTime, day, pos); }

 private:
  ctlOBList& l_;
};
