/*
 * Answers each window request with a notice unless an override takes it, and holds the one
 * process-wide pointer that chooses between the installed object and a static fallback.
 */
#include "engine/ui/MenuTargets.h"

#include "figure/FigureWindows.h"

namespace engine {

MenuTargets::~MenuTargets() = default;

void MenuTargets::OpenMouseSettings() { figure::TellNotAvailable(QStringLiteral("Das Fenster der Mauseinstellungen")); }
void MenuTargets::OpenCalendarSettings() {
  figure::TellNotAvailable(QStringLiteral("Das Fenster der Kalendereinstellungen"));
}
void MenuTargets::OpenNotesCategories() { figure::TellNotAvailable(QStringLiteral("Die Ablagenverwaltung")); }
void MenuTargets::OpenCurrencies() { figure::TellNotAvailable(QStringLiteral("Die Währungstabelle")); }
void MenuTargets::NewNote() { figure::TellNotAvailable(QStringLiteral("Das Erstellen von Notizen")); }
void MenuTargets::AddNoteFromClipboard() {
  figure::TellNotAvailable(QStringLiteral("Das Einfügen aus der Zwischenablage"));
}

// Destination keeps its text here: neither parameter is used.
void MenuTargets::EditRepetition(QWidget*, const QString&) {
  figure::TellNotAvailable(QStringLiteral("Der Wiederholungseditor"));
}

namespace {
MenuTargets* installed = nullptr;
}

MenuTargets& menuTargets() {
  static MenuTargets quiet;
  return installed ? *installed : quiet;
}

// Only the pointer is stored, so the caller must install nullptr before destroying the object.
void setMenuTargets(MenuTargets* targets) { installed = targets; }

}  // namespace engine
