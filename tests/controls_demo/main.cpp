// Shows the list control in every display style.
#include <QApplication>
#include <QTimer>

#include "ControlsDemo.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ControlsDemo demo;
  demo.show();
  QTimer::singleShot(0, &demo, [&demo] { demo.drawAll(); });
  return app.exec();
}
