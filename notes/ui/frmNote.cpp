#include "notes/ui/frmNote.h"

#include <QEvent>
#include <QPainter>

#include "engine/outside/ProgramActions.h"
#include "engine/outside/WebActions.h"
#include "figure/frmFigure.h"
#include "notes/NotesOpeners.h"
#include "notes/NotesStore.h"
#include "notes/ui/frmNotePicture.h"
#include "notes/ui/frmNotes.h"
#include "shell/modOrbelin.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/frmEmpty.h"
#include "shell/ui/modMain.h"

namespace notes_ui {

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& r) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setTextFormat(Qt::PlainText);
  l->setGeometry(r);
  return l;
}

ctlButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& r) {
  auto* b = new ctlButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setCaption(caption);
  b->setGeometry(r);
  return b;
}

void refreshBrowser() {
  if (frmNotes* b = frmNotes::loadedInstance()) b->DoRefresh();
}

}  // namespace

frmNote::frmNote(QWidget* parent) : NotesDialog("frmNote", parent) {
  resize(340, 330);
  lblTitle = label(this, "lblTitle", QString(), QRect(60, 12, 230, 18));
  QFont bold = font();
  bold.setBold(true);
  lblTitle->setFont(bold);
  label(this, "Label4", QStringLiteral("Typ:"), QRect(60, 34, 60, 16));
  lblType = label(this, "lblType", QString(), QRect(130, 34, 190, 16));
  label(this, "Label2", QStringLiteral("Notiztext:"), QRect(12, 60, 100, 16));
  txtNotes = new QPlainTextEdit(this);
  txtNotes->setObjectName(QStringLiteral("txtNotes"));
  txtNotes->setGeometry(12, 78, 316, 100);
  txtNotes->installEventFilter(this);
  connect(txtNotes, &QPlainTextEdit::textChanged, this, &frmNote::MarkChanged);
  lblAddress = label(this, "lblAddress", QString(), QRect(12, 186, 100, 16));
  txtLink = new ctlOBCombo(this);
  txtLink->setObjectName(QStringLiteral("txtLink"));
  txtLink->HasList = false;
  txtLink->setGeometry(12, 204, 226, 21);
  connect(txtLink, &ctlOBCombo::Change, this, [this] {
    if (!initDone_) return;
    SetCaptions();
    MarkChanged();
  });
  cmdOpenPage = button(this, "cmdOpenPage", QStringLiteral("Seite öffnen"), QRect(244, 203, 84, 23));
  connect(cmdOpenPage, &ctlButton::Click, this, [this] { engine::OpenWebPage(txtLink->Text(), false, true); });
  cmdOpenFile = button(this, "cmdOpenFile", QString(), QRect(12, 232, 100, 23));
  connect(cmdOpenFile, &ctlButton::Click, this, [this] {
    const QString path = note_ ? note_->FilePath() : QString();
    if (path.isEmpty() || !engine::OpenDocument(path, QString(), false, false))
      Warn(QStringLiteral("die Datei konnte nicht geladen werden."));
  });
  btnViewPic = button(this, "btnViewPic", QStringLiteral("Betrachten"), QRect(118, 232, 100, 23));
  if (shell::SmallIcons) btnViewPic->setIcon(shell::SmallIcons->GetIcon(QStringLiteral("|27")));
  connect(btnViewPic, &ctlButton::Click, this, [this] {
    auto* viewer = new frmNotePicture();
    viewer->LoadedFromNote = this;
    viewer->Init(note_);
    viewer->Open(QStringLiteral("NotePicture"), true);
  });
  label(this, "Label1", QStringLiteral("In Ablage:"), QRect(12, 264, 70, 16));
  cmbCat = new ctlOBCombo(this);
  cmbCat->setObjectName(QStringLiteral("cmbCat"));
  cmbCat->Editable = false;
  cmbCat->setGeometry(88, 261, 240, 21);
  connect(cmbCat, &ctlOBCombo::Change, this, &frmNote::MarkChanged);
  cmdOK = button(this, "cmdOK", QStringLiteral("OK"), QRect(88, 296, 76, 23));
  cmdCancel = button(this, "cmdCancel", QStringLiteral("Schließen"), QRect(170, 296, 76, 23));
  cmdDelete = button(this, "cmdDelete", QStringLiteral("Löschen"), QRect(252, 296, 76, 23));
  cmdCancel->setCancel(true);
  cmdCancel->setDefault(true);
  cmdOK->hide();
  connect(cmdOK, &ctlButton::Click, this, &frmNote::cmdOK_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmNote::cmdCancel_Click);
  connect(cmdDelete, &ctlButton::Click, this, &frmNote::cmdDelete_Click);
  btnMinimize = button(this, "btnMinimize", QStringLiteral("\\M"), QRect(width() - 26, 10, 23, 23));
  btnMinimize->setToolTip(QStringLiteral(" Verkleinern "));
  connect(btnMinimize, &ctlButton::Click, this, &frmNote::btnMinimize_Click);
}

bool frmNote::isWebLink() const { return type_ == 0 && !txtLink->Text().isEmpty(); }

void frmNote::Init(const notes::CNotePtr& Note) {
  note_ = Note;
  initDone_ = false;
  txtNotes->setPlainText(FromCrLf(Note->Text));
  saveLink_ = Note->NoteType == 0 || !Note->Link.isEmpty();
  if (Note->Link.isEmpty() && Note->NoteType < 0)
    txtLink->setText(Note->File);
  else if (Note->Link.isEmpty() && Note->NoteType > 0)
    txtLink->setText(QStringLiteral("Keine Angabe"));
  else
    txtLink->setText(Note->Link);
  type_ = Note->NoteType;
  if (type_ != 0) Note->LoadIcon();
  category_ = notes::CategoryOfNote(Note.get());
  FillCategoryCombo(cmbCat, category_ ? category_->Name : QString());
  SetCaptions();
  initDone_ = true;
  Changed = false;
  if (IsNew) {
    MarkChanged();
    cmdDelete->hide();
    cmdOK->setGeometry(cmdCancel->geometry());
    cmdCancel->setGeometry(cmdDelete->geometry());
  }
}

void frmNote::SetCaptions() {
  const QString ext = shell::GetFileExtension(note_ ? note_->File : QString()).toLower();
  const bool html = type_ == 2 && (ext == u"htm" || ext == u"html");
  bool minimize = false;
  QString type, title;
  switch (type_) {
    case -2:
    case -1:
      type = type_ == -2 ? QStringLiteral("Verknüpfung zu Datei") : QStringLiteral("Verknüpfung zu Bild");
      title = QStringLiteral("Verknüpfungseigenschaften");
      item_ = type_ == -2 ? QStringLiteral("Die Originaldatei") : QStringLiteral("Das Originalbild");
      deleteTitle_ = QStringLiteral("Verknüpfung löschen");
      genitive_ = QStringLiteral("dieser Verknüpfung");
      helpSuffix_ = QStringLiteral("file");
      break;
    case 1:
      type = QStringLiteral("Abgelegtes Bild");
      title = QStringLiteral("Bildeigenschaften");
      item_ = QStringLiteral("dieses Bild");
      deleteTitle_ = QStringLiteral("Bild löschen");
      genitive_ = QStringLiteral("dieses Bildes");
      helpSuffix_ = QStringLiteral("file");
      break;
    case 2:
      type = html ? QStringLiteral("HTML-Notiz") : QStringLiteral("Abgelegte Datei");
      title = html ? QStringLiteral("HTML-Notiz bearbeiten") : QStringLiteral("Dateieigenschaften");
      item_ = html ? QStringLiteral("diese Notiz") : QStringLiteral("diese Datei");
      deleteTitle_ = html ? QStringLiteral("Notiz löschen") : QStringLiteral("Datei löschen");
      genitive_ = html ? QStringLiteral("dieser HTML-Notiz") : QStringLiteral("dieser Datei");
      helpSuffix_ = html ? QStringLiteral("html") : QStringLiteral("file");
      minimize = html;
      break;
    default:
      if (isWebLink()) {
        type = QStringLiteral("Internet-Link");
        title = IsNew ? QStringLiteral("Neuer Internet-Link") : QStringLiteral("Internet-Link bearbeiten");
        item_ = QStringLiteral("diesen Internet-Link");
        deleteTitle_ = QStringLiteral("Internet-Link löschen");
        genitive_ = QStringLiteral("dieses Internet-Links");
      } else {
        type = QStringLiteral("Notiz");
        title = IsNew ? QStringLiteral("Neue Notiz") : QStringLiteral("Notiz bearbeiten");
        item_ = QStringLiteral("diese Notiz");
        deleteTitle_ = QStringLiteral("Notiz löschen");
        genitive_ = QStringLiteral("dieser Notiz");
        minimize = true;
      }
      helpSuffix_.clear();
  }
  lblType->setText(type);
  lblTitle->setText(title);
  btnMinimize->setVisible(minimize);
  cmdOpenFile->setVisible(note_ && !note_->File.isEmpty());
  cmdOpenFile->setCaption(qAbs(type_) == 1 ? QStringLiteral("Bild öffnen")
                                           : (html ? QStringLiteral("HTML öffnen") : QStringLiteral("Datei öffnen")));
  cmdOpenPage->setEnabled(!txtLink->Text().isEmpty());
  cmdOpenPage->setVisible(saveLink_);
  txtLink->resize(saveLink_ ? 226 : 316, txtLink->height());
  btnViewPic->setVisible(qAbs(type_) == 1);
  txtLink->Locked = type_ != 0;
  lblAddress->setText(type_ == 0 ? QStringLiteral("Link zu:") : QStringLiteral("Quelle:"));
  update();
}

void frmNote::MarkChanged() {
  if (!initDone_) return;
  cmdCancel->setCaption(QStringLiteral("Abbrechen"));
  if (cmdCancel->Default()) {
    cmdCancel->setDefault(false);
    cmdOK->setDefault(true);
  }
  cmdOK->show();
  Changed = true;
}

bool frmNote::eventFilter(QObject* watched, QEvent* e) {
  if (watched == txtNotes) {
    if (e->type() == QEvent::FocusIn) {
      cmdOK->setDefault(false);
      cmdCancel->setDefault(false);
    } else if (e->type() == QEvent::FocusOut) {
      (cmdOK->isVisible() ? cmdOK : cmdCancel)->setDefault(true);
    }
  }
  return NotesDialog::eventFilter(watched, e);
}

void frmNote::RemoveFromCategory() {
  if (!category_ || !note_) return;
  const int i = category_->IndexOf(note_.get());
  if (i < 1) return;
  category_->Notes.removeAt(i - 1);
  category_->Changed = true;
}

void frmNote::cmdOK_Click() {
  note_->NoteType = type_;
  note_->Text = ToCrLf(txtNotes->toPlainText());
  if (saveLink_) note_->Link = txtLink->Text().trimmed();
  const int sel = cmbCat->SelectedItem();
  const QString target = sel > 0 ? cmbCat->ItemStrData(sel) : QString();
  if (!target.isEmpty() && (!category_ || target.compare(category_->Name, Qt::CaseInsensitive) != 0)) {
    if (const notes::CNotesCategoryPtr to = notes::GetNoteCategory(target)) {
      to->Notes.append(note_);
      to->Changed = true;
      RemoveFromCategory();
      category_ = to;
    }
  }
  note_->Changed = true;
  refreshBrowser();
  IsNew = false;
  cmdCancel_Click();
}

void frmNote::cmdCancel_Click() {
  if (closed_) return;
  closed_ = true;
  initDone_ = false;
  if (IsNew) {
    RemoveFromCategory();
    refreshBrowser();
    CloseOwnState(true, minimizing_);
    return;
  }
  const int sel = cmbCat->SelectedItem();
  const QString name = sel > 0 ? cmbCat->ItemStrData(sel) : QString();
  const notes::CNotePtr note = note_;
  const bool minimizing = minimizing_;
  CloseOwnState(true, false);
  if (!minimizing) notes::ShowNotes(name, note);
}

void frmNote::AskForSave() {
  const int answer =
      Ask(QStringLiteral("Die Eigenschaften ") + genitive_ +
              QStringLiteral(" wurden geändert. Möchten Sie die Änderungen speichern?"),
          QStringLiteral("|"), 3);
  if (answer == 6)
    cmdOK_Click();
  else if (answer == 7)
    cmdCancel_Click();
  else if (figure::frmFigure* f = Figure())
    f->ShowStateBubble(StateIndex);
}

void frmNote::cmdDelete_Click() {
  const bool link = type_ < 0;
  const QString text = link ? QStringLiteral("Sind Sie wirklich sicher, dass Sie diese Verknüpfung löschen möchten (") +
                                  item_ + QStringLiteral(" wird dabei nicht gelöscht)?")
                            : QStringLiteral("Sind Sie wirklich sicher, dass Sie ") + item_ +
                                  QStringLiteral(" endgültig und unwiderruflich löschen möchten?");
  if (Ask(text, deleteTitle_, 4) != 6) {
    if (figure::frmFigure* f = Figure()) f->ShowStateBubble(StateIndex);
    return;
  }
  RemoveFromCategory();
  refreshBrowser();
  // The category is saved before the note's files go: a failed save keeps them.
  if (!category_ || category_->Save()) note_->RemoveAllFiles();
  closed_ = true;
  CloseOwnState(true, true);
}

void frmNote::btnMinimize_Click() {
  figure::frmFigure* f = Figure();
  if (!f) return;
  f->MiniNoteText = FromCrLf(txtNotes->toPlainText());
  minimizing_ = true;
  if (Changed)
    AskForSave();
  else
    cmdCancel_Click();
  if (!closed_) {
    f->MiniNoteText.clear();
    minimizing_ = false;
    return;
  }
  f->CloseAllPossibleStates();
  figure::NewStateArgs args = figure::PoseArgs(true, true);
  args.EndAction = QStringLiteral("EndNote");
  f->NewState(QStringLiteral("MiniNote"), f->Animations().NoteAnimation, args);
}

void frmNote::Form_Show() {
  btnMinimize->move(width() - 23 - 3, 10);
  for (ctlButton* b : findChildren<ctlButton*>()) b->Draw();
  txtLink->DrawMe(false);
  cmbCat->DrawMe(false);
  update();
}

void frmNote::paintEvent(QPaintEvent*) {
  QImage surface(size(), QImage::Format_ARGB32_Premultiplied);
  surface.fill(Qt::white);
  shell::frmEmpty::instance().DrawLgIcon(isWebLink() ? 5 : 2, surface, 20, 4);
  QPainter p(&surface);
  if (!isWebLink() && note_ && note_->hIcon) p.drawPixmap(31, 20, shell::IconPixmap(note_->hIcon, 16));
  p.setPen(QColor(0x35, 0x6B, 0xC3));
  p.drawLine(8, 54, width() - 8, 54);
  p.end();
  QPainter w(this);
  w.drawImage(0, 0, surface);
}

}  // namespace notes_ui
