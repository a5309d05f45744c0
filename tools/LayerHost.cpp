#include "tools/LayerHost.h"

namespace tools {

LayerHost::~LayerHost() = default;

bool LayerHost::StratadeskEnabled() { return enabled_; }
void LayerHost::ApplyStratadesk(bool on) { enabled_ = on; }
void LayerHost::LayerCheck(bool) {}
void LayerHost::BeginSwitch(bool) {}
void LayerHost::SlidePicture(int) {}
void LayerHost::EndSwitch(bool) {}
void LayerHost::LayerChanged() {}
void LayerHost::AfterLayerAction() {}
void LayerHost::ShowLayerPrompt(LayerWindowId, int, const QString&) {}
void LayerHost::FocusFigure() {}

namespace {
LayerHost* installed = nullptr;
}

LayerHost& layerHost() {
  static LayerHost quiet;
  return installed ? *installed : quiet;
}

void setLayerHost(LayerHost* host) { installed = host; }

}  // namespace tools
