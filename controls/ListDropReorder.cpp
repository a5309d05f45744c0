/*
 * Turns a press that became a drag into a moved row. Start notes the row, then the event filter on
 * the list feeds pointer moves to Follow and the release to Drop. The position arithmetic sits in
 * two free functions without state; the object itself keeps just the dragged row and the marker
 * last shown, so the list is redrawn during the drag only when the marker changes.
 */
#include "controls/ListDropReorder.h"

#include <QMouseEvent>
#include <algorithm>

#include "controls/ctlOBList.h"

namespace controls {

// Works out the insertion place first, then allows for the gap the row leaves. Row 2 dropped after
// row 5 gives 6, less 1 for the gap: 5. Row 3 dropped after row 2 gives 3, its own place, so the
// result is 0.
int ListDropPosition(int Dragged, int Target, bool After, int ListCount, int FixedRows) {
  if (Target <= 0 || Dragged <= 0 || Dragged > ListCount) return 0;
  if (Target <= FixedRows) {
    Target = FixedRows;
    After = true;
  }
  if (After) ++Target;
  // The row leaves its place first: everything below it moves up by one.
  if (Target > Dragged) --Target;
  // Matters for a Target beyond the last row, which lands at the end.
  Target = std::min(Target, ListCount);
  return Target == Dragged ? 0 : Target;
}

DropMarker ListDropMarker(int Row, bool FirstHalf, int FixedRows) {
  if (Row <= 0) return {};
  if (Row <= FixedRows) return {FixedRows, false};
  return {Row, FirstHalf};
}

ListDropReorder::ListDropReorder(ctlOBList* List) : QObject(List), list_(List) {
  if (List) List->installEventFilter(this);
}

void ListDropReorder::Start(int Row) {
  showMarker({});
  if (!list_ || Row <= fixedRows() || Row > list_->ListCount()) return;
  dragged_ = Row;
  list_->setCursor(Qt::DragMoveCursor);
}

void ListDropReorder::Follow(int X, int Y) {
  if (!list_ || !Dragging()) return;
  list_->CheckDragScroll(X, Y, 2);
  bool firstHalf = false;
  const int row = list_->ItemFromPos(X, Y, true, firstHalf);
  showMarker(ListDropMarker(row, firstHalf, fixedRows()));
}

void ListDropReorder::Drop(int X, int Y) {
  if (!list_ || !Dragging()) return;
  const int dragged = dragged_;
  // Ended before the list is touched, so code reached from MoveItem, DrawList or Moved already
  // sees Dragging() as false.
  dragged_ = 0;
  list_->unsetCursor();
  bool firstHalf = false;
  const int row = list_->ItemFromPos(X, Y, true, firstHalf);
  list_->StopDragScroll();
  const int to = ListDropPosition(dragged, row, !firstHalf, list_->ListCount(), fixedRows());
  if (to > 0) list_->MoveItem(dragged, to);
  // The rows in their new order, without the marker.
  list_->setDragOverItem(0);
  list_->setDragOverBefore(false);
  shown_ = {};
  // Drawn directly and not through showMarker, which would skip the redraw when no marker was
  // showing.
  list_->DrawList();
  if (to > 0) emit Moved(dragged, to);
}

void ListDropReorder::showMarker(DropMarker Marker) {
  if (!list_ || (Marker.Row == shown_.Row && Marker.Before == shown_.Before)) return;
  list_->setDragOverItem(Marker.Row);
  list_->setDragOverBefore(Marker.Before);
  list_->DrawList();
  shown_ = Marker;
}

bool ListDropReorder::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && Dragging()) {
    if (event->type() == QEvent::MouseMove) {
      const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
      Follow(p.x(), p.y());
      // Moves are kept from the list while a row is dragged.
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
      Drop(p.x(), p.y());
      // The list sees the release too and ends its own press.
      return false;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace controls
