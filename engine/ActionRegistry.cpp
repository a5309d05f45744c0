#include "engine/ActionRegistry.h"

#include <QHash>

namespace engine {
namespace {

QHash<QString, ActionHandler>& table() {
  static QHash<QString, ActionHandler> t;
  return t;
}

}  // namespace

void registerAction(const QString& word, ActionHandler handler) { table().insert(word.toLower(), std::move(handler)); }

ActionHandler registeredAction(const QString& word) { return table().value(word.toLower()); }

}  // namespace engine
