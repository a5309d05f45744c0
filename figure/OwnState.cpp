/*
 * Routes a window's closing through the figure's states when one of them shows it.
 */
#include "figure/OwnState.h"

#include "figure/frmFigure.h"

namespace figure {

bool CloseOwnState(QWidget* Window, bool ShowOther, bool DoUnload) {
  if (!Window) return false;
  if (frmFigure* f = frmFigure::instance()) {
    const int own = f->States().IndexOfWindow(Window);
    // Places start at 1; 0 means no state.
    if (own > 0) return f->CloseStateByIndex(own, DoUnload, ShowOther);
  }
  Window->hide();
  if (DoUnload) Window->deleteLater();
  return false;
}

}  // namespace figure
