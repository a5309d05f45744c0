#include "notes/ui/frmNotePicture.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>

#include "engine/outside/ProgramActions.h"
#include "figure/frmFigure.h"
#include "notes/NotesOpeners.h"
#include "notes/ui/frmNote.h"
#include "shell/modOrbelin.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/modMain.h"

namespace notes_ui {

namespace {
constexpr int kWidth = 420;
constexpr int kHeight = 360;
constexpr int kLine4 = 40;
constexpr int kLine1 = 318;
constexpr int kWider = 70;

ctlButton* button(QWidget* parent, const char* name, const QString& caption, const QString& icon, const QRect& r) {
  auto* b = new ctlButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setCaption(caption);
  if (!icon.isEmpty() && shell::SmallIcons) b->setIcon(shell::SmallIcons->GetIcon(icon));
  b->setGeometry(r);
  return b;
}
}  // namespace

frmNotePicture::frmNotePicture(QWidget* parent) : NotesDialog("frmNotePicture", parent) {
  resize(kWidth, kHeight);
  lblTitle = new QLabel(QStringLiteral("Bild betrachten"), this);
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  lblTitle->setTextFormat(Qt::PlainText);
  QFont bold = font();
  bold.setBold(true);
  lblTitle->setFont(bold);
  lblTitle->setGeometry(12, 12, kWidth - 24, 18);
  picView = new CYPicView(this);
  picView->setObjectName(QStringLiteral("picView"));
  picView->setGeometry(0, kLine4 + 1, kWidth, kLine1 - (kLine4 + 1));
  const int y = kLine1 + 10;
  btnZoomWind = button(this, "btnZoomWind", QString(), QStringLiteral("|25"), QRect(12, y, 23, 23));
  btnZoomWind->setToolTip(QStringLiteral(" Ganzes Bild "));
  btnZoomFull = button(this, "btnZoomFull", QString(), QStringLiteral("|26"), QRect(38, y, 23, 23));
  btnZoomFull->setToolTip(QStringLiteral(" Originalauflösung "));
  btnOpen = button(this, "btnOpen", QStringLiteral("Datei öffnen"), QString(), QRect(70, y, 100, 23));
  btnProperties = button(this, "btnProperties", QStringLiteral("Eigenschaften"), QStringLiteral("|3"),
                         QRect(176, y, 110, 23));
  btnClose = button(this, "btnClose", QStringLiteral("Schließen"), QString(), QRect(kWidth - 12 - 110, y, 110, 23));
  btnClose->setCancel(true);
  connect(btnZoomWind, &ctlButton::Click, this, [this] {
    picView->AdjSize = true;
    picView->DestResize();
  });
  connect(btnZoomFull, &ctlButton::Click, this, [this] {
    picView->AdjSize = false;
    picView->ZoomFactor = 1.0;
    picView->DestResize();
  });
  connect(btnOpen, &ctlButton::Click, this, [this] {
    if (picView->AFile.isEmpty() || !engine::OpenDocument(picView->AFile, QString(), false, false))
      Warn(QStringLiteral("die Datei konnte nicht geladen werden."));
  });
  connect(btnProperties, &ctlButton::Click, this, &frmNotePicture::btnProperties_Click);
  connect(btnClose, &ctlButton::Click, this, &frmNotePicture::btnClose_Click);
}

void frmNotePicture::SetOpenIcon(const QString& File) {
  if (shell::SmallIcons) btnOpen->setIcon(shell::SmallIcons->GetIcon(u'.' + shell::GetFileExtension(File)));
}

void frmNotePicture::LoadPicture(const QString& File) {
  picView->AdjSize = true;
  const QFileInfo info(File);
  if (info.exists() && !info.isFile()) {
    // Only regular files are read: a FIFO or a device would block the program for good.
    // The view shows its no-picture image, and the user hears why once the viewer is open.
    picView->SetPicture(QImage());
    const QString text = QStringLiteral("die Datei \"%1\" ist keine gewöhnliche Bilddatei und kann nicht angezeigt werden.")
                             .arg(QDir::toNativeSeparators(File));
    QTimer::singleShot(0, this, [text] { Warn(text); });
    return;
  }
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  picView->SetFile(File);
  QGuiApplication::restoreOverrideCursor();
}

void frmNotePicture::Init(const notes::CNotePtr& Note) {
  note_ = Note;
  if (!Note || Note->NoteType == 0) return;
  const QString file = Note->FilePath();
  LoadPicture(file);
  SetOpenIcon(file);
}

void frmNotePicture::InitFromFile(const QString& File, bool ShowGoOnButton) {
  LoadPicture(File);
  btnProperties->hide();
  SetOpenIcon(File);
  if (ShowGoOnButton) {
    btnClose->setGeometry(btnClose->x() - kWider, btnClose->y(), btnClose->width() + kWider, btnClose->height());
    for (ctlButton* b : {btnZoomFull, btnZoomWind, btnOpen}) b->move(b->x() - kWider, b->y());
    btnClose->setCaption(QStringLiteral("Weiter zum Termin >"));
  }
}

void frmNotePicture::Open(const QString& Code, bool DontClosePrevious) {
  figure::frmFigure* f = Figure();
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
  if (LoadedFromNote) {
    CloseOwnState(true, true);
    return;
  }
  const notes::CNotePtr note = note_;
  CloseOwnState(true, false);
  notes::EditNote(note, true, false);
}

void frmNotePicture::btnClose_Click() {
  figure::frmFigure* f = Figure();
  if (LoadedFromNote) {
    const QPointer<frmNote> editor = LoadedFromNote;
    const int index = StateIndex;
    CloseOwnState(true, false);
    if (!editor) return;
    if (!editor->Changed) {
      if (f) f->CloseStateByIndex(index - 1, true, true);
    } else {
      editor->AskForSave();
    }
    return;
  }
  if (ShowAppointmentAfter) {
    QPointer<QWidget> editor = ShowAppointmentAfter;
    CloseOwnState(true, false);
    if (f && editor) {
      figure::NewStateArgs args = figure::WindowArgs(editor, true);
      args.DontClosePrevious = true;
      args.AlsoIfAlreadyExists = true;
      f->NewState(QStringLiteral("Appointment"), f->Animations().MessageAnimation, args);
    }
    return;
  }
  CloseOwnState(true, true);
}

}  // namespace notes_ui
