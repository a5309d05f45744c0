#pragma once
// The figure's built-in animation chains, built once when the figure window loads.
#include "figure/CAnimation.h"

namespace figure {

class FigureAnimations {
 public:
  AnimationPtr DefaultAnimation;
  AnimationPtr SmallAnimation;
  AnimationPtr ClockAnimation;
  AnimationPtr MinimizeAnimation;
  AnimationPtr WelcomeAnimation;
  AnimationPtr MenuAnimation;
  AnimationPtr QAMenuAnimation;
  AnimationPtr SetMenuAnimation;
  AnimationPtr MessageAnimation;
  AnimationPtr CritMessageAnimation;
  AnimationPtr InputAnimation;
  AnimationPtr ShowIconAnimation;
  AnimationPtr FilmAnimation;
  AnimationPtr TurnAnimation;
  AnimationPtr RemindAnimation;
  AnimationPtr StopWatchAnimation;
  AnimationPtr NoteAnimation;
  AnimationPtr WorldAnimation;
  AnimationPtr WorldAnimation2;

  // Every chain; the menu and reminder chains follow the two settings.
  void BuildAnimations(bool fastMenu, bool remindMessage);
  void LoadMenuAnimations(bool fastMenu);
  void LoadRemindAnimation(bool remindMessage);
  // Drops every chain (the window unloads).
  void Release();

  // The animation of a pose code (0 "Default", 1 "Clock", 2 "Small", 3 "Minimize"); null otherwise.
  AnimationPtr PoseAnimation(long pose) const;

  // One-segment chains made when needed.
  static AnimationPtr StartFrameAnimation();
  static AnimationPtr IntroAnimation(bool welcomeDlg, bool firstStart);
  // r in [0, 1): Int(r × 2) = 0 gives 51–66, else 196–205.
  static AnimationPtr GoodbyeAnimation(double r);
};

// The state code of a pose code ("Default", "Clock", "Small", "Minimize"); empty otherwise.
QString PoseStateCode(long pose);

}  // namespace figure
