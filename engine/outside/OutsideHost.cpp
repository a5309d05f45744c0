/*
 * Keeps the host that outside actions report to, with a quiet one as fallback. The choice is made
 * at each outsideHost() call, so installing or removing a host counts from the next call.
 */
#include "engine/outside/OutsideHost.h"

#include "platform/Trace.h"

namespace engine {

OutsideHost::~OutsideHost() = default;

void QuietOutsideHost::ProgramStarted(const QString& File) { platform::trace(QStringLiteral("started"), File); }

void QuietOutsideHost::WebPageOpened() { platform::trace(QStringLiteral("figure"), QStringLiteral("world")); }

void QuietOutsideHost::ChooseWebSetting(WebSetting What, const QString& Current) {
  platform::trace(QStringLiteral("choose"), QString::number(int(What)) + u'\t' + Current);
}

namespace {
QuietOutsideHost& quietHost() {
  static QuietOutsideHost host;
  return host;
}
// Not owned: a host must be uninstalled before it is destroyed, or outsideHost() returns a
// dangling reference.
OutsideHost* installedHost = nullptr;
}  // namespace

OutsideHost& outsideHost() { return installedHost ? *installedHost : quietHost(); }

void setOutsideHost(OutsideHost* host) { installedHost = host; }

}  // namespace engine
