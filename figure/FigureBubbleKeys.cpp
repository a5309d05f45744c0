/*
 * Passes the bubble frame's three key events on to free functions or to the current figure window
 * and keeps no state of its own.
 */
#include "figure/FigureBubbleKeys.h"

#include "figure/HelpKey.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"

namespace figure {

FigureBubbleKeys& FigureBubbleKeys::instance() {
  static FigureBubbleKeys keys;
  return keys;
}

bool FigureBubbleKeys::HelpKey(int Key, Qt::KeyboardModifiers Modifiers) { return HandleHelpKey(Key, Modifiers); }

void FigureBubbleKeys::CloseWindow(QWidget* Window) { CloseOwnState(Window, true); }

// Returns false when no figure window exists.
bool FigureBubbleKeys::TypedKey(QWidget* Window, const QString& Text) {
  frmFigure* f = frmFigure::instance();
  return f && f->TypeIntoInputLine(Text, Window);
}

}  // namespace figure
