#include "tools/LayerDesktop.h"

namespace tools {

LayerDesktop::~LayerDesktop() = default;

QString LayerDesktop::UnavailableReason() {
  return QStringLiteral("auf diesem Desktop können keine Bildschirmebenen verwendet werden.");
}
QSize LayerDesktop::ScreenSize() { return {}; }
QList<LayerWindowId> LayerDesktop::TopWindows() { return {}; }
std::optional<LayerWindow> LayerDesktop::Window(LayerWindowId) { return std::nullopt; }
bool LayerDesktop::MoveWindow(LayerWindowId, QPoint) { return false; }
LayerWindowId LayerDesktop::ForegroundWindow() { return 0; }
QString LayerDesktop::WindowTitle(LayerWindowId) { return {}; }
void LayerDesktop::ActivateWindow(LayerWindowId) {}

namespace {
LayerDesktop* installed = nullptr;
}

LayerDesktop& layerDesktop() {
  static LayerDesktop quiet;
  return installed ? *installed : quiet;
}

void setLayerDesktop(LayerDesktop* desktop) { installed = desktop; }

}  // namespace tools
