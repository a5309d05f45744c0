#include "engine/ActionRegistry.h"

#include <QHash>

#include "engine/PreparedSyntax.h"

namespace engine {
namespace {

QHash<QString, ActionHandler>& table() {
  static QHash<QString, ActionHandler> t;
  return t;
}

}  // namespace

void registerAction(const QString& word, ActionHandler handler) { table().insert(word.toLower(), std::move(handler)); }

// The dispatcher asks with the word in lower case already: no copy is made then.
ActionHandler registeredAction(const QString& word) { return table().value(LowerCase(word)); }

}  // namespace engine
