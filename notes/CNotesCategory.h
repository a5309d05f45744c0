#pragma once
// One note category ("Ablage") and its file "<Name>.knc" in the notes folder (layout in
// notes/NotesCategoryFile.h).
// A damaged file shows every note that could still be read, and the original file is
// kept beside it as "<Name>.knc.beschädigt" (then "… (1)", "… (2)", …) before anything is
// saved over it; the user is told. A file above 256 MB is not read at all. Files are
// replaced atomically, never deleted before the new one is written.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

#include "notes/CNote.h"
#include "notes/NotesCategoryFile.h"

namespace notes {

// The largest category file that is read.
inline constexpr qint64 kMaxNotesFileSize = 256LL * 1024 * 1024;

// Made with std::make_shared only (the category list shares it).
class CNotesCategory : public std::enable_shared_from_this<CNotesCategory> {
 public:
  QString FileName;
  QString Name;
  QString Caption;
  bool Loaded = false;
  NoteList Notes;
  bool Changed = false;

  // Gives the category a new Name (also registers a new category). False when the name is
  // not usable or its file name is taken by another file; nothing changes then.
  bool ChangeName(const QString& NewName);
  void ReLoad();
  bool Load();
  bool FileChangedExternally() const;
  // Writes the file (only a loaded category: one whose file could not be read is never
  // written over; a damaged one only once its original is kept beside it). False when
  // writing failed: the old file stays, the user is told and the category stays marked
  // changed.
  bool Save();
  bool AnythingChanged() const;
  // Deletes the category: its registry value, its file and the files of its notes.
  void Remove();
  // 1-based position of the note object, 0 when it is not in this category.
  int IndexOf(const CNote* Note) const;

 private:
  // Writes the bytes of the damaged file (damagedOriginal_) beside it, or finds a copy of
  // them there already; the copy's path, "" when none could be written.
  QString KeepDamagedOriginal();

  QDateTime FileTime;
  // The bytes of a damaged file as long as no copy of them could be written.
  QByteArray damagedOriginal_;
  // The file and its state when the user was last told it cannot be loaded.
  QString refused_;
};

using CNotesCategoryPtr = std::shared_ptr<CNotesCategory>;

}  // namespace notes
