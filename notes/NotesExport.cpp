/*
 * Exports a category into a new folder below Target. ExportCategory goes through the notes once,
 * copying files as it goes and collecting the note texts and link sources in memory, and writes
 * both text files at the end. A file that cannot be copied is listed in Skipped and the export
 * goes on; a folder or text file that cannot be written ends it with Error.
 */
#include "notes/NotesExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/AtomicFile.h"
#include "shell/modOrbelin.h"

namespace notes {

QString ExportFileName(const QString& File) {
  const QString name = shell::GetFileNameOfPath(File);
  // Only names with a leading underscore are replaced: "_Bitmap.bmp" becomes "Bild.bmp" and
  // "_Metafile.wmf" becomes "Datei.wmf".
  if (!name.startsWith(u'_')) return name;
  const QString ext = shell::GetFileExtension(name).toLower();
  if (ext == u"bmp") return QStringLiteral("Bild.bmp");
  if (ext == u"emf") return QStringLiteral("Grafik.emf");
  if (ext == u"htm" || ext == u"html") return QStringLiteral("Webtext.htm");
  return QStringLiteral("Datei.") + ext;
}

ExportResult ExportCategory(const CNotesCategory& Category, const QString& Target) {
  ExportResult r;
  const QString crlf = QStringLiteral("\r\n");
  const QString target = Target.endsWith(u'/') ? Target : Target + u'/';
  // A slash in the caption would otherwise name a subfolder. A caption such as "//" ends up empty
  // and becomes "Ablage".
  QString folderName = shell::RemoveInvalidFileChars(Category.Caption).remove(u'/');
  if (folderName.trimmed().isEmpty()) folderName = QStringLiteral("Ablage");
  folderName = shell::GetUniqueFileName(target, folderName, false);
  r.Folder = target + folderName;
  // mkdir creates one level only, so Target must exist, and it fails for a folder that is already
  // there.
  if (!QDir().mkdir(r.Folder)) {
    r.Error = QStringLiteral("der Ordner \"%1\" konnte nicht erstellt werden.").arg(r.Folder);
    return r;
  }
  const QString dir = r.Folder + u'/';
  // The underline is as long as its heading, 17 characters here and 18 below; change them
  // together.
  QString notesText = QStringLiteral("NOTIZEN UND LINKS") + crlf + QString(17, QChar(0xAF)) + crlf + crlf;
  QString sources = QStringLiteral("QUELLENVERZEICHNIS") + crlf + QString(18, QChar(0xAF)) + crlf;
  bool anySource = false;
  const auto block = [&](const QString& first, const QString& text) {
    if (!first.isEmpty()) notesText += first + crlf;
    notesText += QStringLiteral("Notiz:") + crlf + text + crlf + crlf + QStringLiteral("*****") + crlf + crlf;
  };
  for (const CNotePtr& n : Category.Notes) {
    if (n->NoteType == 0) {
      block(n->Link.isEmpty() ? QString() : QStringLiteral("Website: ") + n->Link, n->Text);
      continue;
    }
    // The name is chosen after the previous copy is in place, so a second "Bild.bmp" sees the
    // first and gets another name.
    const QString name = shell::GetUniqueFileName(dir, ExportFileName(n->File), true);
    const QString source = n->FilePath();
    // Only regular files are copied.
    if (source.isEmpty() || !QFileInfo(source).isFile() || !QFile::copy(source, dir + name))
      r.Skipped << (source.isEmpty() ? n->File : source);
    // A skipped file still gets its source and text entries under the chosen name.
    if (!n->Link.isEmpty()) {
      sources += shell::PadLeft(name + QStringLiteral(": "), 25) + n->Link + crlf;
      anySource = true;
    }
    if (!n->Text.isEmpty()) block(QStringLiteral("Zu Datei: ") + name, n->Text);
  }
  QString error;
  // Notizen.txt is written even without notes, Quellen.txt only when a file note has a link. On
  // failure the folder and the files copied so far remain.
  if (!platform::writeFileAtomic(dir + QStringLiteral("Notizen.txt"), notesText.toUtf8(), &error) ||
      (anySource && !platform::writeFileAtomic(dir + QStringLiteral("Quellen.txt"), sources.toUtf8(), &error))) {
    r.Error = QStringLiteral("die Textdateien des Exports konnten nicht geschrieben werden.");
    return r;
  }
  r.Ok = true;
  return r;
}

}  // namespace notes
