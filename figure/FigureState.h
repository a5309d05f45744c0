#pragma once
// One entry of the figure's state stack and the optional arguments that open one.
// A state is a dialog window shown beside the figure in a bubble, or a pose of the figure
// without a window (input line, menus, clock).
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "figure/BubblePlacement.h"
#include "figure/CAnimation.h"

namespace figure {

struct FigureState {
  QString Code;                   // compared trimmed and case-insensitive; may be empty
  AnimationPtr Animation;         // the figure returns to it when the states above close
  QPointer<QWidget> BubbleForm;   // the state window; null for states without one
  int BubbleX = 0;                // anchor of the bubble's tail inside the figure's frame
  int BubbleY = 0;
  int DefaultBubblePos = 0;       // -1 .. 3, see BubblePlacement.h
  QImage BubbleBGPic;             // picture painted into the bubble; null for none
  bool Modal = false;             // keeps the states below from being closed
  bool CloseWhenNoFocus = false;  // closed when the program loses the foreground
  bool CloseWhenOtherShown = false;  // closed when a newer state opens above it
  bool CloseAtNextClick = false;  // closed by the next click on the figure
  QString EndAction;              // action word run when the state closes
  long ContourAsInFrame = 0;      // frame whose outline places the bubble; 0 = the current one
  bool LeaveKeyboard = false;     // shown without taking the keyboard from the input line
  bool ByItself = false;          // opened by the program on its own (a due reminder)
  // The control that had the keyboard when the state opened, in a window of the program other
  // than the figure (a view's list, the help); null for the figure or none. The keyboard goes
  // back there when the state closes.
  QPointer<QWidget> KeyboardFrom;
  std::optional<PlacedBubble> Placed;  // where the window was last shown in this state
};

// Optional arguments of NewState.
struct NewStateArgs {
  bool PlayAniOnlyOnce = false;
  QWidget* BubbleForm = nullptr;
  bool Modal = false;
  bool CloseWhenNoFocus = false;
  bool CloseWhenOtherShown = false;
  int BubbleX = 0;
  int BubbleY = 0;
  int DefaultBubblePos = 0;
  QString EndAction;
  long ContourAsInFrame = 0;
  bool DontClosePrevious = false;
  bool CloseAtNextClick = false;
  bool AlsoIfAlreadyExists = false;
  QImage BubbleBGPic;
  bool LeaveKeyboard = false;
  // Opened by the program on its own, not by what the user did (a due reminder): the keys
  // the user is typing meanwhile stay with the window they were typed for.
  bool ByItself = false;
};

// Arguments of a state without a window anchored at (59, 40).
inline NewStateArgs PoseArgs(bool closeWhenOtherShown, bool closeAtNextClick) {
  NewStateArgs args;
  args.CloseWhenOtherShown = closeWhenOtherShown;
  args.CloseAtNextClick = closeAtNextClick;
  args.BubbleX = 59;
  args.BubbleY = 40;
  return args;
}

// Arguments of a state window anchored at (59, 40).
inline NewStateArgs WindowArgs(QWidget* form, bool modal = false, bool closeWhenOtherShown = false) {
  NewStateArgs args;
  args.BubbleForm = form;
  args.Modal = modal;
  args.CloseWhenOtherShown = closeWhenOtherShown;
  args.BubbleX = 59;
  args.BubbleY = 40;
  return args;
}

}  // namespace figure
