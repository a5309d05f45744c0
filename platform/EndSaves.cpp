#include "platform/EndSaves.h"

#include <QObject>
#include <QPointer>
#include <QVector>

namespace platform {
namespace {

struct EndSave {
  QPointer<const QObject> owner;
  bool owned = false;
  std::function<void()> save;
};

QVector<EndSave>& saves() {
  static QVector<EndSave> list;
  return list;
}

bool g_running = false;

}  // namespace

void addEndSave(const QObject* owner, std::function<void()> save) {
  if (!save) return;
  saves().append(EndSave{QPointer<const QObject>(owner), owner != nullptr, std::move(save)});
}

void runEndSaves() {
  if (g_running) return;
  g_running = true;
  // Saves of owners that are gone leave the list; a save may add others, which run too.
  QVector<EndSave>& list = saves();
  list.removeIf([](const EndSave& s) { return s.owned && !s.owner; });
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (list[i].owned && !list[i].owner) continue;
    const std::function<void()> save = list[i].save;
    try {
      save();
    } catch (...) {
    }
  }
  g_running = false;
}

}  // namespace platform
