#include "tools/ResultHost.h"

#include "platform/Trace.h"

namespace tools {

ResultHost::~ResultHost() = default;

void QuietResultHost::ShowResult(const QString& Caption, const QString& TermLine, const QString& Solution) {
  platform::trace(QStringLiteral("result"), Caption + u'\t' + TermLine + u'\t' + Solution);
}

namespace {
QuietResultHost& quietHost() {
  static QuietResultHost host;
  return host;
}
ResultHost* installedHost = nullptr;
}  // namespace

ResultHost& resultHost() { return installedHost ? *installedHost : quietHost(); }

void setResultHost(ResultHost* host) { installedHost = host; }

}  // namespace tools
