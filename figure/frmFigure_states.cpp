// The state stack as far as the figure's poses need it (states without windows),
// the standby and idle poses, minimizing, and hiding the layer bubbles after a drag.
#include <QCoreApplication>
#include <QSystemTrayIcon>

#include "figure/frmFigure.h"
#include "figure/FigureSettings.h"
#include "platform/Trace.h"
#include "shell/ui/frmEmpty.h"

namespace figure {
namespace {

bool sameCode(const QString& a, const QString& b) { return a.trimmed().toLower() == b.trimmed().toLower(); }

}  // namespace

void frmFigure::NewState(const QString& code, AnimationPtr animation, const NewStateArgs& args) {
  if (!code.isEmpty() && !args.AlsoIfAlreadyExists) {
    const int i = GetStateIndex(code);
    if (i > 0) {
      if (i != StateCount()) CloseStateByIndex(i + 1, true, true);
      return;
    }
  }
  if (!States.isEmpty()) {
    if (!args.DontClosePrevious) {
      while (!States.isEmpty() && States.last().CloseWhenOtherShown) CloseTopState(StateCount(), true);
    }
    QCoreApplication::processEvents();
  }
  FigureState state;
  state.Code = code;
  state.Animation = args.PlayAniOnlyOnce ? nullptr : animation;
  state.Modal = args.Modal;
  state.CloseWhenNoFocus = args.CloseWhenNoFocus;
  state.CloseWhenOtherShown = args.CloseWhenOtherShown;
  state.CloseAtNextClick = args.CloseAtNextClick;
  state.BubbleX = args.BubbleX;
  state.BubbleY = args.BubbleY;
  state.DefaultBubblePos = args.DefaultBubblePos;
  state.EndAction = args.EndAction;
  state.ContourAsInFrame = args.ContourAsInFrame;
  States.append(state);
  platform::trace(QStringLiteral("state opened"), code);
  if (animation) {
    player_.NextAnimation = animation;
    player_.GoToNextAnimation();
  }
  if (args.Modal) ++ModalCount;
  UpdateFigureCursor();
}

void frmFigure::CloseTopState(int index, bool /*doUnload*/) {
  if (index < 1 || index > StateCount()) return;
  const FigureState state = States[index - 1];
  if (state.Modal) --ModalCount;
  DoAction(state.EndAction);
  if (state.Animation) {
    player_.NextAnimation = FindStateAnimation(index - 1);
    player_.GoToNextAnimation();
  }
  States.resize(index - 1);
  platform::trace(QStringLiteral("state closed"), state.Code);
}

bool frmFigure::CloseStateByIndex(int stateIndex, bool doUnload, bool /*showOther*/) {
  if (stateIndex < 1) return false;
  for (int i = StateCount(); i >= stateIndex; --i) {
    if (i > StateCount()) continue;
    if (States[i - 1].Modal && i != stateIndex) break;
    CloseTopState(i, doUnload);
  }
  UpdateFigureCursor();
  return StateCount() == stateIndex - 1;
}

bool frmFigure::CloseStateByCode(const QString& code, bool showOther) {
  const int i = GetStateIndex(code);
  if (i == 0) return true;
  return CloseStateByIndex(i, true, showOther);
}

bool frmFigure::StateLoaded(const QString& code) const { return GetStateIndex(code) > 0; }

int frmFigure::GetStateIndex(const QString& code) const {
  for (int i = 1; i <= StateCount(); ++i)
    if (sameCode(States[i - 1].Code, code)) return i;
  return 0;
}

int frmFigure::GetLastModal() const {
  for (int i = StateCount(); i >= 1; --i)
    if (States[i - 1].Modal) return i;
  return 0;
}

int frmFigure::GetLastCloseAtNextClick() const {
  for (int i = StateCount(); i >= 1; --i)
    if (States[i - 1].CloseAtNextClick) return i;
  return 0;
}

bool frmFigure::IsModal() const { return GetLastModal() > GetLastCloseAtNextClick(); }

bool frmFigure::InStandbyState() {
  return StateCount() == 1 || (StateCount() == 2 && States[1].Code.toLower() == QLatin1String("clockbubble"));
}

AnimationPtr frmFigure::FindStateAnimation(int index) const {
  for (int i = std::min(index, StateCount()); i >= 1; --i)
    if (States[i - 1].Animation) return States[i - 1].Animation;
  return nullptr;
}

AnimationPtr frmFigure::TopStateAnimation() { return FindStateAnimation(StateCount()); }

void frmFigure::LoadStandbyState() {
  const long pose = player_.StandByState;
  if (pose < 0 || pose > 3) return;
  NewState(PoseStateCode(pose), animations_.PoseAnimation(pose), PoseArgs(false, false));
}

void frmFigure::tmrNoAction_Timer() {
  if (ShowLayerBubbles || DragOverTint) return;
  player_.tmrNoAction.stop();
  Hide3Dots();
  const long pose = player_.NoActionState;
  if (InStandbyState() && pose >= 0 && pose <= 3)
    NewState(PoseStateCode(pose), animations_.PoseAnimation(pose),
             PoseArgs(true, false));
}

void frmFigure::Hide3Dots() { HideStatusIcon(2); }

void frmFigure::tmrHideLayers_Timer() {
  tmrHideLayers.stop();
  ShowLayerBubbles = false;
  RefreshView();
}

void frmFigure::Minimize() {
  const int i = GetStateIndex(QStringLiteral("Minimize"));
  if (i == 0) {
    if (!CloseStateByCode(QStringLiteral("Menu"), true)) return;
    NewState(QStringLiteral("MinimizeTemp"), animations_.MinimizeAnimation,
             PoseArgs(true, false));
  } else {
    CloseStateByIndex(i + 1, true, true);
  }
}

void frmFigure::DeMinimizeMain() {
  if (StateLoaded(QStringLiteral("MinimizeTemp"))) CloseStateByCode(QStringLiteral("MinimizeTemp"), true);
}

void frmFigure::EnterMinimized() {
  Minimized = true;
  // Without a notification area the small figure stays on screen as the way back.
  if (QSystemTrayIcon::isSystemTrayAvailable()) hide();
  shell::frmEmpty::instance().AddTBIcon();
}

void frmFigure::LeaveMinimized() {
  shell::frmEmpty::instance().RemoveTBIcon();
  Minimized = false;
  show();
}

}  // namespace figure
