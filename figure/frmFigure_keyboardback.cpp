// Where the keyboard goes back to: a window closes and the keyboard returns to the control
// that had it when the window opened (a view's entry, the help, the input line under a
// message box), and a click on the figure that left the window in front as it was gives that
// window the keyboard again.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "controls/BubbleWindow.h"
#include "figure/WindowKeyboard.h"
#include "figure/frmFigure.h"
#include "platform/Trace.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/ui/modPopup.h"

namespace figure {

namespace {

// How long, and how often, a window the keyboard went back to is handed it again while the
// window system has not given it yet (it may be mapping the window still).
constexpr int kReturnWait = 2000;
constexpr int kReturnTick = 100;

}  // namespace

void frmFigure::SetUpKeyboardBack() {
  tmrKeyboardReturn.setInterval(kReturnTick);
  connect(&tmrKeyboardReturn, &QTimer::timeout, this, [this] {
    QWidget* to = keyboardReturning_;
    QWidget* window = to ? to->window() : nullptr;
    const QWidget* front = QApplication::activeWindow();
    if (!window || window->isActiveWindow() || !window->isVisible() || window != CurrBubblhWnd() ||
        (front && front != this) || keyboardReturnSince_.elapsed() > kReturnWait) {
      tmrKeyboardReturn.stop();
      return;
    }
    HandKeyboardNow(window);
    if (to->isEnabled()) to->setFocus(Qt::OtherFocusReason);
  });
  tmrMessageKeyboard.setInterval(kReturnTick);
  connect(&tmrMessageKeyboard, &QTimer::timeout, this, [this] {
    QWidget* to = messageReturn_;
    QWidget* window = to ? to->window() : nullptr;
    const QWidget* front = QApplication::activeWindow();
    if (!window || window->isActiveWindow() || !window->isVisible() || (front && front != window && front->isVisible()) ||
        messageReturnSince_.elapsed() > kReturnWait) {
      tmrMessageKeyboard.stop();
      return;
    }
    HandKeyboardNow(window);
    if (to->isVisible() && to->isEnabled()) to->setFocus(Qt::OtherFocusReason);
  });
  // The message boxes (the calendar's among them) hand the keyboard back by the same rule.
  platform::setMessageBoxKeyboard({[this] { return instance() == this ? KeyboardAtMessage() : nullptr; },
                                   [this](QWidget* to, const QWidget* box) {
                                     // (the figure, when the window that had it went meanwhile)
                                     if (instance() == this) KeyboardBackAfterMessage(to ? to : this, box);
                                   }});
}

QWidget* frmFigure::KeyboardAtMessage() {
  // Only while the program has the keyboard, or no window at all has it (the window that had it
  // has just gone): the keyboard then goes to the figure. A box that came over another program
  // leaves that program's keyboard alone.
  QWidget* window = QApplication::activeWindow();
  if (!window && !KeyboardInProgram()) return KeyboardAtNoWindow() && isVisible() && !minimized_ ? this : nullptr;
  // A drop-down goes as the box comes; the window the keyboard is typed into takes its place
  // (also in the moment the window system moves the keyboard on).
  if (!window || !window->isVisible() || window == shell::FreeBubbleFrm() || window->windowType() == Qt::Popup ||
      window->windowType() == Qt::ToolTip)
    window = WindowWithKeyboard();
  if (!window) return nullptr;
  QWidget* focus = window->focusWidget();
  return focus && window->isAncestorOf(focus) ? focus : window;
}

void frmFigure::KeyboardBackAfterMessage(QWidget* To, const QWidget* Box) {
  QWidget* window = To->window();
  if (unloaded_ || minimized_ || !window->isVisible() || IsClosedStateWindow(window)) return;
  // Another window that came over the box has the keyboard now and keeps it.
  if (const QWidget* front = QApplication::activeWindow();
      front && front != window && front != Box && front->isVisible())
    return;
  if (window != this && Stack.IndexOfWindow(window) > 0) {
    // A state's window: at once when it is on top, else as it comes back on top.
    KeyboardBackTo(To);
    return;
  }
  platform::trace(QStringLiteral("keyboard back to"), window->objectName());
  if (window == this) {
    // Keys typed at the figure until the window system has handed the keyboard over are the
    // input line's as always.
    awaitingKeyboard_.clear();
  }
  HandKeyboardNow(window);
  if (To->isVisible() && To->isEnabled()) To->setFocus(Qt::OtherFocusReason);
  // The window system may give the keyboard to another window as the box goes: it goes
  // there again until the window has it.
  messageReturn_ = To;
  messageReturnSince_.start();
  tmrMessageKeyboard.start();
}

QWidget* frmFigure::KeyboardHolder() const {
  QWidget* window = QApplication::activeWindow();
  if (!window || window == this || !window->isVisible()) return nullptr;
  // A drop-down goes as soon as another window takes the keyboard: it is its owner's part.
  if (window == shell::FreeBubbleFrm() || (Stack.IndexOfWindow(window) == 0 && !OwnWindow(window))) return nullptr;
  QWidget* focus = window->focusWidget();
  return focus && window->isAncestorOf(focus) ? focus : window;
}

bool frmFigure::KeyboardBackTo(QWidget* From) {
  QWidget* window = From->window();
  if (window == this) return false;
  if (const int i = Stack.IndexOfWindow(window); i > 0) {
    // A state's window: it gets the keyboard when it comes back on top (at once when it is).
    if (i != StateCount()) return false;
    keyboardReturn_ = From;
    if (window->isVisible() && !minimized_) ReturnKeyboardNow(window);
    return false;
  }
  // A window of the program that is no state's (the help): it is in front of the states.
  if (!window->isVisible() || IsClosedStateWindow(window) || !OwnWindow(window) || minimized_) return false;
  platform::trace(QStringLiteral("keyboard back to"), window->objectName());
  HandKeyboardNow(window);
  From->setFocus(Qt::OtherFocusReason);
  return true;
}

bool frmFigure::OwnWindow(const QWidget* Window) {
  // (the program's ordinary windows, as the help; not the bubbles, drop-downs and popups)
  const Qt::WindowType type = Window->windowType();
  return type == Qt::Window || type == Qt::Dialog;
}

bool frmFigure::ReturnKeyboardNow(QWidget* Window) {
  QPointer<QWidget> to = keyboardReturn_;
  if (!to || to->window() != Window) return false;
  keyboardReturn_.clear();
  // A view that left the keyboard to the input line when it opened had it since.
  if (const int i = Stack.IndexOfWindow(Window); i > 0) Stack.TakesKeyboard(i);
  platform::trace(QStringLiteral("keyboard back to"), Window->objectName());
  awaitingKeyboard_ = Window;
  awaitingSince_.start();
  HandKeyboardNow(Window);
  if (to->isVisible() && to->isEnabled()) to->setFocus(Qt::OtherFocusReason);
  // The window system may not have mapped the window yet: the keyboard goes there again until
  // it has it (unless it went to another window of the program meanwhile).
  keyboardReturning_ = to;
  keyboardReturnSince_.start();
  tmrKeyboardReturn.start();
  return true;
}

void frmFigure::KeyboardBackAfterClick() {
  // The click took the keyboard to the figure. When it left the window in front as it was
  // (refused beside a modal window, or it showed that window again) and no input line is
  // there to type into, the keyboard goes back to that window: Enter and Escape work there.
  QPointer<QWidget> before = clickedOver_;
  clickedOver_.clear();
  if (Dragging || !KeyboardBelongsTo(before)) return;
  // The window system may move the keyboard to the figure later (on a busy machine even after
  // it went back): for a moment after the click it goes back whenever the figure gets it.
  keyboardBack_ = before;
  keyboardBackSince_.start();
  if (!before->isActiveWindow()) GiveKeyboardBack(before);
}

bool frmFigure::KeyboardBelongsTo(const QWidget* window) const {
  if (!window || window != CurrBubblhWnd() || !window->isVisible()) return false;
  return !State(StateCount()).LeaveKeyboard && !(txtInput_ && txtInput_->isVisible());
}

void frmFigure::GiveKeyboardBack(QWidget* window) {
  platform::trace(QStringLiteral("keyboard back to"), window->objectName());
  // Keys typed at the figure meanwhile are the window's.
  awaitingKeyboard_ = window;
  awaitingSince_.start();
  HandKeyboardNow(window);
  if (auto* framed = qobject_cast<BubbleWindow*>(window)) framed->FocusFirstControl();
}

void frmFigure::KeyboardBackFromHelp() {
  // Closed before the figure held the window in front back (F1 and Escape came at once on a
  // busy machine), that window takes the keyboard again itself; otherwise the figure takes it
  // and shows the window it held back.
  if (QWidget* top = CurrBubblhWnd(); !Stack.FocusLost && KeyboardBelongsTo(top)) {
    GiveKeyboardBack(top);
    return;
  }
  activateWindow();
}

void frmFigure::TopStateTakesKeyboard(QWidget* Window) {
  const int i = Window ? Stack.IndexOfWindow(Window) : 0;
  if (i <= 0 || minimized_) return;
  Stack.TakesKeyboard(i);
  Window->setAttribute(Qt::WA_ShowWithoutActivating, false);
  // Under another state or not yet in sight: it takes the keyboard as it shows on top.
  if (i != StateCount() || !Window->isVisible()) return;
  platform::trace(QStringLiteral("keyboard to"), Window->objectName());
  // Keys typed at the figure until the window system has handed the keyboard over are the
  // window's.
  awaitingKeyboard_ = Window;
  awaitingSince_.start();
  HandKeyboardNow(Window);
  if (auto* framed = qobject_cast<BubbleWindow*>(Window)) framed->FocusFirstControl();
}

void frmFigure::FigureGotKeyboard() {
  // (only in the moments after the click: later the user chose the figure in another way)
  constexpr int kClickFocusWait = 3000;
  QPointer<QWidget> back = keyboardBack_;
  if (!back || keyboardBackSince_.elapsed() > kClickFocusWait) {
    keyboardBack_.clear();
    return;
  }
  QTimer::singleShot(0, this, [this, back] {
    if (back && KeyboardBelongsTo(back) && isActiveWindow()) GiveKeyboardBack(back);
  });
}

}  // namespace figure
