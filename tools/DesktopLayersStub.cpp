#include "tools/DesktopLayersStub.h"

#include "engine/StubAnswer.h"
#include "platform/Trace.h"

namespace tools {

int& CurrentLayer() {
  static int layer = 1;
  return layer;
}

void CheckForegroundLayer() {
  // Called ten times a second: it stays silent instead of showing a message.
  static bool told = false;
  if (!told) platform::trace(QStringLiteral("desktop layers"), QStringLiteral("Desktop-Ebenen sind noch nicht verfügbar."));
  told = true;
}

bool SwitchLayer(const QString&) {
  return engine::AnswerNotAvailableYet(QStringLiteral("das Wechseln der Desktop-Ebenen"));
}

bool SetStratadeskEnabled(bool on) {
  platform::trace(QStringLiteral("desktop layers"), on ? QStringLiteral("on") : QStringLiteral("off"));
  return false;
}

void GatherAllLayers() {}

}  // namespace tools
