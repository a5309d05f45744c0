// frmNotes: notes dragged out of the grid (as text, picture or file) and moved or copied
// inside it. Notes of the shown category travel as a private MIME type that only this
// window's own drags carry; files for other programs are written into the private cache
// folder for drag-out files when a target asks for them.
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <QtEndian>

#include "notes/DragOut.h"
#include "notes/ui/frmNotes.h"

namespace notes_ui {

namespace {
const QString kItemMime = QString::fromLatin1(kNoteItemMime);
const QString kUriList = QStringLiteral("text/uri-list");
// The format in which Qt keeps picture data; a target gets it converted (PNG, BMP ...).
const QString kQtImage = QStringLiteral("application/x-qt-image");
// The identity of a category inside this process (never compared across processes: the
// MIME type is accepted only while this process drags).
quint32 identityOf(const notes::CNotesCategory* c) { return quint32(quintptr(c) ^ (quintptr(c) >> 32)); }
bool g_dragging = false;
}  // namespace

int frmNotes::GetDraggedNoteIndex(const QMimeData* Data) const {
  if (!Data || !aCategory_ || !g_dragging || !Data->hasFormat(kItemMime)) return 0;
  const QByteArray bytes = Data->data(kItemMime);
  if (bytes.size() < 8) return 0;
  if (qFromLittleEndian<quint32>(bytes.constData()) != identityOf(aCategory_.get())) return 0;
  const qint32 index = qFromLittleEndian<qint32>(bytes.constData() + 4);
  return index >= 1 && index <= aCategory_->Notes.size() ? index : 0;
}

void frmNotes::StartDrag(int Index, QMimeData* Data, int& AllowedEffects) {
  const notes::CNotePtr note = NoteAt(Index);
  if (!note || !Data) return;
  // Files of the last drag go now; those of this one at the next drag or at exit.
  static const bool cleanAtExit = [] {
    qAddPostRoutine(notes::ClearDragOutFolder);
    return true;
  }();
  Q_UNUSED(cleanAtExit);
  notes::ClearDragOutFolder();
  dragFile_.clear();
  dragNote_ = note;
  QByteArray descriptor(8, '\0');
  qToLittleEndian(identityOf(aCategory_.get()), descriptor.data());
  qToLittleEndian(qint32(Index), descriptor.data() + 4);
  Data->setData(kItemMime, descriptor);
  AllowedEffects = int(Qt::CopyAction | Qt::MoveAction);
  g_dragging = true;
  // Only the text goes along at once. The file for a file manager and the picture are
  // offered without data and made only when a target asks for them (SetDragData), so a
  // move inside the grid never copies or reads a stored file. A note whose file is no
  // regular file offers neither.
  if (note->File.isEmpty()) Data->setText(note->Text);
  const QString path = note->FilePath();
  const bool regular = !path.isEmpty() && QFileInfo(path).isFile();
  if (note->File.isEmpty() || regular) Data->setData(kUriList, QByteArray());
  if (note->IsPicture() && regular) Data->setData(kQtImage, QByteArray());
}

void frmNotes::SetDragData(int, QMimeData* Data, const QString& Format) {
  const notes::CNotePtr note = dragNote_;
  if (!note || !Data) return;
  if (Format == kUriList) {
    if (dragFile_.isEmpty()) dragFile_ = notes::WriteDragOutFile(*note);
    if (!dragFile_.isEmpty())
      Data->setUrls({QUrl::fromLocalFile(dragFile_)});
    else if (!note->Link.isEmpty() && note->File.isEmpty())
      Data->setUrls({QUrl(note->Link)});
  } else if (Format == kQtImage && note->IsPicture()) {
    // Only a regular file is read (a FIFO would block).
    const QString path = note->FilePath();
    if (path.isEmpty() || !QFileInfo(path).isFile()) return;
    const QImage picture(path);
    if (!picture.isNull()) Data->setImageData(picture);
  }
}

void frmNotes::CompleteDrag() {
  g_dragging = false;
  dragNote_ = nullptr;
  DropMode = 0;
  QGuiApplication::restoreOverrideCursor();
  // The file stays until the next drag or the end of the program: the target may copy it
  // only after the drop.
}

void frmNotes::DragOver(const QMimeData* Data, int& Effect, int Shift, double X, double Y, int State) {
  const int oldItem = List->DragOverItem();
  const bool oldBefore = List->DragOverBefore();
  List->CheckDragScroll(int(X), int(Y), State);
  if (State != 1) {
    if (GetDraggedNoteIndex(Data) > 0) {
      DropMode = (Shift & 2) ? 1 : 2;
      bool firstHalf = false;
      List->setDragOverItem(List->ItemFromPos(int(X), int(Y), true, firstHalf));
      List->setDragOverBefore(firstHalf);
      Effect = DropMode == 1 ? int(Qt::CopyAction) : int(Qt::MoveAction);
    } else {
      List->setDragOverItem(0);
      Effect = 0;
      DropMode = 0;
    }
  } else {
    List->setDragOverItem(0);
    DropMode = 0;
  }
  if (oldItem != List->DragOverItem() || oldBefore != List->DragOverBefore()) List->DrawList();
}

bool frmNotes::MoveOrCopyNote(int Source, int Target, bool FirstHalf, bool Copy) {
  if (!aCategory_ || Source < 1 || Source > aCategory_->Notes.size()) return false;
  aCategory_->Changed = true;
  if (!Copy && (Target == Source || (Target == Source - 1 && !FirstHalf) || (Target == Source + 1 && FirstHalf)))
    Target = 0;
  if (Target < 1) return false;
  const int pos = FirstHalf ? Target : Target + 1;
  const notes::CNotePtr source = aCategory_->Notes[Source - 1];
  const notes::CNotePtr insert = Copy ? source->Clone() : source;
  if (!insert) return false;
  if (pos > aCategory_->Notes.size())
    aCategory_->Notes.append(insert);
  else
    aCategory_->Notes.insert(pos - 1, insert);
  if (!Copy) aCategory_->Notes.removeAt(pos <= Source ? Source : Source - 1);
  return true;
}

void frmNotes::DragDrop(const QMimeData* Data, int& Effect, int Shift, double X, double Y) {
  List->StopDragScroll();
  const int source = GetDraggedNoteIndex(Data);
  if (source < 1) {
    Effect = 0;
    if (List->DragOverItem() != 0) {
      List->setDragOverItem(0);
      List->DrawList();
    }
    return;
  }
  const bool copy = Shift & 2;
  bool firstHalf = false;
  const int target = List->ItemFromPos(int(X), int(Y), true, firstHalf);
  MoveOrCopyNote(source, target, firstHalf, copy);
  List->setDragOverItem(0);
  DoRefresh();
  Effect = copy ? int(Qt::CopyAction) : int(Qt::MoveAction);
  DropMode = 0;
}

}  // namespace notes_ui
