/*
 * Creates the QApplication, shows the figure window and runs the event loop.
 */
#include "shell/modMain.h"

#include <QApplication>

#include "figure/FigureStart.h"

namespace shell {

int runMain(int argc, char** argv) {
  QApplication app(argc, argv);
  figure::showFigureWindow();
  return app.exec();
}

}  // namespace shell
