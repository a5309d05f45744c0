#include "tools/ToolsActions.h"

#include "engine/ActionRegistry.h"
#include "engine/EngineHost.h"
#include "tools/TermActions.h"
#include "tools/modConvert.h"
#include "tools/modStopWatch.h"
#include "tools/modStratadesk.h"

namespace tools {

using engine::ActionCall;
using engine::registerAction;

namespace {
// The currency table, loaded with the units on first use.
const CUnitTable* currencies() {
  EnsureUnits();
  return Currencies.get();
}
// An empty table stands for the currencies while none could be loaded, so that a
// currency is never looked up among the units.
const CUnitTable& currencyTable() {
  static const CUnitTable none;
  const CUnitTable* table = currencies();
  return table ? *table : none;
}
// A unit or currency as a conversion hands it on: a "!" typed after the last word ("12 zoll
// in cm!") is the line's end mark, not part of the name.
QString unitName(const QString& Text) {
  QString name = Text;
  while (name.endsWith(u'!')) name.chop(1);
  return name;
}
}  // namespace

void registerActions() {
  registerAction(QStringLiteral("solve"), [](ActionCall& c) { return c.has(1) && ShowTermSolution(c.A(1)); });
  registerAction(QStringLiteral("checksolve"), [](ActionCall& c) { return c.has(1) && CheckSolve(c.A(1)); });
  registerAction(QStringLiteral("layer"), [](ActionCall& c) { return c.has(1) && SwitchLayer(c.A(1)); });
  registerAction(QStringLiteral("checkunit"),
                 [](ActionCall& c) { return c.has(1) && CheckUnit(unitName(c.A(1)), nullptr); });
  registerAction(QStringLiteral("convert"), [](ActionCall& c) {
    return c.has(3) && ConvertCommand(unitName(c.A(1)), unitName(c.A(2)), c.A(3), nullptr);
  });
  registerAction(QStringLiteral("checkcurr"),
                 [](ActionCall& c) { return c.has(1) && CheckUnit(unitName(c.A(1)), &currencyTable()); });
  registerAction(QStringLiteral("convertcurr"), [](ActionCall& c) {
    return c.has(3) && ConvertCommand(unitName(c.A(1)), unitName(c.A(2)), c.A(3), &currencyTable());
  });
  registerAction(QStringLiteral("stopwatchstart"), [](ActionCall&) {
    engine::engineHost().StopInput();
    StopWatchStart();
    return true;
  });
  registerAction(QStringLiteral("stopwatchstop"), [](ActionCall&) {
    engine::engineHost().StopInput();
    StopWatchStop();
    engine::engineHost().ShowStopWatch();
    return true;
  });
  registerAction(QStringLiteral("stopwatchreset"), [](ActionCall&) {
    engine::engineHost().StopInput();
    StopWatchReset();
    engine::engineHost().ShowStopWatch();
    return true;
  });
}

}  // namespace tools
