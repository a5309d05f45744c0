/*
 * Holds the process-wide list of note categories and the folder they live in. InitNotesIn rebuilds
 * both from the registry and has to run before a lookup can find anything; it takes over names and
 * captions, while GetNoteCategory loads the notes themselves. Saving and reloading walk the same
 * list, and the functions in detail add or remove entries.
 */
#include "notes/NotesStore.h"

#include <QDir>

#include "platform/Paths.h"
#include "shell/modRegTools.h"

namespace notes {

namespace {

struct Store {
  QString path;
  QList<CNotesCategoryPtr> list;
};

Store& store() {
  static Store s;
  return s;
}

int indexOf(const CNotesCategory* c) {
  const auto& list = store().list;
  for (int i = 0; i < list.size(); ++i)
    if (list[i].get() == c) return i;
  return -1;
}

}  // namespace

QString NoteCategoriesKey() { return QStringLiteral("Software\\Calyra\\Orbelin\\NoteCategories"); }
QString NotesKey() { return QStringLiteral("Software\\Calyra\\Orbelin\\Notes"); }

QString NotesPath() {
  if (store().path.isEmpty()) store().path = platform::userDataFolder() + QStringLiteral("Notes/");
  return store().path;
}

bool IsSafeCategoryName(const QString& Name) {
  return IsSafeFileName(Name) && !Name.trimmed().isEmpty();
}

void InitNotes() { InitNotesIn(platform::userDataFolder() + QStringLiteral("Notes")); }

void InitNotesIn(const QString& Folder) {
  Store& s = store();
  // Drops the store's references; a category still held elsewhere lives on but is no longer found
  // or saved from here.
  s.list.clear();
  s.path = QDir(Folder).absolutePath() + u'/';
  QDir().mkpath(s.path);
  const QString key = NoteCategoriesKey();
  bool hasDefault = false;
  for (const auto& [name, data] : shell::GetRegValues(key))
    if (name.compare(QStringLiteral("_Default"), Qt::CaseInsensitive) == 0) hasDefault = true;
  // "_Default" alone decides: while it exists none of the four is written again, so a removed
  // "_Links" stays removed.
  if (!hasDefault) {
    shell::SaveRegString(key, QStringLiteral("_Default"), QStringLiteral("Notizen"));
    shell::SaveRegString(key, QStringLiteral("_Links"), QStringLiteral("Internet-Links"));
    shell::SaveRegString(key, QStringLiteral("_Images"), QStringLiteral("Bilder"));
    shell::SaveRegString(key, QStringLiteral("_Files"), QStringLiteral("Dateien"));
  }
  // Read again to include defaults just written. FindNoteCategory searches the list built so far,
  // so of "Work" and "work" the first one is kept.
  for (const auto& [name, data] : shell::GetRegValues(key)) {
    // A name that would lead out of the notes folder is not a category.
    if (!IsSafeCategoryName(name) || FindNoteCategory(name)) continue;
    auto c = std::make_shared<CNotesCategory>();
    c->Name = name;
    c->Caption = data;
    s.list.append(c);
  }
}

const QList<CNotesCategoryPtr>& NoteCategoryList() { return store().list; }

CNotesCategoryPtr FindNoteCategory(const QString& ID) {
  for (const CNotesCategoryPtr& c : store().list)
    if (c->Name.compare(ID, Qt::CaseInsensitive) == 0) return c;
  return nullptr;
}

CNotesCategoryPtr GetNoteCategory(const QString& ID) {
  CNotesCategoryPtr c = FindNoteCategory(ID);
  if (!c || !c->Load()) return nullptr;
  return c;
}

CNotesCategoryPtr CategoryOfNote(const CNote* Note) {
  if (!Note) return nullptr;
  for (const CNotesCategoryPtr& c : store().list)
    if (c->Loaded && c->IndexOf(Note) > 0) return c;
  return nullptr;
}

bool SaveChangedNoteCategories() {
  bool ok = true;
  // Iterates over a copy, so a change to the store's list during Save does not disturb the loop. A
  // failure does not stop the remaining categories.
  for (const CNotesCategoryPtr& c : QList<CNotesCategoryPtr>(store().list))
    if (c->AnythingChanged() && !c->Save()) ok = false;
  return ok;
}

bool ReloadChangedNoteCategories() {
  bool any = false;
  for (const CNotesCategoryPtr& c : QList<CNotesCategoryPtr>(store().list)) {
    // Unsaved changes in this process win: such a category is left alone rather than losing them
    // to the reload.
    if (c->FileChangedExternally() && !c->AnythingChanged()) {
      c->ReLoad();
      any = true;
    }
  }
  return any;
}

bool AddTextNote(const QString& CategoryID, const QString& Text) {
  const CNotesCategoryPtr c = GetNoteCategory(CategoryID);
  if (!c) return false;
  auto note = std::make_shared<CNote>();
  note->Text = Text;
  c->Notes.append(note);
  c->Changed = true;
  return c->Save();
}

namespace detail {

void AppendToList(CNotesCategory* Category) {
  // shared_from_this needs a category already owned by a shared_ptr; a repeated call adds nothing.
  if (indexOf(Category) < 0) store().list.append(Category->shared_from_this());
}

void RemoveFromList(CNotesCategory* Category) {
  const int i = indexOf(Category);
  // This may release the last reference, so the caller must hold one of its own to go on using
  // Category.
  if (i >= 0) store().list.removeAt(i);
}

}  // namespace detail

}  // namespace notes
