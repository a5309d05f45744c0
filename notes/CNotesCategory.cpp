#include "notes/CNotesCategory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "notes/NotesStore.h"
#include "platform/AtomicFile.h"
#include "platform/EndSaves.h"
#include "platform/MessageBox.h"
#include "shell/modRegTools.h"

namespace notes {

namespace {

// The figure's message bubble; while the program ends (no one is asked any more), the log.
void tell(const QString& text) {
  if (platform::endSavesRunning())
    platform::logMessage(text);
  else
    engine::engineHost().ShowMessage({.Text = text,
                                      .Title = QStringLiteral("|"),
                                      .Icon = platform::IconWarning,
                                      .Buttons = platform::MbOk,
                                      .Critical = true,
                                      .DontClosePreviousBubble = true});
}

void tellUser(const QString& fileName, const QString& what) {
  tell(engine::GetApology() + QStringLiteral("die Notizendatei \"") + QDir::toNativeSeparators(fileName) + u'"' +
       what);
}

}  // namespace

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
    bool tooLarge = false;
    if (!platform::readFile(FileName, bytes, kMaxNotesFileSize, &tooLarge))
      return refuse(tooLarge ? QStringLiteral(" ist zu groß (über 256 MB) und wird nicht geladen.")
                             : QStringLiteral(" konnte nicht geladen werden."));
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
    tell(head + (copy.isEmpty() ? QStringLiteral("Eine Kopie der ursprünglichen Datei konnte ich nicht anlegen; "
                                                 "bis das gelingt, speichere ich diese Ablage nicht.")
                                : QStringLiteral("Die ursprüngliche Datei habe ich als \"%1\" aufbewahrt.")
                                      .arg(QDir::toNativeSeparators(copy))));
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
  // A damaged file is written over only once its original is kept beside it. A write that
  // fails or throws leaves the old file; the category stays changed for the next save.
  bool written = false;
  try {
    const bool kept = damagedOriginal_.isEmpty() || !KeepDamagedOriginal().isEmpty();
    written = kept && platform::writeFileAtomic(FileName, EncodeNotes(Notes));
  } catch (const std::exception&) {
    written = false;
  }
  if (!written) {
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
