/*
 * Provides the fallback behaviour of the notes windows and the switch between it and an installed
 * implementation. Callers go through notesWindows(), which looks at the installed pointer on each
 * call, so installing or removing windows takes effect at the next call. The fallback answers with
 * messages or neutral values and opens no notes window.
 */
#include "notes/NotesWindows.h"

#include "engine/EngineHost.h"
#include "engine/NotAvailableAnswer.h"
#include "platform/MessageBox.h"

namespace notes {

NotesWindows::~NotesWindows() = default;

bool NotesWindows::ShowAppointmentPicture(QWidget*, const QString&, const QString&, bool, bool) {
  engine::engineHost().ShowMessage({.Text = QStringLiteral("Die Bildanzeige ist hier nicht verfügbar."),
                                    .Title = QStringLiteral("|"),
                                    .Icon = platform::IconWarning,
                                    .Buttons = platform::MbOk,
                                    .DontClosePreviousBubble = true});
  return false;
}

bool NotesWindows::ShowNewNoteInput(const CNotePtr&, const std::function<void()>&) {
  return engine::AnswerNotAvailable(QStringLiteral("das Anlegen von Notizen"));
}
bool NotesWindows::ShowNotes(const QString&, const CNotePtr&) {
  return engine::AnswerNotAvailable(QStringLiteral("die Notizverwaltung"));
}
bool NotesWindows::EditNote(const CNotePtr&, bool, bool) {
  return engine::AnswerNotAvailable(QStringLiteral("das Bearbeiten von Notizen"));
}
bool NotesWindows::ShowNotePicture(const CNotePtr&, bool) {
  return engine::AnswerNotAvailable(QStringLiteral("die Bildanzeige"));
}
bool NotesWindows::ShowDragDropDialog(const DropProposal&) {
  return engine::AnswerNotAvailable(QStringLiteral("das Ablegen von Daten auf der Figur"));
}
bool NotesWindows::SaveDroppedPicture(const QMimeData&, const QString&) { return false; }
void NotesWindows::RefreshIfNecessary() {}
// 0 stands for no icon, so DestroyIcon below has nothing to free.
qint64 NotesWindows::FileIcon(const QString&) { return 0; }
void NotesWindows::DestroyIcon(qint64) {}

namespace {
// Returns a reference to the pointer, so setNotesWindows can assign through it.
NotesWindows*& installed() {
  static NotesWindows* windows = nullptr;
  return windows;
}
}  // namespace

NotesWindows& notesWindows() {
  static NotesWindows quiet;
  return installed() ? *installed() : quiet;
}

// Just the pointer is kept: the owner must install nullptr or other windows before destroying the
// installed object, or notesWindows() would return a dangling reference.
void setNotesWindows(NotesWindows* windows) { installed() = windows; }

}  // namespace notes
