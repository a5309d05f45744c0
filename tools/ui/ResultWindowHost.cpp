/*
 * Writes each result to the trace as one tab-separated line, then opens a result window with the
 * same texts.
 */
#include "tools/ui/ResultWindowHost.h"

#include "platform/Trace.h"
#include "tools/ui/frmResult.h"

namespace tools {

void ResultWindowHost::ShowResult(const QString& Caption, const QString& TermLine, const QString& Solution) {
  platform::trace(QStringLiteral("result"), Caption + u'\t' + TermLine + u'\t' + Solution);
  frmResult::Open(Caption, TermLine, Solution);
}

}  // namespace tools
