// Typing on while a window opens by itself: a due reminder comes over the window the user is
// typing into (the note editor, the input line). The keys typed on until the typing pauses,
// and those typed before the new window has the keyboard (it takes it a moment after it
// appeared), are not the new window's: they wait for the window they were typed for and reach
// it, in order, once it is back in front.
#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

#include "controls/BubbleWindow.h"
#include "figure/frmFigure.h"
#include "platform/Trace.h"

namespace figure {

namespace {

// The pause in the typing after which a window that opened by itself gets the keys.
constexpr int kTypingPause = 1500;
// A key typed this soon after such a window showed was meant for what was there before.
constexpr int kJustShown = 700;
// How often kept keys look whether their window is back.
constexpr int kKeptTick = 100;

QString nameOf(const QWidget* w) { return w ? w->objectName() : QStringLiteral("-"); }

}  // namespace

void frmFigure::SetUpTypingOn() {
  tmrTypingPause.setSingleShot(true);
  connect(&tmrTypingPause, &QTimer::timeout, this, &frmFigure::TypingPaused);
  tmrByItselfKeyboard.setSingleShot(true);
  connect(&tmrByItselfKeyboard, &QTimer::timeout, this, &frmFigure::KeyboardToByItself);
  tmrKeptKeys.setInterval(kKeptTick);
  connect(&tmrKeptKeys, &QTimer::timeout, this, [this] {
    if (keptKeys_.empty())
      tmrKeptKeys.stop();
    else if (ReleaseKeptKeys())
      DeliverHeldKeys();
  });
}

QWidget* frmFigure::WindowTypedInto() const {
  for (int i = StateCount(); i >= 1; --i) {
    const FigureState& state = State(i);
    if (state.ByItself) continue;
    return state.BubbleForm && !state.LeaveKeyboard ? state.BubbleForm.data() : const_cast<frmFigure*>(this);
  }
  return const_cast<frmFigure*>(this);
}

QWidget* frmFigure::TopKeyWindow() const {
  if (StateCount() == 0) return const_cast<frmFigure*>(this);
  const FigureState& top = State(StateCount());
  if (top.ByItself) return nullptr;
  return top.BubbleForm && !top.LeaveKeyboard ? top.BubbleForm.data() : const_cast<frmFigure*>(this);
}

QWidget* frmFigure::WindowWithKeyboard() const {
  // The window that was given the keyboard last (the window system may not have told the
  // toolkit yet that it lost it again, as to a window hidden as the program lost the front).
  QWidget* had = lastActiveWindow_ ? lastActiveWindow_.data() : QApplication::activeWindow();
  if (had && had != this && had->isVisible()) return had;
  // The figure may hold the keyboard for a window that is just taking it over; a window out
  // of sight takes no keys.
  QWidget* typed = WindowTypedInto();
  return typed && typed->isVisible() ? typed : const_cast<frmFigure*>(this);
}

void frmFigure::ByItselfOpening(bool WithWindow) {
  // The first of them: the keys typed on are for the window that has the keyboard now (the
  // help, a message, a state's window), not for one hidden under it.
  if (!Stack.ByItselfOpen()) typedInto_ = WindowWithKeyboard();
  // Until its window has the keyboard, what is typed is not for it.
  byItselfReady_ = false;
  if (!WithWindow) byItselfShown_.start();
  if (typingKept_ || !lastTyped_.isValid() || lastTyped_.elapsed() >= kTypingPause) return;
  KeepTypingOn(kTypingPause - int(lastTyped_.elapsed()));
}

void frmFigure::ByItselfShown() {
  byItselfShown_.start();
  // It takes the keyboard after the first moment, unless the user types on.
  tmrByItselfKeyboard.start(kJustShown);
}

void frmFigure::ByItselfReady() {
  byItselfReady_ = true;
  tmrByItselfKeyboard.stop();
}

bool frmFigure::ByItselfWaits() const {
  return !byItselfReady_ && StateCount() > 0 && State(StateCount()).ByItself;
}

void frmFigure::KeyboardToByItself() {
  if (TypingKeptOn()) return;  // (the pause in the typing hands it over)
  if (byItselfShown_.isValid() && byItselfShown_.elapsed() < kJustShown) {
    tmrByItselfKeyboard.start(std::max(1, kJustShown - int(byItselfShown_.elapsed())));
    return;
  }
  tmrByItselfKeyboard.stop();
  if (StateCount() == 0 || !State(StateCount()).ByItself) return;
  QWidget* top = State(StateCount()).BubbleForm;
  if (!top || !top->isVisible()) return;  // (a pose: its window is still to come)
  byItselfReady_ = true;
  // Not away from another program in front.
  if (top->isActiveWindow() || !(AppHasFocus(false) || ProgramInFront())) return;
  // What is typed at the figure until the window system has handed the keyboard over is the
  // window's.
  awaitingKeyboard_ = top;
  awaitingSince_.start();
  handKeyboardTo(top);
}

void frmFigure::KeepTypingOn(int PauseLeft) {
  typingKept_ = true;
  keptFor_ = typedInto_ ? typedInto_.data() : WindowTypedInto();
  // Keys that wait already were typed before the new window came: they are that window's too.
  while (!heldKeys_.empty()) {
    keptKeys_.push_back(heldKeys_.front());
    heldKeys_.pop_front();
  }
  tmrTypingPause.start(std::max(1, PauseLeft));
  if (!keptKeys_.empty() && !tmrKeptKeys.isActive()) tmrKeptKeys.start();
  platform::trace(QStringLiteral("keys kept for"), nameOf(keptFor_));
}

bool frmFigure::TypingKeptOn() const {
  return typingKept_ && lastTyped_.elapsed() < kTypingPause && (Stack.ByItselfOpen() || byItselfOpening_);
}

bool frmFigure::WouldKeepKey() const {
  // A key typed before the window that came by itself has the keyboard starts keeping the keys
  // as well.
  return TypingKeptOn() || ByItselfWaits();
}

bool frmFigure::KeepTypedKey(const QKeyEvent* Key) {
  EndKeepingIfPaused();
  // The window's first moment is over (its timer may still be on its way): it takes this key.
  if (ByItselfWaits() && tmrByItselfKeyboard.isActive() && !TypingKeptOn()) KeyboardToByItself();
  const bool keep = WouldKeepKey();
  lastTyped_.start();
  if (!keep) return false;
  if (!typingKept_) KeepTypingOn(kTypingPause);
  keptKeys_.push_back({Key->key(), Key->modifiers(), Key->text(), false});
  tmrTypingPause.start(kTypingPause);
  if (!tmrKeptKeys.isActive()) tmrKeptKeys.start();
  return true;
}

void frmFigure::TypingPaused() {
  if (TypingKeptOn()) {
    tmrTypingPause.start(std::max(1, kTypingPause - int(lastTyped_.elapsed())));
    return;
  }
  EndKeepingIfPaused();
}

void frmFigure::EndKeepingIfPaused() {
  if (!typingKept_ || TypingKeptOn()) return;
  typingKept_ = false;
  tmrTypingPause.stop();
  platform::trace(QStringLiteral("typing paused"), QString::number(keptKeys_.size()));
  // Now the window that opened by itself takes the keyboard.
  KeyboardToByItself();
  if (!keptKeys_.empty() && !tmrKeptKeys.isActive()) tmrKeptKeys.start();
}

void frmFigure::StopKeepingTyping() {
  byItselfShown_.invalidate();
  byItselfReady_ = true;
  tmrByItselfKeyboard.stop();
  if (!typingKept_) return;
  typingKept_ = false;
  tmrTypingPause.stop();
  platform::trace(QStringLiteral("typing kept no more"), QString::number(keptKeys_.size()));
  if (!keptKeys_.empty() && !tmrKeptKeys.isActive()) tmrKeptKeys.start();
}

bool frmFigure::ReleaseKeptKeys() {
  EndKeepingIfPaused();
  if (keptKeys_.empty() || Stack.Changing()) return false;
  QWidget* target = keptFor_;
  const bool stateWindow = target && (target == this || Stack.IndexOfWindow(target) > 0);
  if (!target || (!stateWindow && (!target->isVisible() || IsClosedStateWindow(target)))) {
    // The window they were typed for is gone: they belong to no other.
    platform::trace(QStringLiteral("kept keys dropped"), QString::number(keptKeys_.size()));
    keptKeys_.clear();
    return false;
  }
  if (!stateWindow) {
    // A window of the program that is no state's (the help) gets them once the windows that
    // came by themselves have gone and it has the keyboard again.
    if (Stack.ByItselfOpen() || !target->isActiveWindow()) return false;
    DeliverKeptKeysTo(target);
    return false;
  }
  if (typingKept_) return false;
  // A window over it (one the reminder opened) comes first.
  if (TopKeyWindow() != target) return false;
  while (!keptKeys_.empty()) {
    HeldKey key = keptKeys_.back();
    // Only this window takes them: should another come in front before they are delivered,
    // they wait for it.
    key.home = target;
    key.bound = true;
    heldKeys_.push_front(key);
    keptKeys_.pop_back();
  }
  heldWaiting_.start();
  if (!tmrHeldKeys.isActive()) tmrHeldKeys.start();
  platform::trace(QStringLiteral("kept keys back to"), nameOf(target));
  return true;
}

void frmFigure::DeliverKeptKeysTo(QWidget* Window) {
  platform::trace(QStringLiteral("kept keys back to"), nameOf(Window));
  QPointer<QWidget> window = Window;
  while (!keptKeys_.empty() && window && window->isActiveWindow()) {
    const HeldKey next = keptKeys_.front();
    keptKeys_.pop_front();
    QWidget* focus = window->focusWidget();
    QPointer<QWidget> to = focus && window->isAncestorOf(focus) ? focus : window.data();
    const int key = next.key ? next.key : Qt::Key_unknown;
    QKeyEvent press(QEvent::KeyPress, key, next.modifiers, next.text);
    deliveringKey_ = &press;
    QCoreApplication::sendEvent(to, &press);
    deliveringKey_ = nullptr;
    if (!to) continue;
    QKeyEvent release(QEvent::KeyRelease, key, next.modifiers, next.text);
    QCoreApplication::sendEvent(to, &release);
  }
  // (a key that closed the window leaves the rest to no other)
  if (!window) keptKeys_.clear();
}

}  // namespace figure
