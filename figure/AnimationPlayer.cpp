#include "figure/AnimationPlayer.h"

#include <cstdlib>

namespace figure {

AnimationPlayer::AnimationPlayer(AnimationPlayerHost& host, QObject* parent) : QObject(parent), host_(host) {
  // Frames keep their delays to the millisecond.
  tmrAni.setTimerType(Qt::PreciseTimer);
  tmrAni.setInterval(50);
  tmrNoAction.setInterval(8000);
  connect(&tmrAni, &QTimer::timeout, this, &AnimationPlayer::tmrAni_Timer);
}

long AnimationPlayer::FrameAt(const CAnimation& segment, long p) {
  return segment.StartFrame <= segment.EndFrame ? segment.StartFrame + p - 1 : segment.StartFrame - p + 1;
}

void AnimationPlayer::GoToNextAnimation() {
  LeaveRequested = true;
  if (suspended_) {
    suspended_ = false;
    tmrAni.start();
  }
  if (CurrentAnimation && CurrentAnimation->CanSpeedUp && tmrAni.interval() > 40) {
    tmrAni.stop();
    tmrAni.setInterval(40);
    tmrAni.start();
  }
}

void AnimationPlayer::Suspend() {
  if (!tmrAni.isActive()) return;
  tmrAni.stop();
  suspended_ = true;
}

void AnimationPlayer::Resume() {
  if (!suspended_) return;
  suspended_ = false;
  tmrAni.start();
}

QVector<long> AnimationPlayer::UpcomingFrames() const {
  QVector<long> frames;
  const auto walk = [&frames](AnimationPtr s) {
    for (int n = 0; s && n < 8; ++n, s = s->NextAnimation) {
      frames << s->StartFrame << s->EndFrame;
      if (s->BreakPoint >= 1) frames << s->BreakPoint;
    }
  };
  if (CurrentAnimation) {
    frames << FrameAt(*CurrentAnimation, SegmentPosition + 1);
    walk(CurrentAnimation->NextAnimation);
  }
  walk(NextAnimation);
  walk(host_.TopStateAnimation());
  return frames;
}

void AnimationPlayer::tmrAni_Timer() {
  if (!CurrentAnimation) return;
  bool segmentStart = false;
  AnimationPtr s = CurrentAnimation;
  if (s->Cancelable && LeaveRequested)
    segmentStart = NextAnimationSegment();
  else if (SegmentPosition >= std::labs(s->EndFrame - s->StartFrame) + 1)
    segmentStart = NextAnimationSegment();
  s = CurrentAnimation;
  if (!s) return;
  if (s->BreakPoint >= 1 && LeaveRequested) {
    CurrentFrame = FrameAt(*s, SegmentPosition);
    if (CurrentFrame == s->BreakPoint) segmentStart = NextAnimationSegment();
  }
  s = CurrentAnimation;
  if (!s) return;
  ++SegmentPosition;
  CurrentFrame = FrameAt(*s, SegmentPosition);
  host_.DrawFigureFrame(CurrentFrame, false, false, segmentStart);
  // A still pose (one repeating frame that draws nothing per tick) shows the same picture
  // until the figure is asked to move on: the player rests meanwhile.
  s = CurrentAnimation;
  if (s && s->Repeat && s->StartFrame == s->EndFrame && s->TickAction.isEmpty() && !LeaveRequested &&
      !segmentStart)
    Suspend();
}

bool AnimationPlayer::NextAnimationSegment() {
  bool started = false;
  for (;;) {
    AnimationPtr s = CurrentAnimation;
    if (s && s->Repeat && !LeaveRequested) {
      started = false;
      break;
    }
    started = true;
    if (s) host_.DoAction(s->EndAction);
    s = CurrentAnimation;  // the end action may have stopped the player
    if (!s) return started;
    if (!s->NextAnimation) {
      LeaveRequested = false;
      if (NextAnimation) {
        CurrentAnimation = NextAnimation;
        NextAnimation.reset();
      } else {
        CurrentAnimation = host_.TopStateAnimation();
      }
      break;
    }
    AnimationPtr t = s->NextAnimation;
    CurrentAnimation = t;
    if (!t->NextAnimation && t->AniGroupID != 0 && LeaveRequested) {
      if (NextAnimation && NextAnimation->AniGroupID == t->AniGroupID) {
        // The closing segment and the pending animation's opening segment cancel out.
        LeaveRequested = false;
        CurrentAnimation = NextAnimation->NextAnimation;
        NextAnimation.reset();
      }
      break;
    }
    if (t->Skipable && LeaveRequested) continue;
    break;
  }
  if (NoActionState != StandByState) {
    if (host_.InStandbyState()) {
      if (!tmrNoAction.isActive()) tmrNoAction.start();
    } else {
      tmrNoAction.stop();
    }
  } else {
    tmrNoAction.stop();
  }
  SegmentPosition = 0;
  return started;
}

}  // namespace figure
