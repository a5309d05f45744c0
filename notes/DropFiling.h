#pragma once
// What the drag-and-drop dialog files: the notes made from a drop proposal for its
// actions "copy", "link", "text" and "weblink".
#include <QString>
#include <QStringList>

#include "notes/CNotesCategory.h"
#include "notes/NotesDrop.h"

namespace notes {

// "bmp", "jpg", "rle", "dib", "gif", "wmf", "emf" and the picture types this desktop
// shows ("png", "jpeg", "svg", "webp", "tif", "tiff", "ico").
bool IsPictureExtension(const QString& Extension);

// "Hinzugefügt: " and today's date.
QString AddedLine();

// The notes for an action. A file to copy that is not a regular file or that could not
// be copied gets no note; its path goes to *Failed.
NoteList MakeDropNotes(const DropProposal& Proposal, const QString& Action, QStringList* Failed = nullptr);

}  // namespace notes
