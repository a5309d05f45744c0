// Shows the list control in every display style.
#include <QApplication>
#include <QTimer>

#include "ControlsDemo.h"
#include "platform/Paths.h"
#include "shell/ui/frmEmpty.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::setProgramFolder(QStringLiteral(ORBELIN_PROGRAM_DIR));
  shell::frmEmpty::instance().Form_Load();
  ControlsDemo demo;
  demo.show();
  QTimer::singleShot(0, &demo, [&demo] { demo.drawAll(); });
  return app.exec();
}
