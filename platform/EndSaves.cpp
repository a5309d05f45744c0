#include "platform/EndSaves.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include <exception>

#include "platform/MessageBox.h"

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

void logFailure(const QString& why) {
  logMessage(QStringLiteral("Beim Speichern am Programmende ist ein Fehler aufgetreten: ") + why +
             QStringLiteral(" Die Daten, die dieser Schritt speichern sollte, sind womöglich nicht gesichert."));
}

}  // namespace

void addEndSave(const QObject* owner, std::function<void()> save) {
  if (!save) return;
  saves().append(EndSave{QPointer<const QObject>(owner), owner != nullptr, std::move(save)});
}

bool endSavesRunning() { return g_running; }

void runEndSaves() {
  if (g_running) return;
  g_running = true;
  // Saves of owners that are gone leave the list; a save may add others, which run too.
  QVector<EndSave>& list = saves();
  list.removeIf([](const EndSave& s) { return s.owned && !s.owner; });
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (list[i].owned && !list[i].owner) continue;
    const std::function<void()> save = list[i].save;
    // The program is ending: no one can be asked any more, so the failure goes to the log,
    // and the next save keeps its turn.
    try {
      save();
    } catch (const std::exception& e) {
      logFailure(QString::fromUtf8(e.what()));
    } catch (...) {
      logFailure(QStringLiteral("unbekannter Fehler."));
    }
  }
  g_running = false;
}

}  // namespace platform
