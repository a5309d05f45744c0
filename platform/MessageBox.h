#pragma once
// All message boxes of the program and the calendar server go through here, so tests can
// answer them instead of blocking. Results follow the classic codes (`MsgResult`).
#include <QString>
#include <functional>

namespace platform {

// The button sets; the figure's bubbles also know a bubble without buttons (MbNone) and one
// with only the close button at its top right (MbCloseButton).
enum MsgButtons : int {
  MbCloseButton = -2,
  MbNone = -1,
  MbOk = 0,
  MbOkCancel = 1,
  MbAbortRetryIgnore = 2,
  MbYesNoCancel = 3,
  MbYesNo = 4,
  MbRetryCancel = 5
};
enum MsgIcon { MbNoIcon = 0, MbCritical = 16, MbQuestion = 32, MbExclamation = 48, MbInformation = 64 };
// What a box or the figure's blocking message bubble answers; IdNone is no answer (yet), as
// the bubble's "Mehr..." button gives none.
enum MsgResult : int { IdNone = 0, IdOk = 1, IdCancel = 2, IdAbort = 3, IdRetry = 4, IdIgnore = 5, IdYes = 6, IdNo = 7 };
// The icon kinds of answers and message bubbles (the numbers of the classic system icons,
// which stored command files and callers pass on); each has its sound (platform/ui/Sound).
// IconNone: no icon.
enum AnswerIcon : int { IconNone = 0, IconError = 32513, IconQuestion = 32514, IconWarning = 32515, IconInformation = 32516 };

struct MessageBoxRequest {
  QString text;
  QString title;
  MsgButtons buttons = MbOk;
  MsgIcon icon = MbNoIcon;
};

// Asks the installed handler and returns the result code. The program installs the real
// boxes at start (platform/ui/MessageBoxes.h); without a handler the text goes to the
// error output and the first button's code is returned.
MsgResult messageBox(const QString& text, const QString& title, MsgButtons buttons = MbOk, MsgIcon icon = MbNoIcon);

// The program installs the real boxes here; tests install a handler that records the
// request and returns an answer. An empty function removes the handler.
void setMessageBoxHandler(std::function<MsgResult(const MessageBoxRequest&)> handler);

// While an object that the whole program shares is being made (the calendar behind the
// commands), nothing may show a window or run an event loop: a timer or event that reached
// the half-made object then would wait for it for good. While a HeldMessages lives, every
// message box asked for is held instead (answered with its first button, as a box without
// a display is); tellHeldMessages() shows the held ones in order once the object is made.
class HeldMessages {
 public:
  HeldMessages();
  ~HeldMessages();
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;
};
void tellHeldMessages();
// Whether tellHeldMessages() is showing a held message right now.
bool tellingHeldMessages();
// Whether a HeldMessages lives: nothing may show a window or run an event loop now.
bool holdingMessages();

// The code of the first button of a button set (what a box without a display answers).
MsgResult defaultMessageBoxResult(MsgButtons buttons);

// The program's log: one line on the error output (the session's journal) and in the
// trace. A message box asked for while the program is ending (platform/EndSaves.h) goes
// here instead of to a window and answers with its first button.
void logMessage(const QString& text);

}  // namespace platform
