#include "figure/FigureStart.h"

#include <QCoreApplication>
#include <QPointer>

#include "figure/FigureEngineHost.h"
#include "figure/frmFigure.h"
#include "shell/ui/frmEmpty.h"

namespace figure {

void showFigureWindow() {
  installFigureEngineHost();
  auto* figure = new frmFigure();
  figure->setAttribute(Qt::WA_DeleteOnClose);
  // However the program ends, the figure saves what it keeps.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, figure, [f = QPointer<frmFigure>(figure)] {
    if (f) f->Unload();
  });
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
