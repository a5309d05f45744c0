#pragma once
// The animation player: one frame per tick of tmrAni, following the chain of segments,
// looping repeating segments until the figure is asked to move on, leaving loops early
// where the segments allow, skipping skipable segments and letting a closing segment and
// the next animation's opening segment of the same group cancel out.
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>
#include <utility>

#include "figure/CAnimation.h"

namespace figure {

// What the player needs of the figure window.
class AnimationPlayerHost {
 public:
  virtual ~AnimationPlayerHost() = default;
  virtual void DrawFigureFrame(long frame, bool measureOnly, bool keepInterval, bool segmentStart) = 0;
  virtual void DoAction(const QString& action) = 0;
  // The animation of the topmost state that has one (null when none has).
  virtual AnimationPtr TopStateAnimation() = 0;
  // Only the standby state is open.
  virtual bool InStandbyState() = 0;
};

class AnimationPlayer : public QObject {
  Q_OBJECT
 public:
  explicit AnimationPlayer(AnimationPlayerHost& host, QObject* parent = nullptr);

  // Asks the figure to move on to NextAnimation as soon as the segments allow. A player
  // at rest (Suspend) starts ticking again for it.
  void GoToNextAnimation();
  // The figure is hidden: no frame is shown, so the player stops ticking until Resume
  // or until it is asked to move on.
  void Suspend();
  void Resume();
  // The frames the player may show next: the rest of the current segment, the segments
  // after it, the animation asked for and the one of the top state (each chain up to a
  // few segments). The figure prepares their pictures while it waits for the next tick.
  QVector<long> UpcomingFrames() const;
  // One frame.
  void tmrAni_Timer();
  // Ends the current segment and selects the next one; true when a new segment begins
  // (false when the segment only restarts).
  bool NextAnimationSegment();

  // The frame at position p (1-based) of a segment.
  static long FrameAt(const CAnimation& segment, long p);

  // The segment being shown and the animation the figure is to move on to.
  const AnimationPtr& CurrentAnimation() const { return currentAnimation_; }
  void setCurrentAnimation(AnimationPtr animation) { currentAnimation_ = std::move(animation); }
  const AnimationPtr& NextAnimation() const { return nextAnimation_; }
  void setNextAnimation(AnimationPtr animation) { nextAnimation_ = std::move(animation); }
  // The frame shown last and its position (1-based) in the current segment.
  long CurrentFrame() const { return currentFrame_; }
  long SegmentPosition() const { return segmentPosition_; }
  // The figure has been asked to move on and has not left the current animation yet.
  bool LeaveRequested() const { return leaveRequested_; }
  // The standby pose and the pose taken after a while without action (0 Default, 1 Clock,
  // 2 Small, 3 Minimize).
  long StandByState() const { return standByState_; }
  void setStandByState(long pose) { standByState_ = pose; }
  long NoActionState() const { return noActionState_; }
  void setNoActionState(long pose) { noActionState_ = pose; }

  // The frame ticks (tmrAni): start, stop, and the delay until the next frame in ms (a
  // running tick keeps its period while the delay stays the same).
  void StartTicking();
  void StopTicking();
  void setFrameDelay(int ms);
  // Ends the wait for the idle pose (tmrNoAction) until the next segment arms it again.
  void StopIdleWait();

 signals:
  // The figure stood in its standby pose for the idle period (tmrNoAction).
  void NoActionElapsed();

 private:
  AnimationPlayerHost& host_;
  bool suspended_ = false;
  AnimationPtr currentAnimation_;
  AnimationPtr nextAnimation_;
  long currentFrame_ = 0;
  long segmentPosition_ = 0;
  bool leaveRequested_ = false;
  long standByState_ = 0;
  long noActionState_ = 0;
  // Children named after themselves, so that they can be found like a window's controls.
  QTimer* tmrAni;
  QTimer* tmrNoAction;
};

}  // namespace figure
