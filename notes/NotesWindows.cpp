#include "notes/NotesWindows.h"

#include "engine/EngineHost.h"

namespace notes {

NotesWindows::~NotesWindows() = default;

bool NotesWindows::ShowAppointmentPicture(QWidget*, const QString&, const QString&, bool, bool) {
  engine::engineHost().ShowMessage(QStringLiteral("Die Bildanzeige ist noch nicht verfügbar."), QStringLiteral("|"),
                                   32515, 0, false, true);
  return false;
}

namespace {
NotesWindows*& installed() {
  static NotesWindows* windows = nullptr;
  return windows;
}
}  // namespace

NotesWindows& notesWindows() {
  static NotesWindows quiet;
  return installed() ? *installed() : quiet;
}

void setNotesWindows(NotesWindows* windows) { installed() = windows; }

}  // namespace notes
