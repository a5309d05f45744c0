#pragma once
// Stand-ins for the notes functions reached by the command engine, until they are built.
#include <QString>

namespace notes {

class CNote;

bool ShowNotes(const QString& CategoryID, CNote* SelNote);
bool ShowNewNoteInput(const QString& Text, const QString& Link);
bool NewNoteOrLink(bool Owner, bool IsLink);

}  // namespace notes
