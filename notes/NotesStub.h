#pragma once
// Stand-ins for the notes functions reached by the command engine, until they are built.
#include <QString>
#include <Qt>

class QMimeData;

namespace notes {

class CNote;

bool ShowNotes(const QString& CategoryID, CNote* SelNote);
bool ShowNewNoteInput(const QString& Text, const QString& Link);
bool NewNoteOrLink(bool Owner, bool IsLink);

// Start-up of the notes store and the periodic save: nothing to do while there are no notes.
void InitNotes();
void SaveChangedNoteCategories();
// Appends a text note to a category (the first start's hints); False while notes are not built.
bool AddTextNote(const QString& CategoryID, const QString& Text);
// Data dragged over the figure: files and web addresses may be copied or linked; text,
// HTML and pictures copied only; anything else is not taken.
Qt::DropAction CanAcceptDrop(const QMimeData& Data, Qt::DropActions Offered);
// Data dropped on the figure: answers that filing it is not available yet; returns False.
bool ProcessDrop(const QMimeData& Data, bool CanLink);

}  // namespace notes
