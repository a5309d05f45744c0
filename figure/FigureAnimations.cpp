/*
 * Describes the figure's animations as tables of rows and turns them into linked CAnimation
 * chains. BuildAnimations fills the members, leaving the menu and reminder chains to functions
 * that replace only those members, while the start, intro and goodbye functions create a new chain
 * on each call. A typical chain has an opening segment, a repeating middle and a closing segment;
 * where opening and closing carry a group number, the player can cancel them against those of
 * another animation.
 */
#include "figure/FigureAnimations.h"

#include <initializer_list>

namespace figure {
namespace {

// One row of a chain table: frames, flags (R repeat, C cancelable, S skipable,
// U can speed up, N no status fields), group, break point and action words.
struct Seg {
  Seg(long startFrame, long endFrame, const char* flagLetters = "") : start(startFrame), end(endFrame), flags(flagLetters) {}
  // The setters return the row itself, so that calls can be strung together inside a table.
  Seg& G(long g) { group = g; return *this; }
  Seg& B(long b) { breakPoint = b; return *this; }
  Seg& Start(const char* a) { startAction = a; return *this; }
  Seg& Tick(const char* a) { tickAction = a; return *this; }
  Seg& End(const char* a) { endAction = a; return *this; }
  long start;
  long end;
  // Rows keep bare pointers, so the strings must outlive the call to makeSegment, as literals do.
  const char* flags;
  long group = 0;
  long breakPoint = 0;
  const char* startAction = "";
  const char* tickAction = "";
  const char* endAction = "";
};

AnimationPtr makeSegment(const Seg& s) {
  auto a = std::make_shared<CAnimation>();
  a->StartFrame = s.start;
  a->EndFrame = s.end;
  for (const char* f = s.flags; *f; ++f) {
    switch (*f) {
      case 'R': a->Repeat = true; break;
      case 'C': a->Cancelable = true; break;
      case 'S': a->Skipable = true; break;
      case 'U': a->CanSpeedUp = true; break;
      case 'N': a->NoStatusFields = true; break;
      default: break;
    }
  }
  a->AniGroupID = s.group;
  a->BreakPoint = s.breakPoint;
  a->StartAction = QString::fromLatin1(s.startAction);
  a->TickAction = QString::fromLatin1(s.tickAction);
  a->EndAction = QString::fromLatin1(s.endAction);
  return a;
}

// Each segment owns the next one through its shared pointer, so holding the first keeps the whole
// chain alive. An empty list gives null.
AnimationPtr chain(std::initializer_list<Seg> segments) {
  AnimationPtr first, last;
  for (const Seg& s : segments) {
    AnimationPtr a = makeSegment(s);
    if (last)
      last->NextAnimation = a;
    else
      first = a;
    last = a;
  }
  return first;
}

}  // namespace

void FigureAnimations::BuildAnimations(bool fastMenu, bool remindMessage) {
  // R loops until the figure is asked to move on; C then ends the segment on the next tick instead
  // of at its last frame.
  DefaultAnimation = chain({Seg(9, 9, "RCSU")});
  SmallAnimation = chain({Seg(42, 47, "N"),
                          Seg(48, 48, "RCSUN"),
                          Seg(47, 45, "N")});
  ClockAnimation = chain({Seg(76, 84),
                          Seg(85, 85, "RCSU").Start("showclock").Tick("tickclock"),
                          Seg(84, 76)});
  MinimizeAnimation = chain({Seg(86, 90),
                             Seg(91, 91, "RCSU").Start("minimize").End("deminimize"),
                             Seg(90, 86)});
  // Group 1 is shared with CritMessageAnimation, so a change between the two goes straight from
  // one middle segment to the other.
  MessageAnimation = chain({Seg(67, 69).G(1),
                            Seg(70, 70, "RCSU"),
                            Seg(69, 67).G(1)});
  CritMessageAnimation = chain({Seg(67, 69).G(1),
                                Seg(71, 75, "RCSU"),
                                Seg(69, 67).G(1)});
  // Without C the loop runs on to break point 32 or to its end before it is left, and hidetext
  // runs at that moment.
  InputAnimation = chain({Seg(21, 26).G(2),
                          Seg(28, 35, "RSU").B(32).Start("showtext").End("hidetext"),
                          Seg(26, 21).G(2)});
  ShowIconAnimation = chain({Seg(21, 26).G(2),
                             Seg(92, 108),
                             Seg(109, 109, "CU").Start("showicon"),
                             Seg(110, 120)});
  FilmAnimation = chain({Seg(21, 26).G(2), Seg(141, 155)});
  TurnAnimation = chain({Seg(121, 130, "RS")});
  WelcomeAnimation = chain({Seg(131, 133), Seg(134, 140, "RS"), Seg(133, 131)});
  StopWatchAnimation = chain({Seg(196, 200, "N"),
                              Seg(206, 210, "N"),
                              Seg(211, 211, "RSN").Start("StartStopWatch").Tick("TickStopWatch"),
                              Seg(210, 206, "N"),
                              Seg(200, 196)});
  NoteAnimation = chain({Seg(86, 90),
                         Seg(212, 219),
                         Seg(220, 220, "RCSU").Start("StartNote").Tick("TickNote"),
                         Seg(221, 229),
                         Seg(90, 86)});
  WorldAnimation = chain({Seg(231, 235).G(5), Seg(236, 255, "RS"), Seg(256, 260).G(5)});
  // Two fixed passes take the place of WorldAnimation's loop, so this chain reaches its end
  // without a request.
  WorldAnimation2 = chain({Seg(231, 235).G(5),
                           Seg(236, 255),
                           Seg(236, 255),
                           Seg(256, 260).G(5)});
  LoadMenuAnimations(fastMenu);
  LoadRemindAnimation(remindMessage);
}

void FigureAnimations::LoadMenuAnimations(bool fastMenu) {
  // With fastMenu the opening is the closing run played backwards, 196 to 192: 5 frames instead of
  // the 12 from 174 to 185.
  MenuAnimation = chain({Seg(fastMenu ? 196L : 174L, fastMenu ? 192L : 185L).G(4).Start("ShowLayerBubbles"),
                         Seg(185, 185, "RCSU").Start("showqamenu"),
                         Seg(192, 196).G(4)});
  QAMenuAnimation = chain({Seg(172, 185).G(4), Seg(188, 188, "RCSU"), Seg(192, 196).G(4)});
  SetMenuAnimation = chain({Seg(172, 185).G(4), Seg(191, 191, "RCSU"), Seg(192, 196).G(4)});
}

void FigureAnimations::LoadRemindAnimation(bool remindMessage) {
  // The action word belongs to the opening segment, so it is given when that segment ends and not
  // on each pass of the loop.
  RemindAnimation = chain({Seg(156, 168).G(3).End(remindMessage ? "showremindform" : ""),
                           Seg(168, 171, "RCS"),
                           Seg(168, 156).G(3)});
}

// Assigning a fresh object drops the hold on the chains; one that the player still refers to lives
// on through its shared pointer.
void FigureAnimations::Release() { *this = FigureAnimations(); }

// The pose numbers must stay in step with PoseStateCode; any other value gives null.
AnimationPtr FigureAnimations::PoseAnimation(long pose) const {
  switch (pose) {
    case 0: return DefaultAnimation;
    case 1: return ClockAnimation;
    case 2: return SmallAnimation;
    case 3: return MinimizeAnimation;
    default: return nullptr;
  }
}

AnimationPtr FigureAnimations::StartFrameAnimation() { return chain({Seg(1, 1)}); }

AnimationPtr FigureAnimations::IntroAnimation(bool welcomeDlg, bool firstStart) {
  // firstStart wins when both flags are set.
  const char* end = firstStart ? "showfirststart" : welcomeDlg ? "showwelcome" : "";
  return chain({Seg(1, 8).End(end)});
}

AnimationPtr FigureAnimations::GoodbyeAnimation(double r) {
  // With r = 0.3, int(0.6) is 0 and frames 51 to 66 play; r = 0.5 gives 1 and frames 196 to 205.
  const bool first = int(r * 2) == 0;
  return chain({Seg(first ? 51L : 196L, first ? 66L : 205L, "N").Start("BeforeEnd").End("End")});
}

QString PoseStateCode(long pose) {
  switch (pose) {
    case 0: return QStringLiteral("Default");
    case 1: return QStringLiteral("Clock");
    case 2: return QStringLiteral("Small");
    case 3: return QStringLiteral("Minimize");
    default: return QString();
  }
}

}  // namespace figure
