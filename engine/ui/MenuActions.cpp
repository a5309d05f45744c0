/*
 * Registers one action that checks a command against the fixed menus and hands it to frmOBMenu.
 */
#include "engine/ui/MenuActions.h"

#include "engine/ActionRegistry.h"
#include "engine/FixedMenus.h"
#include "engine/NotAvailableAnswer.h"
#include "engine/ui/frmOBMenu.h"
#include "figure/frmFigure.h"

namespace engine {

void registerMenuActions() {
  registerAction(QStringLiteral("menucommand"), [](ActionCall& c) {
    const QString command = c.has(1) ? c.A(1).trimmed() : QString();
    figure::frmFigure* f = figure::frmFigure::instance();
    if (!f) return false;
    // Checked before StopInput, so an unknown command is answered without this action stopping the
    // input.
    if (!FindFixedMenuEntry(command))
      return AnswerNotAvailable(QStringLiteral("der Menüeintrag \"") + command + QLatin1Char('"'));
    // The window takes the input line's place.
    f->StopInput();
    return frmOBMenu::RunMenuCommand(command);
  });
}

}  // namespace engine
