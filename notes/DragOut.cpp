/*
 * Turns a single note into a file in a private cache folder and returns its path. WriteDragOutFile
 * composes the bytes of a text or desktop-link file when the note has no File, and copies the
 * note's source file otherwise. It does not empty the folder itself, so earlier files stay until
 * ClearDragOutFolder is called.
 */
#include "notes/DragOut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/AtomicFile.h"
#include "shell/modOrbelin.h"

namespace notes {

QString DragOutFolder() {
  QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
  if (cache.isEmpty()) cache = QDir::homePath() + QStringLiteral("/.cache");
  return cache + QStringLiteral("/calyra/orbelin/Ablage/");
}

void ClearDragOutFolder() {
  QDir dir(DragOutFolder());
  if (!dir.exists()) return;
  // System brings in entries such as FIFOs, which Files alone leaves out; subfolders stay.
  for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) dir.remove(f);
}

QString WriteDragOutFile(const CNote& Note) {
  const QString folder = DragOutFolder();
  if (!QDir().mkpath(folder)) return QString();
  // Set on each call, so a folder that already existed with wider rights is narrowed to its owner
  // too.
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QString crlf = QStringLiteral("\r\n");
  if (Note.File.isEmpty()) {
    QString path;
    QByteArray bytes;
    if (Note.Link.isEmpty()) {
      path = shell::MakeNoteFileName(Note.Text, folder, QStringLiteral("txt"), QStringLiteral("Notiz"));
      // Existing CR LF pairs are reduced to LF first, or they would become CR CR LF: "a\r\nb" goes
      // through "a\nb" to "a\r\nb\r\n".
      bytes = (QString(Note.Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', crlf) + crlf)
                  .toUtf8();
    } else {
      path = shell::MakeNoteFileName(Note.Text, folder, QStringLiteral("desktop"),
                                     QStringLiteral("Link zu ") + shell::MakeValidFileName(Note.Link));
      QString name = QFileInfo(path).completeBaseName();
      // A line break left in the address would end the URL line and begin another entry.
      bytes = QStringLiteral("[Desktop Entry]\nType=Link\nName=%1\nURL=%2\n")
                  .arg(name.replace(u'\n', u' '), QString(Note.Link).remove(u'\n').remove(u'\r'))
                  .toUtf8();
    }
    return platform::writeFileAtomic(path, bytes) ? path : QString();
  }
  const QString source = Note.FilePath();
  // Only a regular file is copied (a FIFO would block the drag).
  if (source.isEmpty() || !QFileInfo(source).isFile()) return QString();
  const QString fileName = shell::GetFileNameOfPath(Note.File);
  QString target;
  if (Note.NoteType > 0 && fileName.startsWith(u'_')) {
    target = folder + QStringLiteral("Ablageobjekt.") + shell::GetFileExtension(fileName);
    // This name is fixed, "_Bitmap.bmp" giving "Ablageobjekt.bmp", and QFile::copy does not
    // overwrite, so the previous one has to go first.
    QFile::remove(target);
  } else {
    target = folder + shell::GetUniqueFileName(folder, fileName, true);
  }
  return QFile::copy(source, target) ? target : QString();
}

}  // namespace notes
