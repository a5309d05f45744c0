/*
 * Adds two words to the engine's action table, each with a handler that ends the figure's text
 * input before it opens its window.
 */
#include "figure/FigureActions.h"

#include "engine/ActionRegistry.h"
#include "figure/HelpKey.h"
#include "figure/frmFigure.h"
#include "figure/frmSettings.h"

namespace figure {

namespace {

// A window opened by a typed command takes the input line's place.
void closeInputLine() {
  if (frmFigure* f = frmFigure::instance()) f->StopInput();
}

}  // namespace

void registerFigureActions() {
  engine::registerAction(QStringLiteral("showhelp"), [](engine::ActionCall& c) {
    // A missing and a blank argument both become an empty topic and so open the contents.
    const QString topic = c.has(1) ? c.A(1).trimmed() : QString();
    closeInputLine();
    ShowHelpTopic(topic.isEmpty() ? QString::fromLatin1(HelpContentsTopic) : topic);
    return true;
  });
  engine::registerAction(QStringLiteral("showsettings"), [](engine::ActionCall&) {
    // Without a figure the word reports false and opens nothing; showhelp makes no such check.
    if (!frmFigure::instance()) return false;
    closeInputLine();
    ShowSettings();
    return true;
  });
}

}  // namespace figure
