// The figure's action dispatcher: the words that animations, states and message bubbles
// carry, and the states that some of them open.
#include <QCoreApplication>
#include <QLineEdit>
#include <QPainter>

#include "figure/FigureSettings.h"
#include "figure/FigureWindows.h"
#include "figure/HelpKey.h"
#include "figure/frmFirstStart.h"
#include "figure/frmFigure.h"
#include "platform/Trace.h"
#include "platform/ui/Fonts.h"
#include "shell/modRegTools.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/frmEmpty.h"

namespace figure {
namespace {

// Turns action words into calls on the figure. DoAction normalises a word and offers it to
// LifeAction, InputLineAction, PictureAction and StateAction in turn; the first that knows it
// returns true and ends the search. The first three act on the figure directly, while StateAction
// mostly opens states: an opener fetches a window, fills a NewStateArgs and hands both to NewState
// under a state code. That code is also what StateLoaded checks, so a word repeated while its
// bubble is open does not stack a second one.
const QString DontShowAgainKey = QStringLiteral("Software\\Calyra\\Orbelin\\DontShowAgain");

// The last frame of the segment after the first one of an animation (0 when none).
long secondSegmentEnd(const AnimationPtr& animation) {
  return animation && animation->NextAnimation ? animation->NextAnimation->EndFrame : 0;
}

}  // namespace

void frmFigure::DoAction(const QString& action) {
  if (action.isEmpty()) return;
  // Tested before the word is trimmed and lowercased, because the text after the 13-character
  // prefix becomes a registry value name and must keep its case: "BubbleClosed:TipA" saves under
  // "TipA".
  if (action.left(13).toLower() == QLatin1String("bubbleclosed:")) {
    shell::SaveRegString(DontShowAgainKey, action.mid(13), QString());
    return;
  }
  const QString word = action.trimmed().toLower();
  if (word.isEmpty()) return;
  platform::trace(QStringLiteral("action"), word);
  // Each group takes its own words; a word none of them knows does nothing.
  if (LifeAction(word) || InputLineAction(word) || PictureAction(word)) return;
  StateAction(word);
}

bool frmFigure::LifeAction(const QString& word) {
  if (word == QLatin1String("end")) {
    EndProgram();
  } else if (word == QLatin1String("beforeend")) {
    BeforeUnload();
  } else if (word == QLatin1String("backfromscreenctr")) {
    // -1000 in either coordinate means no position is stored, so the figure stays put. Both are
    // reset afterwards, so repeating the word does not move it again.
    if (savedLeft_ != -1000 && savedTop_ != -1000) move(savedLeft_, savedTop_);
    savedLeft_ = -1000;
    savedTop_ = -1000;
  } else if (word == QLatin1String("minimize")) {
    EnterMinimized();
  } else if (word == QLatin1String("deminimize")) {
    LeaveMinimized();
  } else {
    return false;
  }
  return true;
}

bool frmFigure::InputLineAction(const QString& word) {
  if (word == QLatin1String("inputclosed")) {
    CompletionTextLen = -1;
    CloseICForm();
    typedAhead_ = false;
    // A line shown for a typed key before the animation reached it goes with its state.
    if (txtInput()->isVisible()) HideInputLine();
  } else if (word == QLatin1String("showtext")) {
    // States are numbered from 1, so State(StateCount()) is the top one; the count test keeps an
    // empty stack from being indexed. The hint appears only when the input state is on top, but
    // the line is shown either way.
    if (StateCount() > 0 && State(StateCount()).Code.toLower() == QLatin1String("input")) showInputHint();
    ShowInputLine();
  } else if (word == QLatin1String("hidetext")) {
    HideInputLine();
  } else {
    return false;
  }
  return true;
}

bool frmFigure::PictureAction(const QString& word) {
  if (word == QLatin1String("tickclock")) {
    DrawClock();
    figureWindows().ClockSetDateTime();
  } else if (word == QLatin1String("startstopwatch")) {
    // Font and colour are set only by the start word; later ticks draw with whatever these two
    // fields hold, and the note words share them.
    textFont_ = platform::fontFor(QStringLiteral("MS Sans Serif"), 8);
    textColor_ = QColor(99, 115, 99);
    DrawStopWatchTime();
  } else if (word == QLatin1String("tickstopwatch")) {
    DrawStopWatchTime();
  } else if (word == QLatin1String("startnote")) {
    textFont_ = platform::fontFor(QStringLiteral("Small Fonts"), 7);
    textColor_ = QColor(0, 0, 153);
    DrawNoteText();
  } else if (word == QLatin1String("ticknote")) {
    DrawNoteText();
  } else if (word == QLatin1String("endnote")) {
    miniNoteText_.clear();
  } else if (word == QLatin1String("showlayerbubbles")) {
    // With the setting off the flag stays as it is, yet the word still counts as handled and is
    // not passed on to StateAction.
    if (Settings().StratadeskEnabled) showLayerBubbles_ = true;
  } else if (word == QLatin1String("hidelayerbubbles")) {
    if (Settings().StratadeskEnabled) showLayerBubbles_ = false;
  } else if (word == QLatin1String("showicon")) {
    DrawShownIcon();
  } else {
    return false;
  }
  return true;
}

void frmFigure::DrawShownIcon() {
  const QPixmap icon = shell::IconPixmap(showIconHandle_, 32);
  if (!icon.isNull()) {
    QPainter painter(&surface_);
    painter.drawPixmap(82, 7, icon);
  }
  // The handle is released even when no pixmap came out of it, then zeroed so that the destroyed
  // handle is not used again. Each icon is therefore drawn once per handle.
  shell::DestroyIcon(showIconHandle_);
  showIconHandle_ = 0;
  update();
}

bool frmFigure::StateAction(const QString& word) {
  if (word == QLatin1String("showclock")) {
    OpenClockBubble();
  } else if (word == QLatin1String("showremindform")) {
    OpenRemindBubble();
  } else if (word == QLatin1String("showwelcome")) {
    ShowWelcome();
  } else if (word == QLatin1String("helpto:commands")) {
    ShowHelpTopic(QStringLiteral("usage_input"));
  } else if (word == QLatin1String("showqamenu")) {
    OpenMenuBubble(1);
  } else if (word == QLatin1String("showsetmenu")) {
    OpenMenuBubble(2);
  } else if (word == QLatin1String("showfirststart")) {
    ShowFirstStart();
  } else {
    return false;
  }
  return true;
}

void frmFigure::OpenClockBubble() {
  if (StateLoaded(QStringLiteral("ClockBubble"))) return;
  QWidget* clock = figureWindows().ClockWindow();
  if (!clock) return;
  NewStateArgs args;
  args.BubbleForm = clock;
  args.BubbleX = 61;
  args.BubbleY = 42;
  args.CloseWhenOtherShown = true;
  // ShowStateWindow measures the figure's outline in this frame as well as in its present pose,
  // and places the bubble clear of both.
  args.ContourAsInFrame = 85;
  args.DontClosePrevious = true;
  NewState(QStringLiteral("ClockBubble"), nullptr, args);
}

void frmFigure::OpenRemindBubble() {
  if (StateLoaded(QStringLiteral("RemindBubble"))) return;
  QWidget* remind = figureWindows().RemindWindow();
  if (!remind) return;
  NewStateArgs args;
  args.BubbleForm = remind;
  args.Modal = true;
  args.BubbleX = 61;
  args.BubbleY = 42;
  args.ContourAsInFrame = 170;
  // GetStateIndex gives a position above 0 only for a state that is found; otherwise ByItself
  // keeps its default. The flag matters in ShowStateWindow, which delays giving such a window the
  // keyboard.
  args.DontClosePrevious = true;
  // The window of a reminder that came by itself comes by itself too.
  if (const int remind = GetStateIndex(QStringLiteral("Remind")); remind > 0) args.ByItself = State(remind).ByItself;
  NewState(QStringLiteral("RemindBubble"), nullptr, args);
}

void frmFigure::OpenMenuBubble(int MenuType) {
  // 1: the quick-access menu, above and to the left; 2: the settings menu.
  const bool quickAccess = MenuType == 1;
  // Any MenuType other than 1 ends up with the settings menu's code, animation and position.
  const QString code = quickAccess ? QStringLiteral("QAMenu") : QStringLiteral("SetMenu");
  if (StateLoaded(code)) return;
  QWidget* menu = figureWindows().MenuWindow(MenuType);
  if (!menu) return;
  const AnimationPtr animation = quickAccess ? animations_.QAMenuAnimation : animations_.SetMenuAnimation;
  NewStateArgs args;
  args.BubbleForm = menu;
  args.CloseWhenNoFocus = true;
  args.CloseWhenOtherShown = true;
  args.BubbleX = quickAccess ? 34 : 88;
  args.BubbleY = 15;
  if (quickAccess) args.DefaultBubblePos = 3;
  // The menu's pose is taken from the end of the animation's second segment. Without one this is
  // 0, and ShowStateWindow falls back to the default animation's start frame.
  args.ContourAsInFrame = secondSegmentEnd(animation);
  args.DontClosePrevious = true;
  NewState(code, animation, args);
}

void frmFigure::ShowWelcome() {
  if (IsModal()) return;
  if (StateLoaded(QStringLiteral("Input"))) CloseStateByCode(QStringLiteral("Input"), true);
  QWidget* welcome = figureWindows().WelcomeWindow();
  if (!welcome) return;
  // At the program's start another program is in front: the welcome screen shows anyway.
  if (!AppHasFocus(false)) ShowWithoutFocusUntilInFront(welcome);
  NewStateArgs args = WindowArgs(welcome, false, true);
  NewState(QStringLiteral("Welcome"), animations_.WelcomeAnimation, args);
}

void frmFigure::ShowFirstStart() {
  if (IsModal()) return;
  QWidget* firstStart = FirstStartWindow();
  if (!firstStart) return;
  // A new user sees the greeting at once, whichever program is in front.
  if (!AppHasFocus(false)) ShowWithoutFocusUntilInFront(firstStart);
  NewState(QStringLiteral("FirstStart"), animations_.WelcomeAnimation, WindowArgs(firstStart, true));
}

void frmFigure::ShowMenu() {
  CloseStateByCode(QStringLiteral("Input"), false);
  NewStateArgs args = PoseArgs(true, true);
  args.CloseWhenNoFocus = true;
  // The mixed case is harmless, since DoAction lowercases the word before PictureAction compares
  // it.
  args.EndAction = QStringLiteral("HideLayerBubbles");
  NewState(QStringLiteral("Menu"), animations_.MenuAnimation, args);
}

}  // namespace figure
