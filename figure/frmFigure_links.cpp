// What the figure's mouse, input line, reminders and life cycle use of its states,
// message bubbles, sounds and help.
#include <QApplication>

#include "engine/EngineHost.h"
#include "figure/FigureWindows.h"
#include "figure/HelpKey.h"
#include "figure/frmFigure.h"
#include "platform/MessageBox.h"
#include "platform/Trace.h"
#include "platform/ui/Sound.h"
#include "shell/modRegTools.h"
#include "shell/ui/modMain.h"

namespace figure {
namespace {

// Windows runs the commands stored as values under this key when a user logs on.
const QString RunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
// Saving and deleting both find the entry by this name; if it changes, an entry written under the
// old one stays behind.
const QString RunValue = QStringLiteral("Calyra Orbelin");

}  // namespace

QWidget* frmFigure::topStateWindow() const { return CurrBubblhWnd(); }

bool frmFigure::focusLost() const { return Stack.FocusLost; }

bool frmFigure::stateAvailable(const QString& code) const { return StateAvailable(code); }

// States count from 1, so S2 == 0 means there is nothing to close and counts as success.
bool frmFigure::closeClickStates(int S2, bool showOther) {
  if (S2 == 0) return true;
  return CloseStateByIndex(S2, true, showOther);
}

int frmFigure::lastCloseAtNextClick2() const { return GetLastCloseAtNextClick2(); }

void frmFigure::showCurrentStateBubble() { ShowCurrentStateBubble(); }

// The top state's index equals StateCount(), as states count from 1.
void frmFigure::showTopStateBubble() { ShowStateBubble(StateCount()); }

void frmFigure::startInput() { StartInput(false); }

void frmFigure::flashTopStateButtons() { FlashStateButtons(CurrBubblhWnd()); }

void frmFigure::showAlternativesAgain() { Show3DotsDlg(false); }

// Not modal, so it returns at once; it shows nothing once a DontShowAgain value exists for "Input"
// or while that hint is still open.
void frmFigure::showInputHint() { InfoBubble(QStringLiteral("Input"), false, false, true); }

void frmFigure::showGreeting() { ShowGreeting(); }

// Blocks in ShowMessage's nested event loop until the message is answered or its state closes, so
// states may have changed on return. The title "|" becomes the product name.
void frmFigure::tellUser(const QString& text, platform::AnswerIcon icon) {
  ShowMessage({.Text = text, .Title = QStringLiteral("|"), .Icon = icon, .Buttons = platform::MbOk});
}

void frmFigure::handleHelpKey(Qt::KeyboardModifiers modifiers) { HandleHelpKey(Qt::Key_F1, modifiers); }

void frmFigure::playAlarmTones() { platform::PlayAlarmTones(); }

void frmFigure::playRemindSound(long sound) { platform::PlaySystemSound(sound); }

// The quotes keep a path with spaces in one piece. AppPath and ExeName are joined as they are, so
// AppPath must end in a separator.
void frmFigure::WriteAutostart(bool on) {
  if (on)
    shell::SaveRegString(RunKey, RunValue, QLatin1Char('"') + shell::AppPath + shell::ExeName + QLatin1Char('"'));
  else
    shell::DeleteRegEntry(RunKey, RunValue);
}

// Blocks like tellUser; a question closed without an answer returns IdCancel, so callers must
// expect more than yes or no.
int frmFigure::AskAutostart() {
  // The do-not-show-again box starts ticked: unless the user unticks it, the question
  // comes only once.
  return ShowMessage(
      {.Text = QStringLiteral("Möchten Sie, dass Calyra Orbelin bei jeder Anmeldung automatisch gestartet wird?"),
       .Title = QStringLiteral("Calyra Orbelin beenden"),
       .Icon = platform::IconQuestion,
       .Buttons = platform::MbYesNo,
       .ShowCheckBox = true,
       .ActionAtClose = QStringLiteral("BubbleClosed:WinStart")});
}

}  // namespace figure
