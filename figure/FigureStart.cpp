#include "figure/FigureStart.h"

#include "figure/frmFigure.h"
#include "shell/ui/frmEmpty.h"

namespace figure {

void showFigureWindow() {
  auto* figure = new frmFigure();
  figure->setAttribute(Qt::WA_DeleteOnClose);
  figure->Form_Load();
}

void activateRunningInstance() {
  shell::frmEmpty::instance().activateWindow();
  frmFigure* figure = frmFigure::instance();
  if (!figure) return;
  if (figure->isVisible()) {
    figure->raise();
    figure->activateWindow();
  }
}

}  // namespace figure
