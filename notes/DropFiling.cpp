/*
 * Makes the notes for the action chosen for a drop proposal. "text" and "weblink" give one note
 * without a file, while "copy" and "link" walk through Proposal.Files and make one note per path
 * that can be filed. A copied note holds a bare name in the notes folder, a linked one the full
 * path. The notes are handed back to the caller and are not put into a category here.
 */
#include "notes/DropFiling.h"

#include <QFile>
#include <QFileInfo>

#include "notes/NotesStore.h"
#include "platform/Clock.h"
#include "platform/DateTexts.h"
#include "shell/modOrbelin.h"

namespace notes {

bool IsPictureExtension(const QString& Extension) {
  static const QStringList kPictures{
      QStringLiteral("bmp"), QStringLiteral("jpg"),  QStringLiteral("rle"),  QStringLiteral("dib"),
      QStringLiteral("gif"), QStringLiteral("wmf"),  QStringLiteral("emf"),  QStringLiteral("png"),
      QStringLiteral("jpeg"), QStringLiteral("svg"), QStringLiteral("webp"), QStringLiteral("tif"),
      QStringLiteral("tiff"), QStringLiteral("ico")};
  // The extension is expected without its dot and in either case: "PNG" matches "png".
  return kPictures.contains(Extension.toLower());
}

QString AddedLine() {
  return QStringLiteral("Hinzugefügt: ") + platform::ShortDate(platform::Clock::nowOle());
}

NoteList MakeDropNotes(const DropProposal& Proposal, const QString& Action, QStringList* Failed) {
  NoteList notes;
  const QString crlf2 = QStringLiteral("\r\n\r\n");
  if (Action == u"text" || Action == u"weblink") {
    auto note = std::make_shared<CNote>();
    if (Action == u"text")
      note->Text = Proposal.NoteText;
    else
      note->Link = Proposal.SrcURL;
    notes.append(note);
    return notes;
  }
  const bool copy = Action == u"copy";
  // An unknown action gives an empty list and leaves Failed untouched.
  if (!copy && Action != u"link") return notes;
  for (const QString& path : Proposal.Files) {
    const bool picture = IsPictureExtension(shell::GetFileExtension(path));
    auto note = std::make_shared<CNote>();
    const QString title = shell::RemoveFileExtension(shell::GetFileNameOfPath(path));
    if (copy) {
      QString name = path;
      // With DontNeedCopy the path is already the bare name of a file that the drop stored, so it
      // is adopted as it is.
      if (!Proposal.DontNeedCopy) {
        // Only a regular file is copied; nothing points at a copy that failed. A file named
        // like a category or preview file is stored under another name.
        name = shell::GetUniqueFileName(NotesPath(), StoredNoteFileName(shell::GetFileNameOfPath(path)), true);
        if (!QFileInfo(path).isFile() || !QFile::copy(path, NotesPath() + name)) {
          if (Failed) *Failed << path;
          continue;
        }
      } else if (!IsSafeNoteFileName(name)) {
        continue;
      }
      note->File = name;
      note->Link = Proposal.SrcURL;
      // The sign tells where the file lies: a copied "sea.jpg" gets 1 and a linked one -1, other
      // files 2 and -2.
      note->NoteType = picture ? 1 : 2;
      // A stored file gets no title from its name. A dropped bitmap without text therefore holds
      // just the AddedLine, while a copied "sea.jpg" reads "sea", a blank line and the AddedLine.
      note->Text = !Proposal.NoteText.isEmpty() ? Proposal.NoteText : (Proposal.DontNeedCopy ? QString() : title);
      if (picture) note->Text = note->Text.isEmpty() ? AddedLine() : note->Text + crlf2 + AddedLine();
    } else {
      note->File = path;
      note->Link = Proposal.SrcURL;
      note->NoteType = picture ? -1 : -2;
      note->Text = title;
      if (picture) note->Text += crlf2 + AddedLine();
    }
    note->Changed = true;
    notes.append(note);
  }
  return notes;
}

}  // namespace notes
