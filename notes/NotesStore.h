#pragma once
// The notes store of this process: the notes folder, the ordered list of categories (from
// the registry key NoteCategories: value name = Name, data = Caption) and the operations
// that start, fetch, save and reload categories.
#include <QList>
#include <QString>

#include "notes/CNotesCategory.h"

namespace notes {

// The notes folder, ending in "/": "Notes/" in the user's data folder
// ($XDG_DATA_HOME/calyra/orbelin/Notes/) unless InitNotesIn chose another one.
QString NotesPath();
// Registry keys of the store.
QString NoteCategoriesKey();
QString NotesKey();

// Starts the store in the user's notes folder (creating it and the four default
// categories when "_Default" is missing).
void InitNotes();
// The same with another notes folder (the test tool keeps its notes beside its calendar).
void InitNotesIn(const QString& Folder);

// The categories in list order.
const QList<CNotesCategoryPtr>& NoteCategoryList();
// The category with that Name (letter case ignored), loaded on first use; null when there
// is none or its file cannot be read.
CNotesCategoryPtr GetNoteCategory(const QString& ID);
// The category with that Name without loading it; null when there is none.
CNotesCategoryPtr FindNoteCategory(const QString& ID);
// The loaded category that holds this very note object; null when none does.
CNotesCategoryPtr CategoryOfNote(const CNote* Note);
// Writes every category with changes; False when one could not be written.
bool SaveChangedNoteCategories();
// Re-reads the loaded, unchanged categories whose file someone else changed; True when
// one was re-read.
bool ReloadChangedNoteCategories();
// Appends a text note to a category and saves it (the first start's hint notes).
bool AddTextNote(const QString& CategoryID, const QString& Text);

// A category name may become a file name: not empty, no "/", no NUL, not "." or "..".
bool IsSafeCategoryName(const QString& Name);

namespace detail {
void AppendToList(CNotesCategory* Category);
void RemoveFromList(CNotesCategory* Category);
}  // namespace detail

}  // namespace notes
