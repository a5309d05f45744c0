#pragma once
// The openers of the notes windows, reached by the command engine's notes words, the
// figure, the follow-up windows and the notes windows themselves.
#include <QString>
#include <functional>

#include "notes/CNote.h"

namespace notes {

// The follow-up window for a typed note with this text and link (nothing is stored yet);
// OnCreated runs once the note was filed (not after an undo).
bool ShowNewNoteInput(const QString& Text, const QString& Link, const std::function<void()>& OnCreated = {});
// A new empty note ("Neue Notiz" in "_Default") or link ("Neuer Link", "http://" in
// "_Links") appended to its category and opened in the editor as new.
bool NewNoteOrLink(bool DontClosePrevious, bool IsLink);
// The notes browser on a category (Name or Caption; "" = the one last shown).
bool ShowNotes(const QString& CategoryID, const CNotePtr& SelNote = nullptr);
bool EditNote(const CNotePtr& Note, bool DontClosePrevious, bool IsNew);
bool ShowNotePicture(const CNotePtr& Note, bool DontClosePrevious);

}  // namespace notes
