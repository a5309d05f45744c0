#pragma once
// One segment of an animation: a run of consecutive frames, played forwards or backwards,
// with its flags and action words. NextAnimation links the following segment of the chain;
// an animation is referred to by its first segment.
#include <QString>
#include <memory>

namespace figure {

class CAnimation;
using AnimationPtr = std::shared_ptr<CAnimation>;

class CAnimation {
 public:
  AnimationPtr NextAnimation;
  bool Repeat = false;
  bool Cancelable = false;
  bool Skipable = false;
  bool CanSpeedUp = false;
  long BreakPoint = 0;
  long StartFrame = 0;
  long EndFrame = 0;
  QString StartAction;
  QString EndAction;
  QString TickAction;
  long AniGroupID = 0;
  bool NoStatusFields = false;
};

}  // namespace figure
