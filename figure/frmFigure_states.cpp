// The figure's side of its state stack (the stack itself is StateStack): opening and
// closing states, the standby and idle poses, the input line state, minimizing, and
// hiding the layer bubbles after a drag.
#include <QCoreApplication>
#include <QScopeGuard>
#include <QSystemTrayIcon>
#include <utility>

#include "figure/FigureSettings.h"
#include "figure/frmFigure.h"
#include "platform/Trace.h"
#include "shell/ui/frmEmpty.h"

namespace figure {

void frmFigure::NewState(const QString& code, AnimationPtr animation, const NewStateArgs& args) {
  // A new state, not one brought back: the keyboard no longer goes back to a window below.
  if (code.isEmpty() || args.AlsoIfAlreadyExists || !StateLoaded(code)) keyboardReturn_.clear();
  // A nonzero openingByItself_ counts the same as args.ByItself, so a state opened while it is set
  // takes the second path without the flag in its own args.
  if (!args.ByItself && openingByItself_ == 0) {
    Stack.NewState(code, animation, args);
    return;
  }
  // Opened by the program on its own: what the user is typing stays with the window below.
  NewStateArgs own = args;
  own.ByItself = true;
  // Has to run before the stack changes: while no self-opened state is there yet, it notes which
  // window has the keyboard, and the keys typed on are kept for that window.
  ByItselfOpening(own.BubbleForm != nullptr);
  // TypingKeptOn accepts this flag in place of a self-opened state on the stack, which covers the
  // time until the stack has the new one. The former value comes back on every way out, so a
  // nested opening leaves the outer one's flag set.
  const bool outer = std::exchange(byItselfOpening_, true);
  const auto restore = qScopeGuard([&] { byItselfOpening_ = outer; });
  Stack.NewState(code, animation, own);
}

bool frmFigure::CloseStateByIndex(int stateIndex, bool doUnload, bool showOther) {
  return Stack.CloseStateByIndex(stateIndex, doUnload, showOther);
}

bool frmFigure::CloseStateByIndexIfNotZero(int stateIndex, bool showOther) {
  return Stack.CloseStateByIndexIfNotZero(stateIndex, showOther);
}

bool frmFigure::CloseStateByCode(const QString& code, bool showOther) { return Stack.CloseStateByCode(code, showOther); }

void frmFigure::CloseAllPossibleStates() { Stack.CloseAllPossibleStates(); }

bool frmFigure::StateLoaded(const QString& code) const { return Stack.StateLoaded(code); }

int frmFigure::GetStateIndex(const QString& code) const { return Stack.GetStateIndex(code); }

int frmFigure::GetLastModal() const { return Stack.GetLastModal(); }

int frmFigure::GetLastCloseAtNextClick() const { return Stack.GetLastCloseAtNextClick(); }

int frmFigure::GetLastCloseAtNextClick2() const { return Stack.GetLastCloseAtNextClick2(); }

int frmFigure::GetClickHandlingState() const { return Stack.GetClickHandlingState(); }

bool frmFigure::StateAvailable(const QString& code) const { return Stack.StateAvailable(code); }

bool frmFigure::NoStateLoaded() const { return Stack.NoStateLoaded(); }

QWidget* frmFigure::CurrBubblhWnd() const { return Stack.CurrBubblhWnd(); }

bool frmFigure::IsModal() const { return Stack.IsModal(); }

bool frmFigure::InStandbyState() { return Stack.InStandbyState(); }

// States count from 1, so the count is also the index of the top state; an empty stack passes 0.
AnimationPtr frmFigure::TopStateAnimation() { return Stack.FindStateAnimation(StateCount()); }

void frmFigure::ForceToForeground() {
  if (isVisible()) raise();
}

// Acts as a switch when AlsoIfAlreadyLoaded is false: one call opens the input line, the next
// closes it. With true it asks for the state in either case.
void frmFigure::StartInput(bool AlsoIfAlreadyLoaded) {
  if (!StateLoaded(QStringLiteral("Input")) || AlsoIfAlreadyLoaded) {
    CompletionTextLen = -1;
    NewStateArgs args = PoseArgs(false, true);
    args.EndAction = QStringLiteral("InputClosed");
    NewState(QStringLiteral("Input"), animations_.InputAnimation, args);
  } else {
    CloseStateByCode(QStringLiteral("Input"), true);
  }
}

void frmFigure::StopInput() { CloseStateByCode(QStringLiteral("Input"), true); }

void frmFigure::LoadStandbyState() {
  const long pose = player_.StandByState();
  if (pose < 0 || pose > 3) return;
  NewState(PoseStateCode(pose), animations_.PoseAnimation(pose), PoseArgs(false, false));
}

void frmFigure::tmrNoAction_Timer() {
  // While layer bubbles or a drag tint show, the idle wait is left as it is and no pose is chosen.
  if (showLayerBubbles_ || DragOverTint) return;
  player_.StopIdleWait();
  Hide3Dots();
  const long pose = player_.NoActionState();
  if (InStandbyState() && pose >= 0 && pose <= 3)
    NewState(PoseStateCode(pose), animations_.PoseAnimation(pose),
             PoseArgs(true, false));
}

void frmFigure::Hide3Dots() { HideStatusIcon(2); }

void frmFigure::tmrHideLayers_Timer() {
  tmrHideLayers.stop();
  // Cleared before the redraw, so RefreshView already meets the new value. It also lets
  // tmrNoAction_Timer act again.
  showLayerBubbles_ = false;
  RefreshView();
}

void frmFigure::Minimize() {
  const int i = GetStateIndex(QStringLiteral("Minimize"));
  if (i == 0) {
    // If closing the menu returns false, minimizing is called off and no state is opened.
    if (!CloseStateByCode(QStringLiteral("Menu"), true)) return;
    NewState(QStringLiteral("MinimizeTemp"), animations_.MinimizeAnimation,
             PoseArgs(true, false));
  } else {
    // Aims at the state directly above Minimize: with Minimize at index 2, the call is for index
    // 3.
    CloseStateByIndex(i + 1, true, true);
  }
}

void frmFigure::DeMinimizeMain() {
  if (StateLoaded(QStringLiteral("MinimizeTemp")))
    CloseStateByCode(QStringLiteral("MinimizeTemp"), true);
  else
    StartInput(false);
}

void frmFigure::EnterMinimized() {
  minimized_ = true;
  WatchFocus(false);
  LoseFocus();
  // Without a notification area the small figure stays on screen as the way back.
  if (QSystemTrayIcon::isSystemTrayAvailable()) hide();
  shell::frmEmpty::instance().AddTBIcon();
}

void frmFigure::LeaveMinimized() {
  shell::frmEmpty::instance().RemoveTBIcon();
  minimized_ = false;
  if (loaded_) WatchFocus(true);
  // The figure has to be visible before GetFocus, since a hidden window cannot take the keyboard.
  show();
  GetFocus();
}

}  // namespace figure
