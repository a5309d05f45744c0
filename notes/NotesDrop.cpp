/*
 * Decides whether dragged MIME data is taken and turns a drop into a proposal for the dialog.
 * CanAcceptDrop answers while the data hovers; on the drop, ProcessDrop has BuildDropProposal fill
 * a DropProposal and passes it to the dialog. The kinds are tried in a fixed order, and the first
 * one present decides: local files, metafiles, bitmap, HTML, web address, plain text. Metafiles,
 * bitmaps and HTML are written to the notes folder during this step, before the user has chosen an
 * action; the other kinds are only described.
 */
#include "notes/NotesDrop.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

#include "notes/NotesStore.h"
#include "notes/NotesWindows.h"
#include "platform/AtomicFile.h"
#include "shell/modOrbelin.h"

namespace notes {

namespace {

const QString kMozUrl = QStringLiteral("text/x-moz-url");
const QString kMozUrlPriv = QStringLiteral("text/x-moz-url-priv");
const QString kNetscapeUrl = QStringLiteral("_NETSCAPE_URL");
const QString kEmf = QStringLiteral("image/x-emf");
const QString kWmf = QStringLiteral("image/x-wmf");

// Text of a browser's URL format: UTF-16 when it looks like it (Firefox), else UTF-8;
// the first line is the address.
QString urlFormatText(const QByteArray& bytes) {
  QString text;
  // An address starts with an ASCII letter, whose second byte is 0 in little-endian UTF-16: "h" is
  // 68 00. UTF-16 also needs an even number of bytes.
  if (bytes.size() >= 2 && bytes.size() % 2 == 0 && bytes[1] == '\0')
    text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
  else
    text = QString::fromUtf8(bytes);
  text = shell::StripNullChar(text);
  const qsizetype nl = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
  return (nl >= 0 ? text.left(nl) : text).trimmed();
}

QStringList localFiles(const QMimeData& data) {
  QStringList files;
  for (const QUrl& url : data.urls())
    if (url.isLocalFile() && !url.toLocalFile().isEmpty()) files << url.toLocalFile();
  return files;
}

// The first address of the drop that is not a local file.
QString webAddress(const QMimeData& data) {
  // A browser format whose text comes out empty is passed over, so that a later one can still
  // supply the address.
  if (data.hasFormat(kMozUrl)) {
    if (QString u = urlFormatText(data.data(kMozUrl)); !u.isEmpty()) return u;
  }
  if (data.hasFormat(kNetscapeUrl)) {
    if (QString u = urlFormatText(data.data(kNetscapeUrl)); !u.isEmpty()) return u;
  }
  for (const QUrl& url : data.urls())
    if (!url.isLocalFile() && url.isValid() && !url.scheme().isEmpty()) return url.toString();
  return QString();
}

bool hasPicture(const QMimeData& data) { return data.hasImage() || data.hasFormat(kEmf) || data.hasFormat(kWmf); }

}  // namespace

// The value runs from the end of the key to the end of its line: in "StartFragment:00012\r\n" the
// key "StartFragment:" gives start 14, end 19 and "00012".
QString GetHtmlHeaderValue(const QString& Header, const QString& Key) {
  const qsizetype k = Header.indexOf(Key, 0, Qt::CaseInsensitive);
  if (k < 0) return QString();
  const qsizetype start = k + Key.size();
  qsizetype end = Header.indexOf(QStringLiteral("\r\n"), k + 1);
  if (end < 0) end = Header.indexOf(u'\n', k + 1);
  if (end < 0) end = Header.indexOf(u'\r', k + 1);
  // Without a line end after the key, end is still -1 and the value counts as missing.
  if (end < start) return QString();
  return Header.mid(start, end - start);
}

// Only the presence of formats is tested for text, so a drop accepted here can still give no
// proposal, for instance when its text is empty.
Qt::DropAction CanAcceptDrop(const QMimeData& Data, Qt::DropActions Offered) {
  const bool copy = Offered & Qt::CopyAction;
  if (!localFiles(Data).isEmpty() || !webAddress(Data).isEmpty())
    return copy ? Qt::CopyAction : (Offered & Qt::LinkAction ? Qt::LinkAction : Qt::IgnoreAction);
  if (Data.hasText() || Data.hasHtml() || hasPicture(Data)) return copy ? Qt::CopyAction : Qt::IgnoreAction;
  return Qt::IgnoreAction;
}

bool BuildDropProposal(const QMimeData& Data, bool CanLink, const QString& NotesFolder,
                       const std::function<bool(const QString& Path)>& SavePicture, DropProposal& Out) {
  // Clears what an earlier drop left in Out. Fields may be filled before a later step fails, so
  // Out counts only when true is returned.
  Out = DropProposal();
  // The page a browser drag came from.
  if (Data.hasFormat(kMozUrlPriv)) Out.SrcURL = urlFormatText(Data.data(kMozUrlPriv));
  const QString folder = NotesFolder.endsWith(u'/') ? NotesFolder : NotesFolder + u'/';

  if (Data.hasUrls()) {
    const QStringList files = localFiles(Data);
    // Paths win over picture or text data carried in the same drop. URLs that are all web
    // addresses fall through to the kinds below.
    if (!files.isEmpty()) {
      for (const QString& f : files)
        if (QFileInfo(f).isDir()) Out.WithFlds = true;
      Out.Files = files;
      Out.CanLink = CanLink;
      Out.Multiples = files.size() >= 2;
      return true;
    }
  }
  // Marks a file just written to the notes folder: Files gets its bare name, and DontNeedCopy
  // keeps MakeDropNotes from copying it again.
  const auto stored = [&](const QString& name) {
    Out.Files = QStringList{name};
    Out.CanLink = false;
    Out.DontNeedCopy = true;
    return true;
  };
  // The leading underscore matters beyond this function: WriteDragOutFile and ExportFileName
  // replace such names with readable ones.
  for (const auto& [format, base] : {std::pair{kEmf, QStringLiteral("_Metafile.emf")},
                                     std::pair{kWmf, QStringLiteral("_Metafile.wmf")}}) {
    if (!Data.hasFormat(format)) continue;
    const QString name = shell::GetUniqueFileName(folder, base, true);
    const QByteArray bytes = Data.data(format);
    // A metafile that is empty or cannot be written ends the drop; the other formats are not
    // tried.
    if (bytes.isEmpty() || !platform::writeFileAtomic(folder + name, bytes)) return false;
    return stored(name);
  }
  if (Data.hasImage()) {
    const QString name = shell::GetUniqueFileName(folder, QStringLiteral("_Bitmap.bmp"), true);
    if (!SavePicture || !SavePicture(folder + name)) {
      // A failed save may leave part of a file, which no note would ever point at.
      QFile::remove(folder + name);
      return false;
    }
    return stored(name);
  }
  if (Data.hasHtml()) {
    Out.NoteText = Data.hasText() ? Data.text() : QString();
    // The name is made while NoteText may still be empty. Setting the placeholder "HTML-Daten"
    // earlier would build the file name from it.
    const QString name =
        shell::GetUniqueFileName(folder, shell::MakeNoteFileTitle(Out.NoteText, QStringLiteral("htm"),
                                                                  QStringLiteral("_HTML")),
                                 true);
    if (Out.NoteText.isEmpty()) Out.NoteText = QStringLiteral("HTML-Daten");
    if (platform::writeFileAtomic(folder + name, (Data.html() + QStringLiteral("\r\n")).toUtf8())) {
      stored(name);
    } else {
      // Nothing points at a file that could not be written: the text alone is offered.
      Out.Files.clear();
      Out.DontNeedCopy = false;
    }
    return true;
  }
  if (const QString url = webAddress(Data); !url.isEmpty()) {
    // Replaces the page address set at the top. A link dragged along with HTML does not get here,
    // because the HTML branch has returned.
    Out.SrcURL = url;
    Out.CanLink = true;
    Out.IsOnlyURL = true;
    return true;
  }
  if (Data.hasText()) {
    Out.NoteText = Data.text();
    if (Out.NoteText.isEmpty()) return false;
    // Files is empty here, so there is nothing to copy.
    Out.DontNeedCopy = true;
    return true;
  }
  return false;
}

bool ProcessDrop(const QMimeData& Data, bool CanLink) {
  DropProposal proposal;
  const auto save = [&Data](const QString& path) { return notesWindows().SaveDroppedPicture(Data, path); };
  // A drop without a proposal returns true and opens no dialog.
  if (!BuildDropProposal(Data, CanLink, NotesPath(), save, proposal)) return true;
  return notesWindows().ShowDragDropDialog(proposal);
}

}  // namespace notes
