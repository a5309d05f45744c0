#include "notes/CNotesCategory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "notes/NotesStore.h"
#include "platform/AtomicFile.h"
#include "platform/Win1252.h"
#include "shell/modRegTools.h"

namespace notes {

namespace {

void appendLong(QByteArray& out, qint32 v) {
  char b[4];
  qToLittleEndian(v, b);
  out.append(b, 4);
}

bool fitsWin1252(const QString& s) { return platform::fromWin1252(platform::toWin1252(s)) == s; }

void tellUser(const QString& fileName, const QString& what) {
  engine::engineHost().ShowMessage(engine::GetApology() + QStringLiteral("die Notizendatei \"") +
                                       QDir::toNativeSeparators(fileName) + u'"' + what,
                                   QStringLiteral("|"), 32515, 0, true, true);
}

}  // namespace

QByteArray EncodeNotes(const NoteList& Notes) {
  bool utf8 = false;
  for (const CNotePtr& n : Notes)
    for (const QString* s : {&n->Text, &n->Link, &n->File, &n->PreviewID})
      if (!fitsWin1252(*s)) utf8 = true;
  QByteArray out;
  appendLong(out, utf8 ? kNotesVersionUtf8 : kNotesVersion);
  for (const CNotePtr& n : Notes) {
    appendLong(out, n->NoteType);
    for (const QString* s : {&n->Text, &n->Link, &n->File, &n->PreviewID}) {
      const QByteArray b = utf8 ? s->toUtf8() : platform::toWin1252(*s);
      appendLong(out, qint32(b.size()));
      out.append(b);
    }
  }
  appendLong(out, kNotesEndMarker);
  return out;
}

NoteList DecodeNotes(const QByteArray& Bytes) {
  NoteList notes;
  qsizetype pos = 0;
  const auto readLong = [&](qint32& v) {
    if (Bytes.size() - pos < 4) return false;
    v = qFromLittleEndian<qint32>(Bytes.constData() + pos);
    pos += 4;
    return true;
  };
  qint32 version = 0;
  if (!readLong(version) || version == 0) return notes;
  const bool utf8 = version == kNotesVersionUtf8;
  for (;;) {
    qint32 type = 0;
    if (!readLong(type) || type == kNotesEndMarker) break;
    auto note = std::make_shared<CNote>();
    note->NoteType = type;
    bool complete = true;
    for (QString* s : {&note->Text, &note->Link, &note->File, &note->PreviewID}) {
      qint32 len = 0;
      // A length past the end of the file ends the list: nothing is allocated for it.
      if (!readLong(len) || (len > 0 && len > Bytes.size() - pos)) {
        complete = false;
        break;
      }
      if (len > 0) {
        const char* p = Bytes.constData() + pos;
        *s = utf8 ? QString::fromUtf8(p, len) : platform::fromWin1252(p, len);
        pos += len;
      }
    }
    if (!complete) break;
    // Names from the file never lead out of the notes folder.
    if (note->NoteType > 0 && !note->File.isEmpty() && !IsSafeNoteFileName(note->File)) note->File.clear();
    if (!note->PreviewID.isEmpty() && !IsSafePreviewID(note->PreviewID)) note->PreviewID.clear();
    notes.append(note);
  }
  return notes;
}

bool CNotesCategory::Load() {
  if (Loaded) return true;
  FileName = NotesPath() + Name + QStringLiteral(".knc");
  if (!IsSafeNoteFileName(Name + QStringLiteral(".knc")) || Name.isEmpty()) {
    tellUser(FileName, QStringLiteral(" konnte nicht geladen werden."));
    return false;
  }
  QByteArray bytes;
  if (!QFileInfo::exists(FileName)) {
    // A new category: an empty file marks it on disk.
    if (!platform::writeFileAtomic(FileName, QByteArray())) {
      tellUser(FileName, QStringLiteral(" konnte nicht geladen werden."));
      return false;
    }
  } else if (!QFileInfo(FileName).isFile() || !platform::readFile(FileName, bytes)) {
    // Nothing half-read is kept.
    tellUser(FileName, QStringLiteral(" konnte nicht geladen werden."));
    return false;
  }
  Notes = DecodeNotes(bytes);
  Changed = false;
  Loaded = true;
  FileTime = QFileInfo(FileName).lastModified();
  return true;
}

bool CNotesCategory::Save() {
  if (!Loaded) return true;
  if (FileName.isEmpty()) FileName = NotesPath() + Name + QStringLiteral(".knc");
  const QByteArray bytes = EncodeNotes(Notes);
  if (!platform::writeFileAtomic(FileName, bytes)) {
    tellUser(FileName, QStringLiteral(" konnte nicht gespeichert werden."));
    Changed = true;
    return false;
  }
  for (const CNotePtr& n : Notes) n->Changed = false;
  FileTime = QFileInfo(FileName).lastModified();
  Changed = false;
  return true;
}

bool CNotesCategory::FileChangedExternally() const {
  if (!Loaded) return false;
  const QFileInfo info(FileName);
  if (!info.exists()) return true;
  const QDateTime t = info.lastModified();
  return !t.isValid() || t > FileTime;
}

void CNotesCategory::ReLoad() {
  Loaded = false;
  Notes.clear();
  Load();
}

bool CNotesCategory::AnythingChanged() const {
  if (Changed) return true;
  for (const CNotePtr& n : Notes)
    if (n->Changed) return true;
  return false;
}

int CNotesCategory::IndexOf(const CNote* Note) const {
  for (int i = 0; i < Notes.size(); ++i)
    if (Notes[i].get() == Note) return i + 1;
  return 0;
}

bool CNotesCategory::ChangeName(const QString& NewName) {
  if (!IsSafeCategoryName(NewName)) return false;
  const QString newFile = NotesPath() + NewName + QStringLiteral(".knc");
  if (!Name.isEmpty()) {
    const QString oldFile = NotesPath() + Name + QStringLiteral(".knc");
    if (NewName != Name) {
      // Never replace an existing file; a change of letter case renames the file too (the
      // file system tells the letter case apart).
      const bool oldExists = QFileInfo::exists(oldFile);
      if (QFileInfo::exists(newFile) && !(oldExists && QFileInfo(newFile) == QFileInfo(oldFile))) return false;
      if (oldExists && !QFile::rename(oldFile, newFile)) return false;
      shell::DeleteRegEntry(NoteCategoriesKey(), Name);
    }
  } else {
    if (FindNoteCategory(NewName)) return false;
    detail::AppendToList(this);
  }
  shell::SaveRegString(NoteCategoriesKey(), NewName, Caption);
  Name = NewName;
  FileName = newFile;
  return true;
}

void CNotesCategory::Remove() {
  detail::RemoveFromList(this);
  if (!Name.isEmpty()) shell::DeleteRegEntry(NoteCategoriesKey(), Name);
  if (!FileName.isEmpty()) QFile::remove(FileName);
  for (const CNotePtr& n : Notes) n->RemoveAllFiles();
  Name.clear();
}

}  // namespace notes
