#pragma once
// Completion of the figure's input line. Each part of the typed text (from the start, and
// from after every blank) of at least two characters is looked up in the word sources;
// an entry is a candidate when it is longer than the part and begins with it (case
// ignored). One group per part, the whole text first, each group sorted by length and
// then alphabetically; a text is listed once, in its first group.
//
// Sources: "WordList.obs" (every part), "LtrWords.obs" (every part but the first), the
// first syntax of each user command of "QAccess.obc" and the names of the desktop's
// programs (first part only, programs in lower case), currency names (every part but the
// first), and for a part that starts with "/" or "~/" the entries of the typed folder
// whose names begin with the typed rest (plain prefix, hidden entries skipped).
//
// The word files and the program names are read once, at the first request; the user
// commands and the currencies at each request.
#include <QString>
#include <QStringList>
#include <functional>

#include "engine/CICWordList.h"

namespace engine {

// Reads the word files and the program names anew. A word file that cannot be read is
// reported once in the figure's message bubble; the sources read before it stay. False
// after such a failure.
bool LoadInputCompleteLists();
// Forgets the loaded sources, so the next request reads them again (tests).
void ResetInputCompleteLists();

// The candidates for the whole text of the input line; a new list, possibly empty.
void BuildCompletionList(const QString& Text, CICWordList& WordList);

// The entries of a folder whose names begin with the rest of Prefix after its last "/"
// (case ignored, no wildcards, names beginning with "." skipped), each as the folder part
// of Prefix followed by the name. "~/" at the start stands for the home folder.
QStringList FindFiles(const QString& Prefix);

// Where the program names and the currency names come from; the layers that know them
// install these at start. Without them there are no such candidates.
void setProgramNamesSource(std::function<QStringList()> source);
void setCurrencyNamesSource(std::function<QStringList()> source);

}  // namespace engine
