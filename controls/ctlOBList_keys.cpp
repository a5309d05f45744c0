// ctlOBList: the keyboard highlight, the keys that move and run it, and the wheel.
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QWheelEvent>

#include "controls/ctlOBList.h"

namespace {

bool plainKey(const QKeyEvent* e) { return (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier; }

bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

bool isCell(const ListItem& it) {
  return it.Type == ListItemType::PictureCell || it.Type == ListItemType::IconCell;
}

bool isCheck(const ListItem& it) {
  return it.Type == ListItemType::CheckUnchecked || it.Type == ListItemType::CheckTicked;
}

}  // namespace

void ctlOBList::SetHighlightedItem(int Index) { HotItem = Index >= 0 && Index <= listCount_ ? Index : 0; }

bool ctlOBList::canHighlight(int i) const {
  return i >= 1 && i <= listCount_ && i < int(Items.size()) && Items[size_t(i)].Type != ListItemType::Separator;
}

bool ctlOBList::showsHighlight(int i) const { return i == HotItem && hasFocus() && canHighlight(i); }

int ctlOBList::firstHighlightable(int from, int step) const {
  for (int i = from; i >= 1 && i <= listCount_; i += step)
    if (canHighlight(i)) return i;
  return 0;
}

// The item of the next row up or down (a row of cells counts as one row); in a row of
// cells the one nearest the column of the item we come from. 0 past the ends.
int ctlOBList::rowStep(int from, int step) const {
  const int column = Items[size_t(from)].Column;
  int rowTop = Items[size_t(from)].Top;
  int i = from + step;
  while (i >= 1 && i <= listCount_) {
    const int top = Items[size_t(i)].Top;
    if (top == rowTop) {
      i += step;
      continue;
    }
    int best = 0;
    for (int j = i; j >= 1 && j <= listCount_ && Items[size_t(j)].Top == top; j += step) {
      if (!canHighlight(j)) continue;
      if (best == 0 || qAbs(Items[size_t(j)].Column - column) < qAbs(Items[size_t(best)].Column - column)) best = j;
    }
    if (best) return best;
    rowTop = top;
  }
  return 0;
}

// About one view further: the farthest row whose far edge stays within a view's height of
// the item we come from; at least the next row.
int ctlOBList::pageStep(int from, int step) const {
  const ListItem& start = Items[size_t(from)];
  const int limit = qMax(1, VisibleHeight - start.Height);
  int target = 0;
  for (int cur = from;;) {
    const int next = rowStep(cur, step);
    if (!next) break;
    const ListItem& it = Items[size_t(next)];
    const int dist = step > 0 ? it.Top + it.Height - (start.Top + start.Height) : start.Top - it.Top;
    if (target && dist > limit) break;
    target = next;
    cur = next;
  }
  return target;
}

// The item a navigation key leads to; the highlighted one when it cannot move (at an end);
// -1 for a key that is not the list's.
int ctlOBList::keyTarget(const QKeyEvent* event) const {
  if (!plainKey(event) || listCount_ < 1) return -1;
  const int key = event->key();
  const int cur = canHighlight(HotItem) ? HotItem : 0;
  auto firstVisible = [this] {
    for (int i = 1; i <= listCount_; ++i)
      if (canHighlight(i) && ItemVisible(i)) return i;
    return firstHighlightable(1, 1);
  };
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
      if (!cur) return firstVisible();
      const int next = rowStep(cur, key == Qt::Key_Down ? 1 : -1);
      return next ? next : cur;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
      if (!cur || !isCell(Items[size_t(cur)])) return -1;
      const int next = key == Qt::Key_Right ? firstHighlightable(cur + 1, 1) : firstHighlightable(cur - 1, -1);
      return next ? next : cur;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      if (!cur) return firstVisible();
      const int next = pageStep(cur, key == Qt::Key_PageDown ? 1 : -1);
      return next ? next : cur;
    }
    case Qt::Key_Home: return firstHighlightable(1, 1);
    case Qt::Key_End: return firstHighlightable(listCount_, -1);
    default: return -1;
  }
}

void ctlOBList::scrollIntoView(int i) {
  if (listHeight_ <= VisibleHeight) return;
  const ListItem& it = Items[size_t(i)];
  // Room for the fade at the edges, as far as the view has it.
  const int margin = qBound(0, (VisibleHeight - it.Height) / 2, 20);
  int pos = listPos_;
  if (it.Top - margin < pos)
    pos = it.Top - margin;
  else if (it.Top + it.Height + margin > pos + VisibleHeight)
    pos = it.Top + it.Height + margin - VisibleHeight;
  listPos_ = qBound(0, pos, listHeight_ - VisibleHeight);
}

void ctlOBList::moveHighlight(int to) {
  QPointer<ctlOBList> self(this);
  HotItem = to;
  scrollIntoView(to);
  emit ItemMouseDown(to, 1);
  if (!self || closed_) return;
  DrawList();
}

ctlOBCombo* ctlOBList::rowDropDown() const {
  QWidget* owner = parentWidget();
  if (!owner || !canHighlight(HotItem)) return nullptr;
  const ListItem& it = Items[size_t(HotItem)];
  const int top = mapTo(owner, QPoint(0, it.Top - listPos_)).y();
  for (ctlOBCombo* field : owner->findChildren<ctlOBCombo*>(Qt::FindDirectChildrenOnly)) {
    if (!field->isVisible() || !field->isEnabled() || !field->HasList()) continue;
    const int middle = field->geometry().center().y();
    if (middle >= top && middle < top + it.Height) return field;
  }
  return nullptr;
}

void ctlOBList::runHighlighted() {
  QPointer<ctlOBList> self(this);
  const int i = HotItem;
  emit ItemMouseDown(i, 1);
  if (!self || closed_) return;
  emit ItemClick(i);
  if (!self || closed_) return;
  DrawList();
}

bool ctlOBList::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && !closed_) {
    // The list's own keys go to the list, not to the window's default button.
    const auto* k = static_cast<QKeyEvent*>(event);
    const bool enter = plainKey(k) && isEnter(k) && canHighlight(HotItem);
    if (enter || keyTarget(k) >= 0) {
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void ctlOBList::keyPressEvent(QKeyEvent* event) {
  if (closed_) {
    event->ignore();
    return;
  }
  if (plainKey(event) && isEnter(event)) {
    if (!canHighlight(HotItem)) {
      event->ignore();
      return;
    }
    runHighlighted();
    return;
  }
  if (plainKey(event) && event->key() == Qt::Key_Space && canHighlight(HotItem) && isCheck(Items[size_t(HotItem)])) {
    emit ItemCheck(HotItem);
    return;
  }
  // F4 or Alt+Down on a row that holds a drop-down opens it, as on the field itself.
  if (ctlOBCombo::IsOpenKey(event)) {
    if (ctlOBCombo* dropDown = rowDropDown()) {
      dropDown->OpenDropDown();
      return;
    }
  }
  const int to = keyTarget(event);
  if (to < 0) {
    event->ignore();
    return;
  }
  if (to == 0) return;
  if (to != HotItem) {
    moveHighlight(to);
  } else {
    scrollIntoView(to);
    DrawList();
  }
}

void ctlOBList::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // A click puts the highlight on the clicked item itself.
  if (event->reason() != Qt::MouseFocusReason) {
    if (canHighlight(selectedItem_)) {
      HotItem = selectedItem_;
    } else if (!canHighlight(HotItem) && highlightOnFocus_) {
      HotItem = 0;
      for (int i = 1; i <= listCount_ && !HotItem; ++i)
        if (canHighlight(i) && ItemVisible(i)) HotItem = i;
    }
  }
  DrawList();
}

void ctlOBList::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  DrawList();
}

int ctlOBList::wheelRowPixels() const {
  if (listCount_ >= 1 && isCell(Items[1]) && cellHeight_ > 0) return cellHeight_;
  const int row = LineHeight + 4;
  return listStyle_ == 4 ? qMax(20, row) : row;
}

void ctlOBList::wheelEvent(QWheelEvent* event) {
  if (closed_ || listHeight_ <= VisibleHeight) {
    event->ignore();
    return;
  }
  // A touchpad reports the pixels the fingers moved; a wheel reports notches of 120.
  double dy;
  const QPointingDevice* device = event->pointingDevice();
  if (!event->pixelDelta().isNull() && device && device->type() == QInputDevice::DeviceType::TouchPad)
    dy = -event->pixelDelta().y();
  else
    dy = -event->angleDelta().y() / 120.0 * QApplication::wheelScrollLines() * wheelRowPixels();
  if (dy == 0) {
    event->ignore();
    return;
  }
  wheelRest_ += dy;
  const int step = int(wheelRest_);
  wheelRest_ -= step;
  const int before = listPos_;
  listPos_ = qBound(0, listPos_ + step, listHeight_ - VisibleHeight);
  if (listPos_ != before)
    DrawList();
  else if (step != 0)
    wheelRest_ = 0;  // at an end: nothing saved up for the way back
  event->accept();
}
