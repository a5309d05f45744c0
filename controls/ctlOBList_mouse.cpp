// ctlOBList: mouse handling, pointers, drags and scrolling.
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "controls/ListArt.h"
#include "controls/ctlOBList.h"
#include "platform/DateTexts.h"

namespace {

// Drag data that asks the list's owner for a format when a drop target wants it and the
// owner has not supplied it yet.
class ListDragData : public QMimeData {
 public:
  ListDragData(ctlOBList* list, int dragItem) : list_(list), dragItem_(dragItem) {}

 protected:
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
    // The stored value itself (data() would call this function again).
    QVariant value = QMimeData::retrieveData(mimeType, type);
    // asking_ stops a second request when the owner reads this format while answering the first;
    // that inner call returns the stored value.
    if (list_ && !asking_ && isEmpty(value)) {
      asking_ = true;
      emit list_->OLESetData(dragItem_, const_cast<ListDragData*>(this), mimeType);
      asking_ = false;
      value = QMimeData::retrieveData(mimeType, type);
    }
    return value;
  }

 private:
  // Null images and empty bytes, strings and lists count as not supplied yet; other valid values
  // count as supplied.
  static bool isEmpty(const QVariant& value) {
    if (!value.isValid()) return true;
    if (value.metaType() == QMetaType::fromType<QByteArray>()) return value.toByteArray().isEmpty();
    if (value.metaType() == QMetaType::fromType<QString>()) return value.toString().isEmpty();
    if (value.metaType() == QMetaType::fromType<QVariantList>()) return value.toList().isEmpty();
    if (value.metaType() == QMetaType::fromType<QImage>()) return value.value<QImage>().isNull();
    return false;
  }

 private:
  QPointer<ctlOBList> list_;
  int dragItem_;
  mutable bool asking_ = false;
};

// Bit mask for the signals: left 1, right 2, middle 4, so left and right together give 3.
int buttonsOf(Qt::MouseButtons b) {
  int r = 0;
  if (b & Qt::LeftButton) r |= 1;
  if (b & Qt::RightButton) r |= 2;
  if (b & Qt::MiddleButton) r |= 4;
  return r;
}

int shiftOf(Qt::KeyboardModifiers m) {
  int r = 0;
  if (m & Qt::ShiftModifier) r |= 1;
  if (m & Qt::ControlModifier) r |= 2;
  if (m & Qt::AltModifier) r |= 4;
  return r;
}

int buttonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

// The drop action for the effects an owner allowed, preferring what the user asked for.
Qt::DropAction actionFor(int effect, Qt::DropAction proposed) {
  // With copy and move allowed (1 | 2) and a link (4) proposed, the proposal is not allowed and
  // copy is taken; an effect of 0 refuses.
  if (effect & int(proposed)) return proposed;
  if (effect & Qt::CopyAction) return Qt::CopyAction;
  if (effect & Qt::MoveAction) return Qt::MoveAction;
  if (effect & Qt::LinkAction) return Qt::LinkAction;
  return Qt::IgnoreAction;
}

// A drop the list does not take here.
void refuse(QDropEvent* event) {
  event->setDropAction(Qt::IgnoreAction);
  event->ignore();
}

}  // namespace

void ctlOBList::mousePressEvent(QMouseEvent* event) {
  mouseDown(buttonOf(event->button()), event->position().x(), event->position().y());
}

void ctlOBList::mouseMoveEvent(QMouseEvent* event) {
  mouseMove(buttonsOf(event->buttons()), event->position().x(), event->position().y());
}

void ctlOBList::mouseReleaseEvent(QMouseEvent* event) {
  mouseUp(buttonOf(event->button()), event->position().x(), event->position().y());
}

// The scroll bar and the scroll marks take a left press before the items do. DragItem keeps the
// item the press began on, while trackPress clears and restores PressedItem as the pointer leaves
// and returns; mouseUp reports a click only when both agree.
void ctlOBList::mouseDown(int Button, double X, double Y) {
  QPointer<ctlOBList> self(this);
  if (Button == 1) {
    if (ScrollBarShown && X > UsableWidth) {
      if (ThumbTop <= Y && Y < ThumbTop + ThumbHeight) {
        ThumbDragging = true;
        ThumbHover = false;
        // dragThumb measures from this and ThumbGrabListPos, so the thumb does not jump to the
        // pointer.
        MouseDownY = qRound(Y);
        ThumbGrabListPos = listPos_;
        redrawBar();
      }
      return;
    }
    if ((UpMarkShown && Y <= 20) || (DownMarkShown && Y > VisibleHeight - 20)) {
      ScrollDirection = (UpMarkShown && Y <= 20) ? -1 : 1;
      // A press on a mark scrolls 3 pixels at once, as scrollTick adds 3 to the speed;
      // steerMarkScroll can raise the speed while the button is held.
      ScrollSpeed = 0;
      tmrScrollStart.start();
      scrollTick();
      MarkScrolling = true;
      return;
    }
    const int i = ItemFromPos(qRound(X), qRound(Y), false);
    PressedItem = i;
    MouseDownX = qRound(X);
    MouseDownY = qRound(Y);
    if (canHighlight(i)) HotItem = i;
    if (i < 1) {
      emit ItemMouseDown(0, Button);
    } else if ((Items[size_t(i)].Type == ListItemType::CheckUnchecked ||
                Items[size_t(i)].Type == ListItemType::CheckTicked) &&
               X < 24) {
      emit ItemCheck(i);
      if (!self) return;
      // A check box is finished on the press: with PressedItem at 0, mouseUp emits no ItemClick
      // for it.
      PressedItem = 0;
    } else {
      emit ItemMouseDown(i, Button);
    }
    // A handler of the signal may have destroyed the list, so no member is touched before this
    // test.
    if (!self) return;
    DragItem = PressedItem;
    DrawList();
  } else if (Button == 2) {
    if (ScrollBarShown && X > UsableWidth) return;
    const int i = ItemFromPos(qRound(X), qRound(Y), false);
    PressedItem = i;
    MouseDownX = qRound(X);
    MouseDownY = qRound(Y);
    if (canHighlight(i)) HotItem = i;
    emit ItemMouseDown(qMax(0, i), Button);
    if (!self) return;
    DragItem = PressedItem;
    DrawList();
  }
}

// A held right button wins over the left one, and the middle button alone does nothing more. Held
// buttons stop the timer, so leaveEvent does not report the pointer as gone during a press.
void ctlOBList::mouseMove(int Buttons, double X, double Y) {
  if (Buttons != 0) tmrMouseOut.stop();
  if ((Buttons & 1) && !(Buttons & 2))
    moveWithLeftButton(X, Y);
  else if (Buttons & 2)
    trackPress(X, Y);
  else if (Buttons == 0)
    hover(X, Y);
}

void ctlOBList::trackPress(double X, double Y) {
  // The pressed look follows the pointer off the pressed item and back onto it.
  const int i = ItemFromPos(qRound(X), qRound(Y), false);
  if (i != DragItem && PressedItem >= 1) {
    PressedItem = 0;
    DrawList();
  } else if (i == DragItem && PressedItem == 0 && i != 0) {
    PressedItem = i;
    DrawList();
  }
}

void ctlOBList::moveWithLeftButton(double X, double Y) {
  if (ThumbDragging) {
    dragThumb(Y);
    return;
  }
  if (MarkScrolling) {
    steerMarkScroll(Y);
    return;
  }
  // Sum of both distances: 10 across and 6 down make 16 and start a drag, 15 does not. PressedItem
  // is cleared before the drag so that a release afterwards is no click.
  const bool moved = qAbs(MouseDownX - X) + qAbs(MouseDownY - Y) > 15;
  if (moved && oleDragable_) {
    PressedItem = 0;
    DrawList();
    startOleDrag();
    return;
  }
  if (moved && dragable_) {
    PressedItem = 0;
    DrawList();
    QPointer<ctlOBList> self(this);
    emit StartDrag(DragItem);
    if (!self) return;
    DragItem = 0;
    return;
  }
  trackPress(X, Y);
}

// Maps thumb travel to list travel, counted from the grab. With VisibleHeight 200, ThumbHeight 50
// and listHeight_ 800, 15 pixels give 15 / 150 * 600 = 60. A thumb as tall as the view has no
// travel and would make the divisor 0.
void ctlOBList::dragThumb(double Y) {
  if (VisibleHeight <= ThumbHeight) return;
  const double pos =
      (Y - MouseDownY) / double(VisibleHeight - ThumbHeight) * (listHeight_ - VisibleHeight) + ThumbGrabListPos;
  listPos_ = qBound(0, int(platform::RoundEven(pos)), qMax(0, listHeight_ - VisibleHeight));
  DrawList();
}

void ctlOBList::steerMarkScroll(double Y) {
  // The farther the pointer leaves the list past a scroll mark, the faster it scrolls.
  if (Y < VisibleHeight / 2 && UpMarkShown) {
    // At Y = -50 the pointer is 30 pixels past the 20 pixel margin, so the speed is 10 and
    // scrollTick moves 13 pixels.
    ScrollSpeed = Y < -20 ? int(platform::RoundEven(-20 - Y)) / 3 : 0;
    ScrollDirection = -1;
    SetCursorKind(2);
  } else if (Y >= VisibleHeight / 2 && DownMarkShown) {
    ScrollSpeed = Y > VisibleHeight + 20 ? int(platform::RoundEven(Y - (VisibleHeight + 20))) / 3 : 0;
    ScrollDirection = 1;
    SetCursorKind(3);
  }
}

void ctlOBList::hover(double X, double Y) {
  // The -1, -1 sent by leaveEvent and mouseOutTick must not start the timer they have just
  // stopped.
  if (X > 0 && Y > 0) tmrMouseOut.start();
  if (ScrollBarShown && X >= UsableWidth) {
    SetCursorKind(0);
    const bool onThumb = ThumbTop <= Y && Y < ThumbTop + ThumbHeight;
    if (onThumb != ThumbHover) {
      ThumbHover = onThumb;
      redrawBar();
    }
    return;
  }
  if (ThumbHover) {
    ThumbHover = false;
    redrawBar();
  }
  hoverOverItems(X, Y);
}

void ctlOBList::hoverOverItems(double X, double Y) {
  if (UpMarkShown && Y <= 20) {
    SetCursorKind(2);
    return;
  }
  if (DownMarkShown && Y > VisibleHeight - 20) {
    SetCursorKind(3);
    return;
  }
  const int i = ItemFromPos(qRound(X), qRound(Y), false);
  if (i != 0) {
    // a hand over what a click acts on: not over a plain separator or beside a check box
    const ListItem& it = Items[size_t(i)];
    const bool onCheck = (it.Type == ListItemType::CheckUnchecked || it.Type == ListItemType::CheckTicked) && X < 24;
    const bool plainLine = it.Type == ListItemType::Separator && !lineLikeItem_;
    SetCursorKind(plainLine || onCheck ? 0 : 1);
  } else if (listStyle_ == 1 && X < 18) {
    // This text survives the next call because SetCursorKind clears the tooltip for kinds other
    // than 4; mouseUp relies on the same kind to emit NewAppointmentAt.
    if (!closed_) setToolTip(QStringLiteral("Neuen Termin erstellen um ") + platform::ShortTime(TimeFromPos(qRound(Y))));
    SetCursorKind(4);
  } else {
    SetCursorKind(0);
  }
}

void ctlOBList::mouseUp(int Button, double X, double Y) {
  Q_UNUSED(X);
  QPointer<ctlOBList> self(this);
  if (Button == 1) {
    if (ThumbDragging) {
      ThumbDragging = false;
      redrawBar();
      return;
    }
    if (MarkScrolling) {
      ScrollDirection = 0;
      tmrScrollStart.stop();
      tmrScroll.stop();
      MarkScrolling = false;
    }
    if (PressedItem >= 1) {
      if (PressedItem == DragItem) emit ItemClick(PressedItem);
      if (!self || closed_) return;
      PressedItem = 0;
      DrawList();
      DragItem = 0;
    } else {
      // Left-button moves outside mark scrolling leave CursorKind as it was at the press, while
      // the time comes from where the button is released.
      if (CursorKind == 4) emit NewAppointmentAt(TimeFromPos(qRound(Y)));
      if (!self) return;
      DragItem = 0;
    }
  } else if (Button == 2) {
    if (PressedItem >= 1) {
      if (PressedItem == DragItem) emit ItemRightClick(PressedItem);
      if (!self || closed_) return;
      PressedItem = 0;
      DrawList();
      DragItem = 0;
    } else {
      emit RightClick();
      if (!self) return;
      DragItem = 0;
    }
  }
}

void ctlOBList::SetCursorKind(int k) {
  if (closed_) return;
  // Hovering calls this on each move, so an unchanged cursor is not set again.
  if (k != CursorKind) {
    CursorKind = k;
    if (k == 0)
      unsetCursor();
    else
      setCursor(controls::art::listCursor(k));
  }
  if (k != 4) setToolTip(QString());
}

// The position is limited after the step; a list shorter than the view goes back to 0.
void ctlOBList::scrollTick() {
  listPos_ += (ScrollSpeed + 3) * ScrollDirection;
  if (listHeight_ >= VisibleHeight)
    listPos_ = qBound(0, listPos_, listHeight_ - VisibleHeight);
  else
    listPos_ = 0;
  DrawList();
}

void ctlOBList::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  // An inactive timer means no hover is pending, as during a press. Stopping it below keeps
  // mouseOutTick from reporting the same leave again.
  if (!tmrMouseOut.isActive()) return;
  tmrMouseOut.stop();
  mouseMove(0, -1, -1);
}

// Finds out from the global cursor position that the pointer is gone when no leaveEvent has dealt
// with it.
void ctlOBList::mouseOutTick() {
  const QPoint pos = QCursor::pos();
  const QRect r(mapToGlobal(QPoint(0, 0)), size());
  if (r.contains(pos)) return;
  tmrMouseOut.stop();
  mouseMove(0, -1, -1);
}

// Repaints just the bar's strip of surface_, so a change of the thumb's look needs no DrawList.
void ctlOBList::redrawBar() {
  if (surface_.isNull()) return;
  QPainter p(&surface_);
  // the track shows the window background under it
  if (!background_.isNull())
    p.drawImage(QPoint(UsableWidth, 0), background_, QRect(UsableWidth, 0, ScrollBarWidth, VisibleHeight));
  if (showScrollBar_) DrawScrollBar(p);
  p.end();
  update();
}

void ctlOBList::CheckDragScroll(int X, int Y, int State) {
  Q_UNUSED(X);
  if (State == 1) {
    StopDragScroll();
    return;
  }
  if (Y < 20 || Y > VisibleHeight - 20) {
    ScrollSpeed = 20;
    ScrollDirection = Y < 20 ? -1 : 1;
    // While the timer runs, further calls only set speed and direction; otherwise each drag move
    // would add a step of its own. A step is 20 + 3 = 23 pixels.
    if (!tmrScroll.isActive()) {
      scrollTick();
      tmrScroll.start();
    }
  } else {
    StopDragScroll();
  }
}

void ctlOBList::StopDragScroll() { tmrScroll.stop(); }

void ctlOBList::startOleDrag() {
  QPointer<ctlOBList> self(this);
  auto* data = new ListDragData(this, DragItem);
  int allowed = Qt::CopyAction | Qt::MoveAction;
  // The owner can fill data here or wait until ListDragData asks for a format. It can also change
  // allowed; 0 falls back to copy below.
  emit OLEStartDrag(DragItem, data, allowed);
  if (!self) {
    // No QDrag has taken the data over yet, so it must be freed here.
    delete data;
    return;
  }
  QDrag drag(this);
  drag.setMimeData(data);
  connect(&drag, &QDrag::actionChanged, this, [this](Qt::DropAction action) {
    int effect = int(action);
    bool defaultCursors = true;
    emit OLEGiveFeedback(effect, defaultCursors);
  });
  // exec returns when the drag is over and handles events meanwhile, so the list may be gone by
  // then. DragItem is kept until after it because sendDragOver and dropEvent pass it on while the
  // drag is over this list.
  const Qt::DropAction result = drag.exec(Qt::DropActions(allowed == 0 ? int(Qt::CopyAction) : allowed));
  if (!self) return;
  emit OLECompleteDrag(DragItem, int(result));
  if (self) DragItem = 0;
}

// The owner receives the possible actions in effect and can narrow them; leaving none refuses the
// drop at this point. State is 0 on entering and 2 on moving; dragLeaveEvent sends 1.
void ctlOBList::sendDragOver(QDropEvent* event, int State) {
  int effect = int(event->possibleActions());
  emit OLEDragOver(DragItem, event->mimeData(), effect, buttonsOf(event->buttons()), shiftOf(event->modifiers()),
                   event->position().x(), event->position().y(), State);
  const Qt::DropAction action = actionFor(effect, event->proposedAction());
  if (action == Qt::IgnoreAction) {
    refuse(event);
  } else {
    event->setDropAction(action);
    event->accept();
  }
}

void ctlOBList::dragEnterEvent(QDragEnterEvent* event) {
  if (!oleDragable_) {
    refuse(event);
    return;
  }
  // Enter the control even when the owner refuses here: it may accept at another item.
  sendDragOver(event, 0);
  event->accept();
}

void ctlOBList::dragMoveEvent(QDragMoveEvent* event) {
  if (!oleDragable_) {
    refuse(event);
    return;
  }
  sendDragOver(event, 2);
}

void ctlOBList::dragLeaveEvent(QDragLeaveEvent* event) {
  if (!oleDragable_) return;
  int effect = 0;
  // A leave event carries neither data nor position, so the signal gets a null pointer and the
  // global cursor position; effect is not read back.
  const QPointF out = mapFromGlobal(QCursor::pos().toPointF());
  emit OLEDragOver(DragItem, nullptr, effect, 0, 0, out.x(), out.y(), 1);
  event->accept();
}

void ctlOBList::dropEvent(QDropEvent* event) {
  if (!oleDragable_) {
    refuse(event);
    return;
  }
  int effect = int(event->possibleActions());
  emit OLEDragDrop(DragItem, event->mimeData(), effect, buttonsOf(event->buttons()), shiftOf(event->modifiers()),
                   event->position().x(), event->position().y());
  const Qt::DropAction action = actionFor(effect, event->proposedAction());
  if (action == Qt::IgnoreAction) {
    event->ignore();
  } else {
    // Tells the drag source what was done; for a drag that began in this list it comes back as the
    // result of exec in startOleDrag.
    event->setDropAction(action);
    event->accept();
  }
}
