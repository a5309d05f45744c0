/*
 * Plays chains of frame segments on a timer: a tick decides whether the current segment is over,
 * advances the position and hands one frame number to the host to draw. leaveRequested_ ties the
 * parts together: GoToNextAnimation sets it, ticks and segment selection read it, and it is
 * cleared at the end of a chain or when two segments cancel out. Host calls may change the player,
 * so the current segment is read again after them.
 */
#include "figure/AnimationPlayer.h"

#include <cstdlib>

namespace figure {

AnimationPlayer::AnimationPlayer(AnimationPlayerHost& host, QObject* parent)
    : QObject(parent), host_(host), tmrAni(new QTimer(this)), tmrNoAction(new QTimer(this)) {
  tmrAni->setObjectName(QStringLiteral("tmrAni"));
  tmrNoAction->setObjectName(QStringLiteral("tmrNoAction"));
  // Frames keep their delays to the millisecond.
  tmrAni->setTimerType(Qt::PreciseTimer);
  tmrAni->setInterval(50);
  tmrNoAction->setInterval(8000);
  connect(tmrAni, &QTimer::timeout, this, &AnimationPlayer::tmrAni_Timer);
  connect(tmrNoAction, &QTimer::timeout, this, &AnimationPlayer::NoActionElapsed);
}

void AnimationPlayer::StartTicking() { tmrAni->start(); }

void AnimationPlayer::StopTicking() { tmrAni->stop(); }

// setInterval restarts the period of a running QTimer, so calls repeating the same delay must not
// reach it.
void AnimationPlayer::setFrameDelay(int ms) {
  if (tmrAni->interval() != ms) tmrAni->setInterval(ms);
}

void AnimationPlayer::StopIdleWait() { tmrNoAction->stop(); }

// Works in both directions: segment 47 to 45 gives 47 at p = 1 and 45 at p = 3.
long AnimationPlayer::FrameAt(const CAnimation& segment, long p) {
  return segment.StartFrame <= segment.EndFrame ? segment.StartFrame + p - 1 : segment.StartFrame - p + 1;
}

void AnimationPlayer::GoToNextAnimation() {
  leaveRequested_ = true;
  if (suspended_) {
    suspended_ = false;
    tmrAni->start();
  }
  if (currentAnimation_ && currentAnimation_->CanSpeedUp && tmrAni->interval() > 40) {
    tmrAni->stop();
    tmrAni->setInterval(40);
    tmrAni->start();
  }
}

void AnimationPlayer::Suspend() {
  if (!tmrAni->isActive()) return;
  tmrAni->stop();
  suspended_ = true;
}

void AnimationPlayer::Resume() {
  if (!suspended_) return;
  suspended_ = false;
  tmrAni->start();
}

QVector<long> AnimationPlayer::UpcomingFrames() const {
  QVector<long> frames;
  const auto walk = [&frames](AnimationPtr s) {
    // Lists only the ends and the break point of a segment; the limit also ends the walk over a
    // chain that links back to itself.
    for (int n = 0; s && n < 8; ++n, s = s->NextAnimation) {
      frames << s->StartFrame << s->EndFrame;
      if (s->BreakPoint >= 1) frames << s->BreakPoint;
    }
  };
  if (currentAnimation_) {
    frames << FrameAt(*currentAnimation_, segmentPosition_ + 1);
    walk(currentAnimation_->NextAnimation);
  }
  walk(nextAnimation_);
  walk(host_.TopStateAnimation());
  return frames;
}

void AnimationPlayer::tmrAni_Timer() {
  if (!currentAnimation_) return;
  bool segmentStart = false;
  AnimationPtr s = currentAnimation_;
  if (s->Cancelable && leaveRequested_)
    segmentStart = NextAnimationSegment();
  else if (segmentPosition_ >= std::labs(s->EndFrame - s->StartFrame) + 1)
    segmentStart = NextAnimationSegment();
  s = currentAnimation_;
  if (!s) return;
  // With a request pending, a segment can also end early, right after its break point was shown:
  // 28 to 35 with break point 32 is left at position 5.
  if (s->BreakPoint >= 1 && leaveRequested_) {
    currentFrame_ = FrameAt(*s, segmentPosition_);
    if (currentFrame_ == s->BreakPoint) segmentStart = NextAnimationSegment();
  }
  s = currentAnimation_;
  if (!s) return;
  ++segmentPosition_;
  currentFrame_ = FrameAt(*s, segmentPosition_);
  host_.DrawFigureFrame(currentFrame_, false, false, segmentStart);
  // A still pose (one repeating frame that draws nothing per tick) shows the same picture
  // until the figure is asked to move on: the player rests meanwhile.
  s = currentAnimation_;
  if (s && s->Repeat && s->StartFrame == s->EndFrame && s->TickAction.isEmpty() && !leaveRequested_ &&
      !segmentStart)
    Suspend();
}

bool AnimationPlayer::NextAnimationSegment() {
  bool started = false;
  for (;;) {
    AnimationPtr s = currentAnimation_;
    if (s && s->Repeat && !leaveRequested_) {
      started = false;
      break;
    }
    started = true;
    if (s) host_.DoAction(s->EndAction);
    s = currentAnimation_;  // the end action may have stopped the player
    if (!s) return started;
    if (!s->NextAnimation) {
      leaveRequested_ = false;
      if (nextAnimation_) {
        currentAnimation_ = nextAnimation_;
        nextAnimation_.reset();
      } else {
        currentAnimation_ = host_.TopStateAnimation();
      }
      break;
    }
    AnimationPtr t = s->NextAnimation;
    currentAnimation_ = t;
    // When the closing segment and the pending opening segment share a group, both are dropped:
    // from menu pose 185 to pose 188, neither 192 to 196 nor 172 to 185 plays. Clearing the
    // request lets the new pose loop.
    if (!t->NextAnimation && t->AniGroupID != 0 && leaveRequested_) {
      if (nextAnimation_ && nextAnimation_->AniGroupID == t->AniGroupID) {
        // The closing segment and the pending animation's opening segment cancel out.
        leaveRequested_ = false;
        currentAnimation_ = nextAnimation_->NextAnimation;
        nextAnimation_.reset();
      }
      break;
    }
    // A skipped segment goes through the top of the loop, so its EndAction still runs.
    if (t->Skipable && leaveRequested_) continue;
    break;
  }
  if (noActionState_ != standByState_) {
    if (host_.InStandbyState()) {
      // A running wait is not restarted, so repeats of the standby pose do not put off the idle
      // signal.
      if (!tmrNoAction->isActive()) tmrNoAction->start();
    } else {
      tmrNoAction->stop();
    }
  } else {
    tmrNoAction->stop();
  }
  segmentPosition_ = 0;
  return started;
}

}  // namespace figure
