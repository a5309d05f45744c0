#pragma once
// One note category ("Ablage") and its file "<Name>.knc" in the notes folder.
//
// File layout (all numbers 32-bit little-endian signed):
//   version        10000: strings in Windows-1252, one byte per character;
//                  10001: strings in UTF-8 (written only when a text holds characters
//                  that Windows-1252 lacks, so nothing is lost)
//   per note:      type, then Text, Link, File, PreviewID, each as a length and its bytes
//                  (no bytes for a length of 0 or less)
//   end marker     268435455 (0x0FFFFFFF) in the place of the next type
// A version of 0 (an empty file) is an empty list. A text of a version-10001 file that is
// not valid UTF-8 is read as Windows-1252. Reading stops at the end marker, at the end of
// the file, and at a length that runs past the end; a record cut off there is dropped.
// A file that stops before its end marker with bytes left (a cut record, a damaged
// length) is damaged: what could be read is shown, and the original file is kept beside
// it as "<Name>.knc.beschädigt" before anything is saved over it. A file above 256 MB is
// not read at all. Files are replaced atomically, never deleted before the new one is
// written.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

#include "notes/CNote.h"

namespace notes {

inline constexpr qint32 kNotesVersion = 10000;
inline constexpr qint32 kNotesVersionUtf8 = 10001;
inline constexpr qint32 kNotesEndMarker = 0x0FFFFFFF;
// The largest category file that is read.
inline constexpr qint64 kMaxNotesFileSize = 256LL * 1024 * 1024;

using NoteList = QList<CNotePtr>;

// The file's bytes for a list of notes.
QByteArray EncodeNotes(const NoteList& Notes);
// The notes of a file's bytes (stored file names and preview IDs that would leave the
// notes folder or name the store's own files are dropped from their notes). *Damaged
// tells whether the bytes stop before the end marker with bytes left.
NoteList DecodeNotes(const QByteArray& Bytes, bool* Damaged = nullptr);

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
