// The animation player's chains: loops, break points, skipping, group cancelling.
#include <gtest/gtest.h>

#include <QStringList>
#include <QVector>

#include "figure/AnimationPlayer.h"
#include "FindControl.h"
#include "figure/FigureAnimations.h"

using namespace figure;

namespace {

// Drives a real AnimationPlayer through hand-made ticks and compares the frames and actions it
// produces with the expected chains. The player calls back into this host, which records each
// drawn frame, its segment-start flag and the non-empty actions. A test starts an animation, plays
// some ticks, requests a follower and plays on. The results depend on how many ticks passed before
// the request, because that decides which frame is showing when it arrives.
struct FakeFigure : AnimationPlayerHost {
  QVector<long> frames;
  QVector<bool> segmentStarts;
  QStringList actions;
  AnimationPtr stateAnimation;
  bool standby = true;
  // Declared last, so the recording lists exist before the player gets its host and outlive it on
  // destruction.
  AnimationPlayer player{*this};

  void DrawFigureFrame(long frame, bool, bool, bool segmentStart) override {
    frames.append(frame);
    segmentStarts.append(segmentStart);
    const AnimationPtr segment = player.CurrentAnimation();
    // Only start and tick actions are run here, the start action first. An end action can reach
    // the log only when the player itself calls DoAction.
    if (segment && segmentStart) DoAction(segment->StartAction);
    if (segment) DoAction(segment->TickAction);
  }
  void DoAction(const QString& action) override {
    if (!action.isEmpty()) actions.append(action);
  }
  AnimationPtr TopStateAnimation() override { return stateAnimation; }
  bool InStandbyState() override { return standby; }

  // The player's frame tick and its wait for the idle pose, found by name.
  QTimer* tmrAni() { return testsupport::findControl<QTimer>(&player, QStringLiteral("tmrAni")); }
  QTimer* tmrNoAction() { return testsupport::findControl<QTimer>(&player, QStringLiteral("tmrNoAction")); }

  // Plays n ticks and returns the frames shown by them.
  QVector<long> tick(int n) {
    const qsizetype before = frames.size();
    for (int i = 0; i < n; ++i) player.tmrAni_Timer();
    // The log grows over the whole test, so only the part added by these ticks is returned. It is
    // shorter than n when a tick draws nothing.
    return frames.mid(before);
  }
  void start(const AnimationPtr& a) {
    player.setCurrentAnimation(a);
  }
  void request(const AnimationPtr& next) {
    // The follower must be set before the move-on. With null, the player falls back to the host's
    // TopStateAnimation.
    player.setNextAnimation(next);
    player.GoToNextAnimation();
  }
};

// Both ends are included and a larger start counts down: range(26, 21) gives 26, 25, 24, 23, 22,
// 21.
QVector<long> range(long from, long to) {
  QVector<long> out;
  if (from <= to)
    for (long f = from; f <= to; ++f) out.append(f);
  else
    for (long f = from; f >= to; --f) out.append(f);
  return out;
}

FigureAnimations built() {
  FigureAnimations a;
  a.BuildAnimations(false, true);
  return a;
}

}  // namespace

TEST(Player, InputLoopLeavesAtItsBreakPoint) {
  // A move-on while 28–32 shows leaves after 32; while 33–35 shows, after 35.
  struct Case { int framesBeforeRequest; QVector<long> rest; } cases[] = {
      {6 + 1, range(29, 32) + range(26, 21)},   // frame 28 shown
      {6 + 5, range(26, 21)},                   // frame 32 shown
      {6 + 6, range(34, 35) + range(26, 21)},   // frame 33 shown
      {6 + 8, range(26, 21)},                   // frame 35 shown
      {6 + 8 + 3, range(31, 32) + range(26, 21)},  // second pass, frame 30 shown
  };
  // The opening 21–26 takes six ticks and one loop pass 28–35 takes eight. So 6 + 8 + 3 ticks end
  // on frame 30 of the second pass, and the loop still runs to 32 before closing.
  for (const Case& c : cases) {
    FakeFigure f;
    const FigureAnimations a = built();
    f.stateAnimation = a.DefaultAnimation;
    f.start(a.InputAnimation);
    const QVector<long> shown = f.tick(c.framesBeforeRequest);
    ASSERT_EQ(shown.first(), 21);
    f.request(nullptr);
    // The extra tick shows frame 9, the first of the state animation, which follows because the
    // request named no animation.
    EXPECT_EQ(f.tick(int(c.rest.size()) + 1), c.rest + QVector<long>{9}) << c.framesBeforeRequest;
    // Each action appears once, even in the case where the loop went round a second time.
    EXPECT_EQ(f.actions, (QStringList{"showtext", "hidetext"})) << c.framesBeforeRequest;
  }
}

TEST(Player, LoopsFinishTheirPassUnlessCancelable) {
  FakeFigure f;
  const FigureAnimations a = built();
  f.start(a.TurnAnimation);  // 121–130, repeat, not cancelable
  f.tick(3);
  f.request(a.DefaultAnimation);
  // Frames 121–123 were shown before the request; the remaining seven of the pass play out, and
  // the eighth tick reaches the default pose.
  EXPECT_EQ(f.tick(8), range(124, 130) + QVector<long>{9});

  FakeFigure g;
  g.start(a.CritMessageAnimation);  // loop 71–75 is cancelable
  // Three opening frames 67–69, then 71 and 72, so the request arrives in the middle of the loop.
  g.tick(3 + 2);
  g.request(a.DefaultAnimation);
  EXPECT_EQ(g.tick(4), range(69, 67) + QVector<long>{9}) << "left on the next tick";
}

TEST(Player, ClosingAndOpeningSegmentsOfOneGroupCancelOut) {
  const FigureAnimations a = built();
  {
    // The bubble closes (back to the default pose) and a new one opens before the next tick.
    FakeFigure f;
    f.start(a.MessageAnimation);
    f.tick(3 + 2);  // opening 67–69, then the loop frame 70
    f.request(a.DefaultAnimation);
    // No tick may come between the two requests: the pair cancels only while the closing segment
    // has not begun.
    f.request(a.CritMessageAnimation);
    EXPECT_EQ(f.tick(3), (QVector<long>{71, 72, 73})) << "both skipped: straight to the new loop";
  }
  {
    // Once the closing segment plays, it finishes and the new opening plays in full.
    FakeFigure f;
    f.start(a.MessageAnimation);
    f.tick(3 + 2);
    f.request(a.DefaultAnimation);
    EXPECT_EQ(f.tick(2), range(69, 68));
    f.request(a.CritMessageAnimation);
    // The first 67 ends the closing segment, the second begins the new opening.
    EXPECT_EQ(f.tick(5), (QVector<long>{67, 67, 68, 69, 71}));
  }
  {
    // A different group does not cancel: the closing segment plays.
    FakeFigure f;
    f.start(a.MessageAnimation);
    f.tick(4);
    f.request(a.InputAnimation);
    EXPECT_EQ(f.tick(4), (QVector<long>{69, 68, 67, 21}));
  }
}

TEST(Player, SkippedSegmentsStillRunTheirEndAction) {
  FakeFigure f;
  const FigureAnimations a = built();
  f.start(a.MinimizeAnimation);
  f.tick(2);  // 86, 87
  f.request(a.DefaultAnimation);
  // Three frames finish the opening 86–90, five play it backwards, and one shows the default pose.
  EXPECT_EQ(f.tick(3 + 5 + 1), range(88, 90) + range(90, 86) + QVector<long>{9});
  EXPECT_EQ(f.actions, QStringList{"deminimize"}) << "the loop was skipped: minimize never ran";
}

TEST(Player, ChainWithoutFollowerStopsOnItsLastFrame) {
  FakeFigure f;
  f.start(FigureAnimations::IntroAnimation(true, false));
  // Ticks nine and ten draw nothing, since there is neither a next segment nor a state animation.
  EXPECT_EQ(f.tick(10), range(1, 8));
  EXPECT_EQ(f.actions, QStringList{"showwelcome"});
  EXPECT_FALSE(f.player.CurrentAnimation());
  EXPECT_EQ(f.player.CurrentFrame(), 8);
  f.stateAnimation = FigureAnimations::StartFrameAnimation();
  EXPECT_TRUE(f.tick(3).isEmpty()) << "a stopped player waits for an animation to be set";
}

TEST(Player, PendingAnimationFollowsTheIntroAndStillPoseRepeats) {
  FakeFigure f;
  const FigureAnimations a = built();
  f.start(FigureAnimations::IntroAnimation(false, false));
  f.tick(2);
  f.request(a.DefaultAnimation);  // the standby pose asked for during load
  EXPECT_EQ(f.tick(9), (range(3, 8) + QVector<long>{9, 9, 9}));
  // Even frame 1 carries no start flag: the animation set by setCurrentAnimation does not report
  // its first frame as a segment start.
  EXPECT_EQ(f.segmentStarts.mid(0, 3), (QVector<bool>{false, false, false}));
  // Index 8 is the ninth frame drawn, right after the eight intro frames.
  EXPECT_TRUE(f.segmentStarts[8]) << "the default pose begins";
  EXPECT_FALSE(f.segmentStarts[9]) << "a repeat is no new segment";
}

TEST(Player, IdleTimerFollowsPosesAndStandby) {
  FakeFigure f;
  const FigureAnimations a = built();
  f.start(a.DefaultAnimation);
  f.tick(3);
  EXPECT_FALSE(f.tmrNoAction()->isActive()) << "idle and standby poses are equal";
  // Makes the idle pose differ from the standby pose, so the next tick has a reason to arm the
  // timer.
  f.player.setNoActionState(2);
  f.tick(1);
  EXPECT_TRUE(f.tmrNoAction()->isActive());
  const int remaining = f.tmrNoAction()->remainingTime();
  f.tick(1);
  // Restarting the period on each tick would keep putting the idle pose off.
  EXPECT_LE(f.tmrNoAction()->remainingTime(), remaining) << "re-arming keeps the running period";
  f.standby = false;
  f.tick(1);
  EXPECT_FALSE(f.tmrNoAction()->isActive());
}

TEST(Player, SpeedUpShortensTheWaitingFrame) {
  FakeFigure f;
  const FigureAnimations a = built();
  f.start(a.DefaultAnimation);
  f.tmrAni()->setInterval(3000);
  // No follower is set here; the move-on alone cuts the long wait to 40 ms.
  f.player.GoToNextAnimation();
  EXPECT_EQ(f.tmrAni()->interval(), 40);
  f.player.StopTicking();

  FakeFigure g;
  g.start(a.TurnAnimation);  // cannot speed up
  g.tmrAni()->setInterval(3000);
  g.player.GoToNextAnimation();
  EXPECT_EQ(g.tmrAni()->interval(), 3000);
}

TEST(Animations, ChainsAsBuilt) {
  FigureAnimations a;
  a.BuildAnimations(true, false);
  const auto frames = [](AnimationPtr s) {
    QStringList out;
    // Walks until a null link, so it suits only chains that end. A start above the end, as in
    // 196-192, means the segment plays backwards.
    for (; s; s = s->NextAnimation) out << QStringLiteral("%1-%2").arg(s->StartFrame).arg(s->EndFrame);
    return out.join(' ');
  };
  EXPECT_EQ(frames(a.MenuAnimation), "196-192 185-185 192-196") << "fast menu";
  EXPECT_EQ(a.MenuAnimation->StartAction, "ShowLayerBubbles");
  EXPECT_EQ(a.MenuAnimation->NextAnimation->StartAction, "showqamenu");
  EXPECT_EQ(a.RemindAnimation->EndAction, "") << "no reminder window while RemindMessage is off";
  a.LoadRemindAnimation(true);
  EXPECT_EQ(a.RemindAnimation->EndAction, "showremindform");
  // Only the opening segment differs between the two menu variants.
  a.LoadMenuAnimations(false);
  EXPECT_EQ(frames(a.MenuAnimation), "174-185 185-185 192-196");
  EXPECT_EQ(frames(a.StopWatchAnimation), "196-200 206-210 211-211 210-206 200-196");
  QString statusHidden;
  for (AnimationPtr s = a.StopWatchAnimation; s; s = s->NextAnimation) statusHidden += s->NoStatusFields ? 'N' : '-';
  EXPECT_EQ(statusHidden, "NNNN-") << "the last segment shows the status icons again";
  EXPECT_EQ(frames(a.WorldAnimation2), "231-235 236-255 236-255 256-260");
  EXPECT_EQ(frames(a.ShowIconAnimation), "21-26 92-108 109-109 110-120");
  EXPECT_EQ(a.InputAnimation->NextAnimation->BreakPoint, 32);
  // Together with the break point this makes a request wait for frame 32 or 35 instead of leaving
  // on the next tick.
  EXPECT_FALSE(a.InputAnimation->NextAnimation->Cancelable);

  EXPECT_EQ(frames(FigureAnimations::GoodbyeAnimation(0.0)), "51-66");
  // The argument picks the variant: values below 0.5 give 51-66, and 0.5 itself already gives the
  // other one.
  EXPECT_EQ(frames(FigureAnimations::GoodbyeAnimation(0.4999)), "51-66");
  EXPECT_EQ(frames(FigureAnimations::GoodbyeAnimation(0.5)), "196-205");
  EXPECT_EQ(frames(FigureAnimations::GoodbyeAnimation(0.9999)), "196-205");
  EXPECT_EQ(FigureAnimations::GoodbyeAnimation(0.7)->StartAction, "BeforeEnd");
  EXPECT_EQ(FigureAnimations::IntroAnimation(true, true)->EndAction, "showfirststart");
  EXPECT_EQ(FigureAnimations::IntroAnimation(false, false)->EndAction, "");
}
