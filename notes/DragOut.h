#pragma once
// Files for notes dragged out of the notes browser into other programs. They are written
// into a private folder of the program's cache ($XDG_CACHE_HOME/calyra/orbelin/Ablage/),
// which is emptied at the next drag and at exit.
#include <QString>

#include "notes/CNote.h"

namespace notes {

QString DragOutFolder();
// Removes every file of the drag-out folder.
void ClearDragOutFolder();
// Writes the file for a note into the drag-out folder: a text note as "<first line>.txt"
// (UTF-8, CR LF), a link as a desktop link "<first line>.desktop", a stored or linked
// file as a copy ("Ablageobjekt.<ext>" for the names the program gave). The path, or ""
// when nothing could be written.
QString WriteDragOutFile(const CNote& Note);

}  // namespace notes
