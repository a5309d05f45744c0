#include "figure/FigureStart.h"

#include <QLabel>
#include <memory>

namespace figure {
namespace {
std::unique_ptr<QLabel>& placeholder() {
  static std::unique_ptr<QLabel> w;
  return w;
}
}  // namespace

// Plain stand-in window until the figure window exists.
void showFigureWindow() {
  placeholder() = std::make_unique<QLabel>(QStringLiteral("Orbelin"));
  placeholder()->setWindowTitle(QStringLiteral("Calyra Orbelin"));
  placeholder()->resize(124, 96);
  placeholder()->show();
}

void activateRunningInstance() {
  if (!placeholder()) return;
  placeholder()->show();
  placeholder()->raise();
  placeholder()->activateWindow();
}

}  // namespace figure
