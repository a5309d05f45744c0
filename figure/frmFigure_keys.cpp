// Typed keys that wait: a key typed while the engine works, while a state opens or closes,
// while the figure moves to a pose whose window follows (the menu) or while a new window
// has not the keyboard yet is held and delivered, in the order typed, once the window the
// user sees there (or else the input line) is ready. No key is lost to a busy moment.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "controls/BubbleWindow.h"
#include "engine/Interpreter.h"
#include "figure/frmFigure.h"
#include "platform/Trace.h"

namespace figure {

namespace {

// How often the held keys look for their window.
constexpr int kDeliveryTick = 20;
// How long a held key waits for a window that is to show or for the figure's pose; then it
// goes to the input line as if nothing were coming.
constexpr int kWindowWait = 5000;
// A key held longer than this goes on to wherever the keyboard is, whatever still runs.
constexpr int kLongestWait = 15000;
// How long a window just shown counts as about to get the keyboard.
constexpr int kActivationWait = 2000;

// Keys that only change the next key (Shift, Ctrl, …) carry nothing to deliver.
bool onlyModifier(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Shows the figure every key of the program before the control with the keyboard sees it.
class HeldKeyFilter : public QObject {
 public:
  explicit HeldKeyFilter(frmFigure& figure) : QObject(&figure), figure_(figure) {}
  bool eventFilter(QObject* watched, QEvent* event) override { return figure_.KeyFilter(watched, event); }

 private:
  frmFigure& figure_;
};

void frmFigure::SetUpHeldKeys() {
  tmrHeldKeys.setInterval(kDeliveryTick);
  connect(&tmrHeldKeys, &QTimer::timeout, this, &frmFigure::DeliverHeldKeys);
  qApp->installEventFilter(new HeldKeyFilter(*this));
}

bool frmFigure::KeyFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::WindowActivate && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() &&
      !Stack.ByItselfOpen() && !byItselfOpening_)
    // (not a window that comes by itself, nor the figure a reminder brings to the front)
    lastActiveWindow_ = static_cast<QWidget*>(watched);
  if (type == QEvent::WindowActivate && watched == this) {
    // The keyboard is the figure's: a bubble left behind hands nothing on any more.
    lineFrom_.clear();
    FigureGotKeyboard();
    return false;
  }
  if (type == QEvent::WindowActivate && watched == awaitingKeyboard_) {
    // The window got the keyboard: where it goes from now on (back to the figure, as the
    // user clicked there) is no longer the window's.
    awaitingKeyboard_.clear();
    return false;
  }
  if (type == QEvent::MouseButtonPress && watched->isWidgetType()) {
    // A click into a window that came by itself chooses it: what is typed now is its own.
    if (const int i = Stack.IndexOfWindow(static_cast<QWidget*>(watched)->window()); i > 0 && State(i).ByItself)
      StopKeepingTyping();
    return false;
  }
  if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  QWidget* window = widget->window();
  // Only the first receiver: a key the control left is offered to its parents after it.
  QWidget* first = window->focusWidget() ? window->focusWidget() : window;
  if (widget != first) return false;
  // A window of the program that is gone from sight (a closed bubble) still gets the keys
  // typed before the keyboard moved on: they are the figure's.
  const bool gone = IsClosedStateWindow(window);
  auto* key = static_cast<QKeyEvent*>(event);
  if (window != this && Stack.IndexOfWindow(window) == 0 && window != lineFrom_ && !gone) {
    // A window of the program that is no state's (the help): the user types there too, and
    // what was kept for it goes in before this key.
    if (type == QEvent::KeyPress && key != deliveringKey_ && !(key->text().isEmpty() && onlyModifier(key->key()))) {
      lastTyped_.start();
      if (window == keptFor_) ReleaseKeptKeys();
    }
    return false;
  }
  // The user's own key, typed on while a window opened by itself, goes on to the window it
  // was typed for. (The help key answers at once, for the window in front.)
  if (key != deliveringKey_ && key->key() != Qt::Key_F1 && !(key->text().isEmpty() && onlyModifier(key->key()))) {
    if (type == QEvent::ShortcutOverride && WouldKeepKey()) {
      event->accept();
      return true;
    }
    if (type == QEvent::KeyPress && KeepTypedKey(key)) return true;
    // Keys kept for a window that is back go before this one.
    ReleaseKeptKeys();
  }
  if (type == QEvent::ShortcutOverride) {
    // A key that waits fires no shortcut now: it comes back as a key press.
    bool forLine = false;
    if (key != deliveringKey_ && WouldHoldKey(window, key, forLine)) {
      event->accept();
      return true;
    }
    return false;
  }
  return HoldKey(window, key);
}

bool frmFigure::WouldHoldKey(QWidget* Window, const QKeyEvent* Key, bool& forLine) {
  forLine = false;
  // The help key answers at once, for the window in front.
  if (Key == deliveringKey_ || Key->key() == Qt::Key_F1) return false;
  if (Key->text().isEmpty() && onlyModifier(Key->key())) return false;
  forLine = Window && Window == lineFrom_ && Window != this && !isActiveWindow();
  const bool gone = Window && Window != this && !Window->isVisible();
  if (deliveringHeld_ || !heldKeys_.empty() || forLine || gone || Stack.Changing()) return true;
  if (Window != this) return false;
  // At the figure: its line must be ready, the figure in the pose it goes to, and a window
  // just shown must have got the keyboard, which the window system may hand over late.
  if (!LineReady() || PoseSettling() || LineOnItsWay()) return true;
  QWidget* top = CurrBubblhWnd();
  // A window held back while the program seemed not in front (as in the moment a bubble
  // closed and the keyboard went to the figure) shows now that the figure has the keyboard:
  // the keys are that window's.
  if (top && !top->isVisible() && Stack.FocusLost && !State(StateCount()).LeaveKeyboard) return true;
  return top && top == awaitingKeyboard_ && !top->isActiveWindow() && awaitingSince_.isValid() &&
         awaitingSince_.elapsed() < kActivationWait;
}

bool frmFigure::HoldKey(QWidget* Window, const QKeyEvent* Key) {
  bool forLine = false;
  if (!WouldHoldKey(Window, Key, forLine)) return false;
  if (heldKeys_.empty()) heldWaiting_.start();
  heldKeys_.push_back({Key->key(), Key->modifiers(), Key->text(), forLine});
  if (!tmrHeldKeys.isActive()) tmrHeldKeys.start();
  return true;
}

void frmFigure::HoldCharacter(const QString& Text) {
  if (deliveringKey_) {
    // The held key being delivered goes back to the front of the line.
    deliveryDeferred_ = true;
    return;
  }
  if (heldKeys_.empty()) heldWaiting_.start();
  heldKeys_.push_back({0, Qt::NoModifier, Text, true});
  if (!tmrHeldKeys.isActive()) tmrHeldKeys.start();
}

bool frmFigure::LineReady() const { return loaded_ && !engine::EngineBusy && !Stack.Changing(); }

bool frmFigure::LineOnItsWay() const {
  if (StateCount() == 0 || inputShown_) return false;
  const FigureState& top = State(StateCount());
  return top.BubbleForm && top.LeaveKeyboard && GetStateIndex(QStringLiteral("Input")) > 0;
}

bool frmFigure::PoseSettling() const {
  if (StateCount() <= 1) return false;
  const FigureState& top = State(StateCount());
  if (top.BubbleForm || SameStateCode(top.Code, QStringLiteral("Input"))) return false;
  // A pose comes to rest in its repeating segment; one without such a segment never rests.
  bool rests = false;
  AnimationPtr segment = top.Animation;
  for (int n = 0; segment && n < 64 && !rests; ++n, segment = segment->NextAnimation) rests = segment->Repeat;
  if (!rests) return false;
  const AnimationPtr& now = player_.CurrentAnimation();
  return player_.NextAnimation() || player_.LeaveRequested() || !now || !now->Repeat;
}

QWidget* frmFigure::HeldKeyTarget(bool forLine) const {
  if (Stack.Changing() || !loaded_) return nullptr;
  const qint64 waited = heldWaiting_.isValid() ? heldWaiting_.elapsed() : 0;
  const bool givenUp = waited > kLongestWait;
  if (!forLine && StateCount() > 0) {
    const FigureState& top = State(StateCount());
    QWidget* window = top.BubbleForm;
    if (window && !top.LeaveKeyboard) {
      // The window has the keyboard first (its control with the keyboard sets itself up
      // then, as a list its highlight), unless the window system keeps it waiting.
      if (window->isVisible() && (window->isActiveWindow() || waited >= kActivationWait || window == heldKeysWentTo_)) {
        QWidget* focus = window->focusWidget();
        return focus && window->isAncestorOf(focus) ? focus : window;
      }
      if (waited < kWindowWait) return nullptr;
    } else if (((!window && PoseSettling()) || LineOnItsWay()) && waited < kWindowWait) {
      return nullptr;
    }
  }
  if (engine::EngineBusy && !givenUp) return nullptr;
  QWidget* focus = focusWidget();
  return focus && isAncestorOf(focus) && focus->isVisible() ? focus : const_cast<frmFigure*>(this);
}

void frmFigure::DeliverHeldKeys() {
  if (deliveringHeld_) return;
  deliveringHeld_ = true;
  while (!heldKeys_.empty()) {
    const HeldKey next = heldKeys_.front();
    QPointer<QWidget> target;
    if (next.untilHome && next.home && next.home != this && Stack.IndexOfWindow(next.home) == 0) {
      // Typed into a window of the program that is no state's (the help): it takes the key
      // once it has the keyboard again.
      if (!next.home->isVisible()) {
        platform::trace(QStringLiteral("kept key dropped"), next.text);
        heldKeys_.pop_front();
        continue;
      }
      if (!next.home->isActiveWindow()) break;
      QWidget* focus = next.home->focusWidget();
      target = focus && next.home->isAncestorOf(focus) ? focus : next.home.data();
    } else if (next.untilHome && next.home == this && GetLastModal() > 0) {
      break;  // (the line's keys wait while a message or another modal window is open)
    } else {
      target = HeldKeyTarget(next.forLine);
    }
    if (!target) break;
    // A modal message in front takes none of the keys typed before it: they wait for it.
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible() && target->window() != modal) {
      heldWaiting_.start();
      break;
    }
    if (next.bound && target->window() != next.home) {
      // A key kept for a window goes to no other: it waits while another is in front, and is
      // dropped once its window has gone.
      const bool gone = !next.home || (Stack.IndexOfWindow(next.home) == 0 && next.home != this);
      if (!gone && (next.untilHome || heldWaiting_.elapsed() < kLongestWait)) break;
      platform::trace(QStringLiteral("kept key dropped"), next.text);
      heldKeys_.pop_front();
      continue;
    }
    heldKeys_.pop_front();
    heldWaiting_.start();
    // The keys after it follow it into that window without waiting for it again.
    heldKeysWentTo_ = target->window();
    // A window that gets the keyboard's keys gets its first control too.
    if (target->isWindow() && target != this)
      if (auto* framed = qobject_cast<BubbleWindow*>(target.data())) {
        framed->FocusFirstControl();
        if (QWidget* focus = framed->focusWidget(); focus && framed->isAncestorOf(focus)) target = focus;
      }
    const int key = next.key ? next.key : Qt::Key_unknown;
    QKeyEvent press(QEvent::KeyPress, key, next.modifiers, next.text);
    deliveringKey_ = &press;
    deliveryDeferred_ = false;
    QCoreApplication::sendEvent(target, &press);
    deliveringKey_ = nullptr;
    if (deliveryDeferred_) {
      heldKeys_.push_front(next);
      break;
    }
    if (target) {
      QKeyEvent release(QEvent::KeyRelease, key, next.modifiers, next.text);
      QCoreApplication::sendEvent(target, &release);
    }
  }
  deliveringHeld_ = false;
  if (heldKeys_.empty()) tmrHeldKeys.stop();
}

}  // namespace figure
