/*
 * Edits the text, link and category of one note, with captions and buttons that follow its type:
 * negative for links to files, 0 for text or web links, positive for stored files. Init fills the
 * fields, and nothing goes back into the note before cmdOK_Click, which then closes through
 * cmdCancel_Click. initDone_ keeps filling the fields from counting as an edit, closed_ stops a
 * second closing, and isNew_ makes leaving without saving take the note out of its category.
 * Minimizing takes the same save and cancel paths, then hands the text to the figure.
 */
#include "notes/ui/frmNote.h"

#include <QFrame>
#include <QPainter>
#include <QPointer>

#include "controls/DialogParts.h"
#include "engine/outside/ProgramActions.h"
#include "engine/outside/WebActions.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "notes/NotesOpeners.h"
#include "notes/NotesStore.h"
#include "notes/ui/frmNotePicture.h"
#include "notes/ui/frmNotes.h"
#include "platform/MessageBox.h"
#include "platform/Trace.h"
#include "shell/modOrbelin.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/frmEmpty.h"
#include "shell/ui/modMain.h"

namespace notes_ui {

namespace {

// The body's width and the room the link field leaves for "Seite öffnen".
constexpr int kBodyWidth = 340;
constexpr int kOpenPageWidth = 90;
constexpr int kGap = 6;
constexpr int kFieldHeight = 21;
constexpr int kButtonHeight = 23;
// Where the note's own small icon stands on the large icon.
constexpr QPoint kSmallIconAt(11, 16);

void refreshBrowser() {
  if (frmNotes* b = frmNotes::Existing(); b && b->Loaded()) b->DoRefresh();
}

}  // namespace

// Here y runs down the body as rows are added. The file buttons and the category row get their
// final places in layOutLowerRows, since they depend on the type of the note shown.
frmNote::frmNote(QWidget* parent) : NotesDialog("frmNote", parent) {
  SetIcon(2);
  SetTitle(QStringLiteral("Notiz bearbeiten"), "lblTitle");
  btnMinimize = DialogButton(this, "btnMinimize", QStringLiteral("\\M"), QRect(0, 0, kButtonHeight, kButtonHeight));
  btnMinimize->setToolTip(QStringLiteral(" Verkleinern "));
  AddTitleButton(btnMinimize);
  connect(btnMinimize, &ctlButton::Click, this, &frmNote::btnMinimize_Click);
  SetBodyBelowIcon(true);

  QWidget* body = Body();
  const int rowH = fontMetrics().height() + 2;
  auto* typeLabel = DialogLabel(body, "Label4", QStringLiteral("Typ:"), QRect(0, 0, 0, rowH), false);
  typeLabel->resize(typeLabel->sizeHint().width(), rowH);
  lblType = DialogLabel(body, "lblType", QString(),
                        QRect(typeLabel->width() + kGap, 0, kBodyWidth - typeLabel->width() - kGap, rowH), false);
  const QFrame* line = SeparatorLine(body, "Line4", QRect(0, rowH + kGap, kBodyWidth, 1), RuleColour());
  int y = line->geometry().bottom() + 1 + kGap;
  DialogLabel(body, "Label2", QStringLiteral("Notiztext:"), QRect(0, y, kBodyWidth, rowH), false);
  txtNotes = new QPlainTextEdit(body);
  txtNotes->setObjectName(QStringLiteral("txtNotes"));
  txtNotes->setGeometry(0, y + rowH, kBodyWidth, 110);
  // Tab goes on to the next control as everywhere else; a tab character never replaces the
  // selected text.
  txtNotes->setTabChangesFocus(true);
  connect(txtNotes, &QPlainTextEdit::textChanged, this, &frmNote::MarkChanged);
  y = txtNotes->geometry().bottom() + 1 + kGap;
  lblAddress = DialogLabel(body, "lblAddress", QString(), QRect(0, y, kBodyWidth, rowH), false);
  y += rowH + 2;
  txtLink = new ctlOBCombo(body);
  txtLink->setObjectName(QStringLiteral("txtLink"));
  txtLink->setHasList(false);
  txtLink->setGeometry(0, y, kBodyWidth - kOpenPageWidth - kGap, kFieldHeight);
  // Init sets this field too, and those changes are ignored. After that, each edit refreshes the
  // captions, because for type 0 an empty or filled link decides between a note and an Internet
  // link.
  connect(txtLink, &ctlOBCombo::Change, this, [this] {
    if (!initDone_) return;
    SetCaptions();
    MarkChanged();
  });
  cmdOpenPage = DialogButton(body, "cmdOpenPage", QStringLiteral("Seite öffnen"),
                       QRect(kBodyWidth - kOpenPageWidth, y - 1, kOpenPageWidth, kButtonHeight));
  connect(cmdOpenPage, &ctlButton::Click, this, [this] { engine::OpenWebPage(txtLink->Text(), false, true); });
  y += kButtonHeight + kGap;
  cmdOpenFile = DialogButton(body, "cmdOpenFile", QString(), QRect(0, y, 120, kButtonHeight));
  connect(cmdOpenFile, &ctlButton::Click, this, [this] {
    // A missing note or an empty path gives the same warning as a file that cannot be opened.
    const QString path = note_ ? note_->FilePath() : QString();
    if (path.isEmpty() || !engine::OpenDocument(path, QString(), false, false))
      Warn(QStringLiteral("die Datei konnte nicht geladen werden."));
  });
  btnViewPic = DialogButton(body, "btnViewPic", QStringLiteral("Betrachten"), QRect(120 + kGap, y, 110, kButtonHeight));
  if (shell::SmallIcons) btnViewPic->setIcon(shell::SmallIcons->GetIcon(QStringLiteral("|27")));
  connect(btnViewPic, &ctlButton::Click, this, [this] {
    auto* viewer = new frmNotePicture();
    viewer->setLoadedFromNote(this);
    viewer->Init(note_);
    viewer->Open(QStringLiteral("NotePicture"), true);
  });
  catLabel_ = DialogLabel(body, "Label1", QStringLiteral("In Ablage:"), QRect(0, 0, 0, rowH), false);
  catLabel_->resize(catLabel_->sizeHint().width(), rowH);
  cmbCat = new ctlOBCombo(body);
  cmbCat->setObjectName(QStringLiteral("cmbCat"));
  cmbCat->setEditable(false);
  cmbCat->setGeometry(catLabel_->width() + kGap, 0, kBodyWidth - catLabel_->width() - kGap, kFieldHeight);
  connect(cmbCat, &ctlOBCombo::Change, this, &frmNote::MarkChanged);
  layOutLowerRows();
  FitBody();

  // Deleting stands apart at the row's left; "OK" before "Schließen"/"Abbrechen".
  cmdDelete = DialogButton(this, "cmdDelete", QStringLiteral("Löschen"), QRect(0, 0, 76, 24));
  AddButtonRowWidget(cmdDelete);
  closeButtons_ = new EditorCloseButtons(this);
  closeButtons_->KeepEnterIn(txtNotes);
  cmdOK = closeButtons_->OK();
  cmdCancel = closeButtons_->Cancel();
  connect(cmdOK, &ctlButton::Click, this, &frmNote::cmdOK_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmNote::cmdCancel_Click);
  connect(cmdDelete, &ctlButton::Click, this, &frmNote::cmdDelete_Click);
  SetFirstField(txtNotes);
  Arrange();
}

// Reads the field and not the stored note, so the answer changes while the user types.
bool frmNote::isWebLink() const { return type_ == 0 && !txtLink->Text().isEmpty(); }

// Fills the window from Note, which must not be null. A new note has to be flagged in isNew_
// beforehand, as the last step here depends on it.
void frmNote::Init(const notes::CNotePtr& Note) {
  note_ = Note;
  initDone_ = false;
  txtNotes->setPlainText(FromCrLf(Note->Text));
  // False only for a file or picture note without a link. Its field then shows the file name or
  // "Keine Angabe", and this flag keeps cmdOK_Click from storing that text as the link. With type
  // 1 and an empty link, the link is still empty after "OK".
  saveLink_ = Note->NoteType == 0 || !Note->Link.isEmpty();
  if (Note->Link.isEmpty() && Note->NoteType < 0)
    txtLink->setText(Note->File);
  else if (Note->Link.isEmpty() && Note->NoteType > 0)
    txtLink->setText(QStringLiteral("Keine Angabe"));
  else
    txtLink->setText(Note->Link);
  type_ = Note->NoteType;
  // Has to come before SetCaptions, whose icon uses the note's hIcon.
  if (type_ != 0) Note->LoadIcon();
  category_ = notes::CategoryOfNote(Note.get());
  FillCategoryCombo(cmbCat, category_ ? category_->Name : QString());
  SetCaptions();
  platform::trace(QStringLiteral("note editor"), Note->Text.section(QLatin1Char('\r'), 0, 0));
  // From here on changes count as edits. MarkChanged returns early while this is false, so the
  // call for a new note must come after it.
  initDone_ = true;
  changed_ = false;
  // A new note counts as changed from the start, and there is nothing to delete yet.
  if (isNew_) {
    MarkChanged();
    cmdDelete->hide();
    Arrange();
  }
}

// Derives everything that depends on the type: captions, visible buttons, icon, and the phrases
// that cmdDelete_Click and AskForSave build into their questions. A type 2 note with the file
// "a.HTM" is treated as an HTML note, because the extension is lowered first. Only HTML notes and
// notes without a link can be minimized.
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
      // For links this names the original, since the delete question says that it is not deleted.
      // In the other cases item_ names the thing that is.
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
        title = isNew_ ? QStringLiteral("Neuer Internet-Link") : QStringLiteral("Internet-Link bearbeiten");
        item_ = QStringLiteral("diesen Internet-Link");
        deleteTitle_ = QStringLiteral("Internet-Link löschen");
        genitive_ = QStringLiteral("dieses Internet-Links");
      } else {
        type = QStringLiteral("Notiz");
        title = isNew_ ? QStringLiteral("Neue Notiz") : QStringLiteral("Notiz bearbeiten");
        item_ = QStringLiteral("diese Notiz");
        deleteTitle_ = QStringLiteral("Notiz löschen");
        genitive_ = QStringLiteral("dieser Notiz");
        minimize = true;
      }
      helpSuffix_.clear();
  }
  lblType->setText(type);
  SetTitle(title, "lblTitle");
  btnMinimize->setVisible(minimize);
  cmdOpenFile->setVisible(note_ && !note_->File.isEmpty());
  cmdOpenFile->setCaption(qAbs(type_) == 1 ? QStringLiteral("Bild öffnen")
                                           : (html ? QStringLiteral("HTML öffnen") : QStringLiteral("Datei öffnen")));
  cmdOpenPage->setEnabled(!txtLink->Text().isEmpty());
  cmdOpenPage->setVisible(saveLink_);
  // With the page button beside it the field is 340 - 90 - 6 = 244 pixels wide, without it the
  // full 340.
  txtLink->resize(saveLink_ ? kBodyWidth - kOpenPageWidth - kGap : kBodyWidth, txtLink->height());
  btnViewPic->setVisible(qAbs(type_) == 1);
  // Only type 0 has an editable link; for the others the field just shows where the item came
  // from.
  txtLink->setLocked(type_ != 0);
  lblAddress->setText(type_ == 0 ? QStringLiteral("Link zu:") : QStringLiteral("Quelle:"));
  SetIconPicture(iconPicture());
  // Comes after the visibility changes above, which decide whether there is a row of file buttons.
  layOutLowerRows();
}

void frmNote::layOutLowerRows() {
  // The row of the file buttons shows only when one of them does.
  int y = txtLink->geometry().bottom() + 1 + kGap;
  // isHidden tells whether a button itself was hidden. isVisible would be false for both as long
  // as the window is not yet on the screen.
  const bool openFile = !cmdOpenFile->isHidden(), viewPic = !btnViewPic->isHidden();
  if (openFile || viewPic) {
    cmdOpenFile->move(0, y);
    // The view button moves to the left edge when the open button is hidden.
    btnViewPic->move(openFile ? cmdOpenFile->geometry().right() + 1 + kGap : 0, y);
    y += kButtonHeight + kGap;
  }
  // Centres the label on the height of the combo beside it.
  catLabel_->move(0, y + (kFieldHeight - catLabel_->height()) / 2);
  cmbCat->move(cmbCat->x(), y);
  FitBody();
}

// A web link gets large icon 5 and everything else icon 2. The small icon is added only if the
// note has one and the large picture exists, as there is nothing to paint on otherwise.
QPixmap frmNote::iconPicture() const {
  QPixmap picture = shell::frmEmpty::instance().LgIconPixmap(isWebLink() ? 5 : 2);
  if (isWebLink() || !note_ || !note_->hIcon || picture.isNull()) return picture;
  // The note's own small icon stands on the large one.
  QPainter p(&picture);
  p.drawPixmap(kSmallIconAt, shell::IconPixmap(note_->hIcon, 16));
  return picture;
}

// Does nothing while Init fills the fields or after closing has begun.
void frmNote::MarkChanged() {
  if (!initDone_) return;
  closeButtons_->MarkChanged();
  changed_ = true;
}

// Brings this window's bubble back after a question that left it open. State positions count from
// 1, so 0 means that the window has no state.
void frmNote::ShowOwnBubble() {
  figure::frmFigure* f = Figure();
  if (!f) return;
  if (const int own = f->States().IndexOfWindow(this); own > 0) f->ShowStateBubble(own);
}

// IndexOf counts from 1, so a note at position 3 is removed at index 2, and 0 means it is not in
// the category. category_ itself stays set, which lets cmdDelete_Click save it afterwards.
void frmNote::RemoveFromCategory() {
  if (!category_ || !note_) return;
  const int i = category_->IndexOf(note_.get());
  if (i < 1) return;
  category_->Notes.removeAt(i - 1);
  category_->Changed = true;
}

// Writes the fields into the note and moves it if another category was chosen.
void frmNote::cmdOK_Click() {
  note_->NoteType = type_;
  note_->Text = ToCrLf(txtNotes->toPlainText());
  if (saveLink_) note_->Link = txtLink->Text().trimmed();
  const int sel = cmbCat->SelectedItem();
  const QString target = sel > 0 ? cmbCat->ItemStrData(sel) : QString();
  // Names are compared without regard to case, so a mere difference in case is not a move. If the
  // target cannot be found, the note stays where it is.
  if (!target.isEmpty() && (!category_ || target.compare(category_->Name, Qt::CaseInsensitive) != 0)) {
    if (const notes::CNotesCategoryPtr to = notes::GetNoteCategory(target)) {
      to->Notes.append(note_);
      to->Changed = true;
      // Works on category_, which must therefore still be the old category here; it is switched
      // only afterwards.
      RemoveFromCategory();
      category_ = to;
    }
  }
  note_->Changed = true;
  refreshBrowser();
  // Must be cleared before cmdCancel_Click, which would otherwise take the note just saved out of
  // its category.
  isNew_ = false;
  cmdCancel_Click();
}

// The closing path for both "OK" and "Abbrechen". It runs once; a further call returns at closed_.
void frmNote::cmdCancel_Click() {
  if (closed_) return;
  closed_ = true;
  initDone_ = false;
  // A new note that was not saved is taken out of its category again, and the browser is refreshed
  // so that it no longer shows it.
  if (isNew_) {
    RemoveFromCategory();
    refreshBrowser();
    figure::CloseOwnState(this, minimizing_, true);
    return;
  }
  const int sel = cmbCat->SelectedItem();
  const QString name = sel > 0 ? cmbCat->ItemStrData(sel) : QString();
  // What is needed after closing is copied first, so that no member is read once the window may be
  // gone.
  const notes::CNotePtr note = note_;
  const bool minimizing = minimizing_;
  figure::CloseOwnState(this, false, true);
  // When minimizing, the note goes to the figure, so the browser is not opened.
  if (!minimizing) notes::ShowNotes(name, note);
}

// "Ja" and "Nein" both close the window. Any other answer leaves closed_ false, from which
// btnMinimize_Click sees that the user wants to stay.
void frmNote::AskForSave() {
  const int answer =
      Ask(QStringLiteral("Die Eigenschaften ") + genitive_ +
              QStringLiteral(" wurden geändert. Möchten Sie die Änderungen speichern?"),
          QStringLiteral("|"), platform::MbYesNoCancel);
  if (answer == platform::IdYes)
    cmdOK_Click();
  else if (answer == platform::IdNo)
    cmdCancel_Click();
  else
    ShowOwnBubble();
}

// For a link the question says that the original is kept; for the others it warns that the
// deletion is final. Anything but "Ja" brings the bubble back with nothing changed.
void frmNote::cmdDelete_Click() {
  const bool link = type_ < 0;
  const QString text = link ? QStringLiteral("Sind Sie wirklich sicher, dass Sie diese Verknüpfung löschen möchten (") +
                                  item_ + QStringLiteral(" wird dabei nicht gelöscht)?")
                            : QStringLiteral("Sind Sie wirklich sicher, dass Sie ") + item_ +
                                  QStringLiteral(" endgültig und unwiderruflich löschen möchten?");
  if (Ask(text, deleteTitle_, platform::MbYesNo) != platform::IdYes) {
    ShowOwnBubble();
    return;
  }
  // Taken out of the list first, so that the category is saved without the note.
  RemoveFromCategory();
  refreshBrowser();
  // The category is saved before the note's files go: a failed save keeps them.
  if (!category_ || category_->Save()) note_->RemoveAllFiles();
  // Marks the window as finished, so that a later cmdCancel_Click does not open the browser on the
  // deleted note.
  closed_ = true;
  figure::CloseOwnState(this, true, true);
}

// Closes the editor and continues with the note carried by the figure. The local pointers to the
// note and the figure are needed because this window may be destroyed on the way.
void frmNote::btnMinimize_Click() {
  figure::frmFigure* f = Figure();
  if (!f) return;
  const notes::CNotePtr note = note_;
  const QPointer<frmNote> self(this);
  // Set before the closing paths run, because cmdCancel_Click reads it to decide whether to open
  // the browser.
  minimizing_ = true;
  if (changed_)
    AskForSave();
  else
    cmdCancel_Click();
  // self turns null when the window is destroyed, and testing it first keeps closed_ from being
  // read then. If the window is alive and not closed, the user cancelled and the flag is taken
  // back.
  if (self && !closed_) {
    minimizing_ = false;
    return;
  }
  // The figure carries the note as it is stored now: with the changes after "Ja", as it
  // was before them after "Nein".
  f->setMiniNoteText(FromCrLf(note->Text));
  // The open states are closed before the new one starts, since MiniNote is to take their place.
  f->CloseAllPossibleStates();
  figure::NewStateArgs args = figure::PoseArgs(true, true);
  args.EndAction = QStringLiteral("EndNote");
  f->NewState(QStringLiteral("MiniNote"), f->Animations().NoteAnimation, args);
}

void frmNote::Form_Show() {
  for (ctlButton* b : findChildren<ctlButton*>()) b->Draw();
  txtLink->DrawMe(false);
  cmbCat->DrawMe(false);
}

}  // namespace notes_ui
