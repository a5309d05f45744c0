#include "shell/modMain.h"

#include <QApplication>
#include <QLabel>

namespace shell {

// Minimal start until the figure window exists: a plain window titled like the host window.
int runMain(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel window(QStringLiteral("Orbelin"));
  window.setWindowTitle(QStringLiteral("Calyra Orbelin"));
  window.show();
  return app.exec();
}

}  // namespace shell
