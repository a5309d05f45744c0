/*
 * Ties a note to its files on disk and decides which names may be used there. FilePath and
 * PreviewPath give an empty string for a stored name or preview ID that fails the checks, and
 * deleting and copying go through them, so such a name leads to no file operation. For links,
 * Clone takes over the path alone.
 */
#include "notes/CNote.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "notes/NotesStore.h"
#include "notes/NotesWindows.h"
#include "shell/modOrbelin.h"

namespace notes {

CNote::~CNote() {
  if (hIcon != 0) notesWindows().DestroyIcon(hIcon);
}

bool IsSafeFileName(const QString& name) {
  if (name.isEmpty() || name == u"." || name == u"..") return false;
  return !name.contains(u'/') && !name.contains(QChar(0));
}

bool IsStoreFileName(const QString& name) {
  // Category files, previews, the kept copies of damaged category files with their
  // numbers, and the temporary files of their atomic writes (six letters or digits more).
  static const QRegularExpression own(
      QStringLiteral("\\.(knc|prv|knc\\.beschädigt( \\([0-9]+\\))?)(\\.[a-z0-9]{6})?$"));
  return own.match(name.toLower()).hasMatch();
}

bool IsSafeNoteFileName(const QString& name) { return IsSafeFileName(name) && !IsStoreFileName(name); }

// The ending takes the name out of the store's pattern: "a.knc" becomes "a.knc.datei", whose five
// letters do not match the six characters of a temporary file.
QString StoredNoteFileName(const QString& name) {
  return IsStoreFileName(name) ? name + QStringLiteral(".datei") : name;
}

bool IsSafePreviewID(const QString& id) {
  if (id.isEmpty()) return false;
  if (id == u"|") return true;
  for (QChar c : id)
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'))) return false;
  return true;
}

QString CNote::FilePath() const {
  if (NoteType < 0) return File;
  if (NoteType > 0 && IsSafeNoteFileName(File)) return NotesPath() + File;
  return QString();
}

QString CNote::PreviewPath() const {
  // "|" passes IsSafePreviewID but names no file, so it is ruled out separately.
  if (PreviewID.isEmpty() || PreviewID == u"|" || !IsSafePreviewID(PreviewID)) return QString();
  return NotesPath() + PreviewID + QStringLiteral(".prv");
}

void CNote::RemoveAllFiles() {
  if (const QString p = PreviewPath(); !p.isEmpty()) QFile::remove(p);
  if (NoteType > 0) {
    if (const QString p = FilePath(); !p.isEmpty()) QFile::remove(p);
  }
}

// The clone gets no PreviewID, since RemoveAllFiles on one note would otherwise delete the other's
// preview too. QFile::copy does not overwrite, so a name already taken gives null.
CNotePtr CNote::Clone() const {
  auto clone = std::make_shared<CNote>();
  clone->Changed = true;
  if (NoteType <= 0) {
    clone->File = File;
  } else if (!File.isEmpty()) {
    const QString source = FilePath();
    // Only a regular file is copied (a FIFO or a device would block or never end).
    if (source.isEmpty() || !QFileInfo(source).isFile()) return nullptr;
    const QString ext = shell::GetFileExtension(File).toLower();
    QString hex;
    shell::GetUniqueTempFileName(NotesPath(), ext.isEmpty() ? QStringLiteral("tmp") : ext, &hex);
    const QString name = ext.isEmpty() ? hex : hex + u'.' + ext;
    if (!QFile::copy(source, NotesPath() + name)) return nullptr;
    clone->File = name;
  }
  clone->Link = Link;
  clone->NoteType = NoteType;
  clone->Text = Text;
  return clone;
}

void CNote::LoadIcon() {
  // An icon once fetched is kept until the destructor frees it, so a later change of File does not
  // renew it.
  if (hIcon != 0) return;
  const QString ext = shell::GetFileExtension(File);
  hIcon = notesWindows().FileIcon(ext.isEmpty() ? FilePath() : u'.' + ext);
}

}  // namespace notes
