/*
 * Sends F1 to the help and leaves other keys to the caller by returning false; also opens help
 * topics and shows a greeting in the figure's bubble.
 */
#include "figure/HelpKey.h"

#include "figure/frmFigure.h"
#include "figure/frmHelp.h"
#include "figure/frmHelpMenu.h"
#include "platform/MessageBox.h"

namespace figure {

bool HandleHelpKey(int KeyCode, Qt::KeyboardModifiers Shift) {
  if (KeyCode != Qt::Key_F1) return false;
  // Modifiers other than these three, such as the keypad flag, count as a plain F1.
  if (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
    HelpMenu();
  else
    BubbleHelp();
  return true;
}

void ShowHelpTopic(const QString& Topic) { NavigateHelp(Topic); }

void ShowGreeting() {
  if (frmFigure* f = frmFigure::instance())
    f->ShowMessage({.Text = QStringLiteral("Frohe Ostern!"),
                    .Title = QStringLiteral("Easter Egg"),
                    .Icon = platform::IconWarning,
                    .Buttons = platform::MbOk,
                    .DontClosePreviousBubble = true});
}

}  // namespace figure
