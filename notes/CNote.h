#pragma once
// One note of the notes store: a text, a web link, a file or picture stored in the notes
// folder, or a link to a file or picture elsewhere on disk.
//
// NoteType: -2 link to a file (File = full path), -1 link to a picture (File = full path),
// 0 text note (a web link when Link is not empty), 1 picture stored in the notes folder,
// 2 file stored in the notes folder (File = bare name there). Only picture notes
// (|NoteType| = 1) get previews: PreviewID names "<PreviewID>.prv" in the notes folder,
// "" = not made yet, "|" = cannot be made.
#include <QString>
#include <memory>

namespace notes {

class CNote;
using CNotePtr = std::shared_ptr<CNote>;

class CNote {
 public:
  QString Text;
  QString Link;
  QString File;
  QString PreviewID;
  qint32 NoteType = 0;
  bool Changed = false;
  qint64 hIcon = 0;

  CNote() = default;
  ~CNote();
  CNote(const CNote&) = delete;
  CNote& operator=(const CNote&) = delete;

  bool IsPicture() const { return NoteType == 1 || NoteType == -1; }
  // The path of the note's file: in the notes folder for stored notes, File itself for
  // links; "" for text notes and for a stored note without a usable name.
  QString FilePath() const;
  // The preview file's path, "" while there is none.
  QString PreviewPath() const;

  // Deletes the note's own files in the notes folder (its preview and, for a stored note,
  // the stored file). Linked files are never touched.
  void RemoveAllFiles();
  // An independent copy (Changed set) with its own copy of a stored file and no preview;
  // null when the stored file could not be copied.
  CNotePtr Clone() const;
  // Fills hIcon with the small desktop icon of the note's file type (or file).
  void LoadIcon();
};

// A bare name inside the notes folder: not empty, no "/", not "." or "..", no NUL.
bool IsSafeFileName(const QString& name);
// The names of the store's own files in the notes folder: category files ("….knc"),
// previews ("….prv"), the copies kept of damaged category files ("….knc.beschädigt",
// "….knc.beschädigt (1)", …) and the temporary files of their writes (one of these names
// and "." and six letters or digits), letter case ignored. A stored note's file never has
// such a name.
bool IsStoreFileName(const QString& name);
// A stored note's File must be a bare name inside the notes folder that is none of the
// store's own files.
bool IsSafeNoteFileName(const QString& name);
// The name under which a file of that name is stored: the name itself, or for a name of
// the store's own files the name with ".datei" added.
QString StoredNoteFileName(const QString& name);
// A preview ID is hexadecimal digits only (or "|": no preview possible).
bool IsSafePreviewID(const QString& id);

}  // namespace notes
