#pragma once
// The animation player: one frame per tick of tmrAni, following the chain of segments,
// looping repeating segments until the figure is asked to move on, leaving loops early
// where the segments allow, skipping skipable segments and letting a closing segment and
// the next animation's opening segment of the same group cancel out.
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>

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

  AnimationPtr CurrentAnimation;
  AnimationPtr NextAnimation;
  long CurrentFrame = 0;
  long SegmentPosition = 0;
  bool LeaveRequested = false;
  long StandByState = 0;
  long NoActionState = 0;

  QTimer tmrAni;
  QTimer tmrNoAction;

 private:
  AnimationPlayerHost& host_;
  bool suspended_ = false;
};

}  // namespace figure
