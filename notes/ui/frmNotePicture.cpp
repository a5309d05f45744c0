/*
 * Shows one picture in a zoomable view and decides, when it closes, which window comes next. The
 * caller fills it through Init with a note or through InitFromFile with a path, and Open then
 * brings it up as a state of the figure. A note editor or an appointment editor can be linked
 * beforehand. Both links are QPointers, so an editor destroyed in the meantime reads as null and
 * is left out. The close button looks at the note editor first, then at the appointment.
 */
#include "notes/ui/frmNotePicture.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>

#include "engine/outside/ProgramActions.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "notes/NotesOpeners.h"
#include "notes/ui/frmNote.h"
#include "shell/modOrbelin.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/modMain.h"

namespace notes_ui {

namespace {
// The picture's place.
constexpr int kWidth = 420;
constexpr int kHeight = 290;
constexpr int kSmallButton = 23;

// A button as wide as its caption and icon need, placed by the frame.
QRect captionRect(const QWidget* w, const QString& caption) {
  // The text width plus 36 pixels, but at least 76: a caption 30 pixels wide gives 76, one of 100
  // gives 136.
  return {0, 0, std::max(76, w->fontMetrics().horizontalAdvance(caption) + 36), 24};
}
// A small square button, placed by the frame.
const QRect kSmallSquare(0, 0, kSmallButton, kSmallButton);
}  // namespace

frmNotePicture::frmNotePicture(QWidget* parent) : NotesDialog("frmNotePicture", parent) {
  SetIcon(2);
  lblTitle = SetTitle(QStringLiteral("Bild betrachten"), "lblTitle");
  SetBodyBelowIcon(true);
  picView = new CYPicView(Body());
  picView->setObjectName(QStringLiteral("picView"));
  picView->setGeometry(0, 0, kWidth, kHeight);
  SetBodySize(QSize(kWidth, kHeight));
  btnZoomWind = IconButton(this, "btnZoomWind", QString(), QStringLiteral("|25"), kSmallSquare);
  btnZoomWind->setToolTip(QStringLiteral(" Ganzes Bild "));
  btnZoomFull = IconButton(this, "btnZoomFull", QString(), QStringLiteral("|26"), kSmallSquare);
  btnZoomFull->setToolTip(QStringLiteral(" Originalauflösung "));
  btnOpen = IconButton(this, "btnOpen", QStringLiteral("Datei öffnen"), QString(), captionRect(this, QStringLiteral("Datei öffnen")));
  btnProperties = IconButton(this, "btnProperties", QStringLiteral("Eigenschaften"), QStringLiteral("|3"),
                             captionRect(this, QStringLiteral("Eigenschaften")));
  for (ctlButton* b : {btnZoomWind, btnZoomFull, btnOpen, btnProperties}) AddButtonRowWidget(b);
  btnClose = AddButton("btnClose", QStringLiteral("Schließen"), ButtonRole::Cancel);
  btnClose->resize(captionRect(this, QStringLiteral("Schließen")).size());
  Arrange();
  connect(btnZoomWind, &ctlButton::Click, this, [this] {
    picView->setAdjSize(true);
    picView->DestResize();
  });
  connect(btnZoomFull, &ctlButton::Click, this, [this] {
    // Fitting has to be switched off as well as the factor set: LoadPicture turns it on for each
    // picture, so the viewer starts out showing the whole image.
    picView->setAdjSize(false);
    picView->setZoomFactor(1.0);
    picView->DestResize();
  });
  connect(btnOpen, &ctlButton::Click, this, [this] {
    // An empty path stops at the first test and is never passed to OpenDocument; both cases end in
    // the same message.
    if (picView->AFile().isEmpty() || !engine::OpenDocument(picView->AFile(), QString(), false, false))
      Warn(QStringLiteral("die Datei konnte nicht geladen werden."));
  });
  connect(btnProperties, &ctlButton::Click, this, &frmNotePicture::btnProperties_Click);
  connect(btnClose, &ctlButton::Click, this, &frmNotePicture::btnClose_Click);
}

void frmNotePicture::SetOpenIcon(const QString& File) {
  if (shell::SmallIcons) btnOpen->setIcon(shell::SmallIcons->GetIcon(u'.' + shell::GetFileExtension(File)));
}

void frmNotePicture::LoadPicture(const QString& File) {
  picView->setAdjSize(true);
  const QFileInfo info(File);
  // A folder is caught here too. A path that does not exist is not: it goes on to SetFile like a
  // normal picture.
  if (info.exists() && !info.isFile()) {
    // Only regular files are read: a FIFO or a device would block the program for good.
    // The view shows its no-picture image, and the user hears why once the viewer is open.
    picView->SetPicture(QImage());
    const QString text = QStringLiteral("die Datei \"%1\" ist keine gewöhnliche Bilddatei und kann nicht angezeigt werden.")
                             .arg(QDir::toNativeSeparators(File));
    // The zero timer runs once control is back in the event loop. With this as its context it is
    // dropped if the viewer is destroyed first, and the text is captured by value because the
    // local is gone by then.
    QTimer::singleShot(0, this, [text] { Warn(text); });
    return;
  }
  // Override cursors are stacked, so this call needs its restore below; the early return above
  // comes before it for that reason.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  picView->SetFile(File);
  QGuiApplication::restoreOverrideCursor();
}

void frmNotePicture::setLoadedFromNote(frmNote* Editor) { LoadedFromNote = Editor; }

void frmNotePicture::Init(const notes::CNotePtr& Note) {
  note_ = Note;
  // The note is kept even when no picture is loaded for it, so the properties button still has a
  // note to edit.
  if (!Note || Note->NoteType == 0) return;
  const QString file = Note->FilePath();
  LoadPicture(file);
  SetOpenIcon(file);
}

void frmNotePicture::InitFromFile(const QString& File, bool ShowGoOnButton) {
  LoadPicture(File);
  // There is no note behind a bare file, so its properties cannot be opened. Arrange runs last
  // because both the hidden button and the longer close caption change the row.
  btnProperties->hide();
  SetOpenIcon(File);
  if (ShowGoOnButton) {
    btnClose->setCaption(QStringLiteral("Weiter zum Termin >"));
    btnClose->resize(captionRect(this, btnClose->Caption()).size());
  }
  Arrange();
}

void frmNotePicture::SetTitleText(const QString& Title) { SetTitle(Title, "lblTitle"); }

void frmNotePicture::Open(const QString& Code, bool DontClosePrevious) {
  figure::frmFigure* f = Figure();
  // Without a figure there is no state to open, so the viewer is shown as a plain window and both
  // arguments go unused.
  if (!f) {
    show();
    return;
  }
  figure::NewStateArgs args = figure::WindowArgs(this, true);
  args.DontClosePrevious = DontClosePrevious;
  args.AlsoIfAlreadyExists = true;
  f->NewState(Code, f->Animations().MessageAnimation, args);
}

void frmNotePicture::Form_Show() {
  for (ctlButton* b : findChildren<ctlButton*>()) b->Draw();
  picView->DrawPic();
}

void frmNotePicture::btnProperties_Click() {
  // When the viewer came from the note editor, closing it is enough and no second editor is opened
  // for the same note.
  if (LoadedFromNote) {
    figure::CloseOwnState(this, true, true);
    return;
  }
  // Copied to a local first, so that nothing after CloseOwnState reads a member of this window.
  const notes::CNotePtr note = note_;
  figure::CloseOwnState(this, false, true);
  notes::EditNote(note, true, false);
}

void frmNotePicture::btnClose_Click() {
  // The figure and the linked editor are fetched before the viewer closes, because the steps after
  // CloseOwnState use only these locals.
  figure::frmFigure* f = Figure();
  if (LoadedFromNote) {
    const QPointer<frmNote> editor = LoadedFromNote;
    figure::CloseOwnState(this, false, true);
    if (!editor) return;
    // Closing the picture also ends the editing of its note: an unchanged editor closes along with
    // it, a changed one asks about saving first.
    if (!editor->Changed()) {
      if (f) figure::CloseOwnState(editor, true, true);
    } else {
      editor->AskForSave();
    }
    return;
  }
  if (ShowAppointmentAfter) {
    QPointer<QWidget> editor = ShowAppointmentAfter;
    // The second argument is false where this code goes on to another window itself, as here, and
    // true where the close is the last step.
    figure::CloseOwnState(this, false, true);
    if (f && editor) {
      figure::NewStateArgs args = figure::WindowArgs(editor, true);
      args.DontClosePrevious = true;
      args.AlsoIfAlreadyExists = true;
      f->NewState(QStringLiteral("Appointment"), f->Animations().MessageAnimation, args);
    }
    return;
  }
  figure::CloseOwnState(this, true, true);
}

}  // namespace notes_ui
