#include "figure/FigureStart.h"

#include <QCoreApplication>
#include <QPointer>

#include "figure/FigureEngineHost.h"
#include "figure/SheetPrefetch.h"
#include "figure/frmFigure.h"
#include "platform/EndSaves.h"
#include "shell/ui/frmEmpty.h"

namespace figure {

void showFigureWindow(SheetPrefetch* firstSheet) {
  installFigureEngineHost();
  auto* figure = new frmFigure();
  if (firstSheet && firstSheet->Sheet() >= 1) {
    const long sheet = firstSheet->Sheet();
    figure->AdoptSheet(sheet, firstSheet->Take());
  }
  figure->setAttribute(Qt::WA_DeleteOnClose);
  // However the program ends, the figure saves what it keeps.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, figure, [f = QPointer<frmFigure>(figure)] {
    if (f) f->Unload();
  });
  // Written however the program ends, also when the display is gone.
  platform::addEndSave(figure, [figure] { figure->SaveKeptData(); });
  figure->Form_Load(frmFigure::WhenRest::AfterFirstPaint);
  // A program the user just started comes to the front with the keyboard, as a first
  // window does (the window manager refuses when the user works elsewhere meanwhile): the
  // first-start window and the input line then take what is typed.
  if (figure->isVisible()) figure->activateWindow();
}

void EndWithoutQuestions() {
  if (frmFigure* figure = frmFigure::instance()) figure->EndWithoutQuestions();
  QCoreApplication::quit();
  // A window that refuses to close must not keep the program running.
  QCoreApplication::exit(0);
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
