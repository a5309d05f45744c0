#pragma once
// Reordering the rows of a list by dragging one of them: where a dropped row lands, and the
// drag itself on a ctlOBList (the marker between rows, scrolling at the edges, the move on
// release). Rows count from 1.
#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>

class ctlOBList;

namespace controls {

// The position a row dragged from Dragged takes when it is dropped on the row Target (0: on
// no row) in the row's first half (After false) or its second half (After true). The first
// FixedRows rows keep their places: a drop among them lands right after them. 0 when the
// order stays as it is (no target, or the row would land where it stands).
int ListDropPosition(int Dragged, int Target, bool After, int ListCount, int FixedRows = 0);

// The row the marker stands at while the pointer is over Row (0 none): a row among the
// fixed ones shows the marker after the last fixed row.
struct DropMarker {
  int Row = 0;
  bool Before = false;
};
DropMarker ListDropMarker(int Row, bool FirstHalf, int FixedRows = 0);

// The drag of a row through a list that allows it (ctlOBList::Dragable). Start it from the
// list's StartDrag signal; while the button is held the marker follows the pointer and the
// list scrolls at its edges; on release the row is moved and Moved tells the owner.
class ListDropReorder : public QObject {
  Q_OBJECT

 public:
  explicit ListDropReorder(ctlOBList* List);

  // How many rows at the top stay in place (asked at each step; none unless set).
  void setFixedRows(std::function<int()> Rows) { fixedRows_ = std::move(Rows); }

  // Begins dragging the row; a row that may not move is not started.
  void Start(int Row);
  bool Dragging() const { return dragged_ > 0; }
  // Ends a drag as the release at the list's point (X, Y) would; public for tests.
  void Drop(int X, int Y);
  // Follows the pointer at the list's point (X, Y).
  void Follow(int X, int Y);

 signals:
  void Moved(int From, int To);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int fixedRows() const { return fixedRows_ ? fixedRows_() : 0; }
  void showMarker(DropMarker Marker);

  std::function<int()> fixedRows_;
  QPointer<ctlOBList> list_;
  int dragged_ = 0;
  DropMarker shown_;
};

}  // namespace controls
