/*
 * Forwards requests for notes windows to whatever notesWindows() currently returns and passes its
 * answer back. Some openers first prepare a note or settle on a category.
 */
#include "notes/NotesOpeners.h"

#include "notes/NotesStore.h"
#include "notes/NotesWindows.h"
#include "shell/modRegTools.h"

namespace notes {

bool ShowNewNoteInput(const QString& Text, const QString& Link, const std::function<void()>& OnCreated) {
  auto note = std::make_shared<CNote>();
  note->Text = Text;
  note->Link = Link;
  return notesWindows().ShowNewNoteInput(note, OnCreated);
}

bool NewNoteOrLink(bool DontClosePrevious, bool IsLink) {
  const CNotesCategoryPtr category = GetNoteCategory(IsLink ? QStringLiteral("_Links") : QStringLiteral("_Default"));
  if (!category) return false;
  auto note = std::make_shared<CNote>();
  note->Text = IsLink ? QStringLiteral("Neuer Link") : QStringLiteral("Neue Notiz");
  if (IsLink) note->Link = QStringLiteral("http://");
  // The note joins its category before the editor opens, and nothing is written here: Changed
  // marks the category as unsaved.
  category->Changed = true;
  category->Notes.append(note);
  return notesWindows().EditNote(note, DontClosePrevious, true);
}

bool ShowNotes(const QString& CategoryID, const CNotePtr& SelNote) {
  QString id = CategoryID;
  // The registry value LastUsed fills in for an empty id, and "_Default" for a missing value.
  if (id.isEmpty()) id = shell::GetRegString(NotesKey(), QStringLiteral("LastUsed"), QStringLiteral("_Default"));
  return notesWindows().ShowNotes(id, SelNote);
}

bool EditNote(const CNotePtr& Note, bool DontClosePrevious, bool IsNew) {
  return notesWindows().EditNote(Note, DontClosePrevious, IsNew);
}

bool ShowNotePicture(const CNotePtr& Note, bool DontClosePrevious) {
  return notesWindows().ShowNotePicture(Note, DontClosePrevious);
}

}  // namespace notes
