#include "tools/ToolsActions.h"

#include "engine/ActionRegistry.h"
#include "engine/EngineHost.h"
#include "tools/DesktopLayersStub.h"
#include "tools/StopWatchStub.h"
#include "tools/ToolsStub.h"

namespace tools {

using engine::ActionCall;
using engine::registerAction;

void registerActions() {
  registerAction(QStringLiteral("solve"), [](ActionCall& c) { return c.has(1) && ShowTermSolution(c.A(1)); });
  registerAction(QStringLiteral("checksolve"), [](ActionCall& c) { return c.has(1) && CheckSolve(c.A(1)); });
  registerAction(QStringLiteral("layer"), [](ActionCall& c) { return c.has(1) && SwitchLayer(c.A(1)); });
  registerAction(QStringLiteral("checkunit"), [](ActionCall& c) { return c.has(1) && CheckUnit(c.A(1), nullptr); });
  registerAction(QStringLiteral("convert"),
                 [](ActionCall& c) { return c.has(3) && ConvertCommand(c.A(1), c.A(2), c.A(3), nullptr); });
  registerAction(QStringLiteral("checkcurr"), [](ActionCall& c) { return c.has(1) && CheckUnit(c.A(1), Currencies); });
  registerAction(QStringLiteral("convertcurr"),
                 [](ActionCall& c) { return c.has(3) && ConvertCommand(c.A(1), c.A(2), c.A(3), Currencies); });
  registerAction(QStringLiteral("stopwatchstart"), [](ActionCall&) {
    engine::engineHost().StopInput();
    return StopWatchStart();
  });
  registerAction(QStringLiteral("stopwatchstop"), [](ActionCall&) {
    engine::engineHost().StopInput();
    if (!StopWatchStop()) return false;
    engine::engineHost().ShowStopWatch();
    return true;
  });
  registerAction(QStringLiteral("stopwatchreset"), [](ActionCall&) {
    engine::engineHost().StopInput();
    if (!StopWatchReset()) return false;
    engine::engineHost().ShowStopWatch();
    return true;
  });
}

}  // namespace tools
