#include "notes/CNotesCategory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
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

// A text of a UTF-8 file; one that is not valid UTF-8 was written in Windows-1252.
QString utf8OrWin1252(QByteArrayView bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QString text = decoder(bytes);
  if (decoder.hasError()) text = platform::fromWin1252(bytes.data(), bytes.size());
  return text;
}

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

NoteList DecodeNotes(const QByteArray& Bytes, bool* Damaged) {
  NoteList notes;
  bool damaged = false;
  qsizetype pos = 0;
  const auto readLong = [&](qint32& v) {
    if (Bytes.size() - pos < 4) return false;
    v = qFromLittleEndian<qint32>(Bytes.constData() + pos);
    pos += 4;
    return true;
  };
  qint32 version = 0;
  if (!readLong(version) || version == 0) {
    // Bytes after a version of 0 (or a piece of a version) are damage.
    if (Damaged) *Damaged = Bytes.size() != 0 && Bytes.size() != 4;
    return notes;
  }
  const bool utf8 = version == kNotesVersionUtf8;
  for (;;) {
    qint32 type = 0;
    if (!readLong(type)) {
      // The end of the file in the place of the end marker ends the list; a piece of a
      // number there is damage.
      damaged = pos < Bytes.size();
      break;
    }
    if (type == kNotesEndMarker) break;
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
        const QByteArrayView text(Bytes.constData() + pos, len);
        *s = utf8 ? utf8OrWin1252(text) : platform::fromWin1252(text.data(), len);
        pos += len;
      }
    }
    if (!complete) {
      damaged = true;
      break;
    }
    // Names from the file never lead out of the notes folder nor name the store's own files.
    if (note->NoteType > 0 && !note->File.isEmpty() && !IsSafeNoteFileName(note->File)) note->File.clear();
    if (!note->PreviewID.isEmpty() && !IsSafePreviewID(note->PreviewID)) note->PreviewID.clear();
    notes.append(note);
  }
  if (Damaged) *Damaged = damaged;
  return notes;
}

bool CNotesCategory::Load() {
  if (Loaded) return true;
  FileName = NotesPath() + Name + QStringLiteral(".knc");
  damagedOriginal_.clear();
  // A file that cannot be loaded is told about once, until it changes: the category is
  // asked for again at every look into it.
  const auto refuse = [this](const QString& what) {
    const QFileInfo info(FileName);
    const QString state = FileName + u'|' + QString::number(info.size()) + u'|' +
                          info.lastModified().toString(Qt::ISODateWithMs) + u'|' + what;
    if (state != refused_) tellUser(FileName, what);
    refused_ = state;
    return false;
  };
  if (!IsSafeFileName(Name + QStringLiteral(".knc")) || Name.isEmpty())
    return refuse(QStringLiteral(" konnte nicht geladen werden."));
  QByteArray bytes;
  if (!QFileInfo::exists(FileName)) {
    // A new category: an empty file marks it on disk.
    if (!platform::writeFileAtomic(FileName, QByteArray())) return refuse(QStringLiteral(" konnte nicht geladen werden."));
  } else {
    // Only a regular file is read (a FIFO or a device would block), and never one too large
    // to hold; nothing half-read is kept.
    QFile file(FileName);
    if (!QFileInfo(FileName).isFile() || !file.open(QIODevice::ReadOnly))
      return refuse(QStringLiteral(" konnte nicht geladen werden."));
    const qint64 size = file.size();
    if (size > kMaxNotesFileSize) return refuse(QStringLiteral(" ist zu groß (über 256 MB) und wird nicht geladen."));
    bytes.resize(qsizetype(size));
    if (size > 0 && file.read(bytes.data(), size) != size) return refuse(QStringLiteral(" konnte nicht geladen werden."));
  }
  refused_.clear();
  bool damaged = false;
  Notes = DecodeNotes(bytes, &damaged);
  Changed = false;
  Loaded = true;
  FileTime = QFileInfo(FileName).lastModified();
  if (damaged) {
    damagedOriginal_ = bytes;
    const QString copy = KeepDamagedOriginal();
    const QString head = QStringLiteral("Die Ablage \"%1\" ist beschädigt; ich zeige die Notizen, die sich lesen ließen. ")
                             .arg(Caption.isEmpty() ? Name : Caption);
    engine::engineHost().ShowMessage(
        head + (copy.isEmpty() ? QStringLiteral("Eine Kopie der ursprünglichen Datei konnte ich nicht anlegen; "
                                                "bis das gelingt, speichere ich diese Ablage nicht.")
                               : QStringLiteral("Die ursprüngliche Datei habe ich als \"%1\" aufbewahrt.")
                                     .arg(QDir::toNativeSeparators(copy))),
        QStringLiteral("|"), 32515, 0, true, true);
  }
  return true;
}

QString CNotesCategory::KeepDamagedOriginal() {
  const QString folder = QFileInfo(FileName).absolutePath() + u'/';
  const QString base = QFileInfo(FileName).fileName() + QStringLiteral(".beschädigt");
  for (int k = 0; k < 1000; ++k) {
    const QString path = folder + (k == 0 ? base : base + QStringLiteral(" (%1)").arg(k));
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink()) {
      // A copy of the very same bytes is kept already (another instance found the damage).
      QByteArray kept;
      if (info.isFile() && info.size() == damagedOriginal_.size() && platform::readFile(path, kept) &&
          kept == damagedOriginal_) {
        damagedOriginal_.clear();
        return path;
      }
      continue;
    }
    if (!platform::writeFileAtomic(path, damagedOriginal_)) return QString();
    damagedOriginal_.clear();
    return path;
  }
  return QString();
}

bool CNotesCategory::Save() {
  if (!Loaded) return true;
  if (FileName.isEmpty()) FileName = NotesPath() + Name + QStringLiteral(".knc");
  const QByteArray bytes = EncodeNotes(Notes);
  // A damaged file is written over only once its original is kept beside it.
  const bool kept = damagedOriginal_.isEmpty() || !KeepDamagedOriginal().isEmpty();
  if (!kept || !platform::writeFileAtomic(FileName, bytes)) {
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
