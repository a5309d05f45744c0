/*
 * Answers web searches, encyclopedia lookups and requests to open a page with the
 * not-available-yet reply, each naming the action in German.
 */
#include "engine/WebActionsStub.h"

#include "engine/StubAnswer.h"

namespace engine {

bool WebSearch(const QString&) { return AnswerNotAvailableYet(QStringLiteral("die Suche im Internet")); }
bool WebEncyclopediaSearch(const QString&) {
  return AnswerNotAvailableYet(QStringLiteral("die Suche im Internetlexikon"));
}
bool OpenWebPage(const QString&, bool, bool) {
  return AnswerNotAvailableYet(QStringLiteral("das Öffnen von Webseiten"));
}

}  // namespace engine
