/*
 * Turns the clipboard into a note of the category chosen in the notes browser. The constructor
 * builds the controls and ends with ReadClipboardFormats, which lists the usable formats;
 * cmbType_Change then shows the selected one and sets format_ (0 nothing, 1 text, 2 bitmap, 3
 * metafile). cmdOK_Click branches on the same format_, stores a picture file first when there is
 * one, and appends the note. It needs a loaded browser with a category.
 */
#include "notes/ui/frmAddNote.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>

#include "figure/OwnState.h"
#include "notes/DropFiling.h"
#include "notes/NotesStore.h"
#include "notes/ui/frmNotes.h"
#include "platform/AtomicFile.h"
#include "platform/MessageBox.h"
#include "shell/modOrbelin.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/modMain.h"

namespace notes_ui {

namespace {
// The body's width, the place of the text or picture, and the small buttons.
constexpr int kWidth = 340;
// Includes the zoom buttons: the picture gets 220 - 23 - 6 = 191 of it, the text all 220.
constexpr int kViewHeight = 220;
constexpr int kSmallButton = 23;
constexpr int kGap = 6;

// The same type string serves detection, preview and filing, so the three cannot drift apart.
const QString kWmf = QStringLiteral("image/x-wmf");
}  // namespace

frmAddNote::frmAddNote(QWidget* parent) : NotesDialog("frmAddNote", parent) {
  SetIcon(2);
  Label1 = SetTitle(QStringLiteral("Aus der Zwischenablage einfügen"), "Label1");
  QWidget* body = Body();
  cmbType = new ctlOBCombo(body);
  cmbType->setObjectName(QStringLiteral("cmbType"));
  cmbType->setEditable(false);
  // 340 - 23 - 6 = 311 wide, which puts a gap of 6 before the refresh button at x = 317.
  cmbType->setGeometry(0, 1, kWidth - kSmallButton - kGap, 21);
  connect(cmbType, &ctlOBCombo::Change, this, &frmAddNote::cmbType_Change);
  cmdRefresh = IconButton(body, "cmdRefresh", QString(), QStringLiteral("|32"), QRect(kWidth - kSmallButton, 0, kSmallButton, kSmallButton));
  cmdRefresh->setToolTip(QStringLiteral(" Aktualisieren "));
  connect(cmdRefresh, &ctlButton::Click, this, &frmAddNote::ReadClipboardFormats);
  // The text and the picture share one place; only one of them shows.
  const int top = kSmallButton + kGap;
  fraText = new QGroupBox(body);
  fraText->setObjectName(QStringLiteral("fraText"));
  fraText->setGeometry(0, top, kWidth, kViewHeight);
  txtText = new QPlainTextEdit(fraText);
  // Tab moves to the next control instead of entering a tab character.
  txtText->setTabChangesFocus(true);
  txtText->setObjectName(QStringLiteral("txtText"));
  txtText->setGeometry(4, 4, kWidth - 8, kViewHeight - 8);
  PicView = new CYPicView(body);
  PicView->setObjectName(QStringLiteral("PicView"));
  PicView->setGeometry(0, top, kWidth, kViewHeight - kSmallButton - kGap);
  // top is 29, so the picture ends at 29 + 191 = 220 and the buttons run from 226 to 249, the
  // lower edge of the body.
  const int zoomTop = top + kViewHeight - kSmallButton;
  btnZoomWind = IconButton(body, "btnZoomWind", QString(), QStringLiteral("|25"), QRect(0, zoomTop, kSmallButton, kSmallButton));
  btnZoomWind->setToolTip(QStringLiteral(" Ganzes Bild "));
  btnZoomFull = IconButton(body, "btnZoomFull", QString(), QStringLiteral("|26"),
                       QRect(kSmallButton + 3, zoomTop, kSmallButton, kSmallButton));
  btnZoomFull->setToolTip(QStringLiteral(" Originalauflösung "));
  connect(btnZoomFull, &ctlButton::Click, this, [this] {
    PicView->setAdjSize(false);
    PicView->setZoomFactor(1.0);
    PicView->DestResize();
  });
  connect(btnZoomWind, &ctlButton::Click, this, [this] {
    PicView->setAdjSize(true);
    PicView->DestResize();
  });
  SetBodySize(QSize(kWidth, top + kViewHeight));
  cmdOK = AddButton("cmdOK", QStringLiteral("OK"), ButtonRole::Default);
  cmdCancel = AddButton("cmdCancel", QStringLiteral("Abbrechen"), ButtonRole::Cancel);
  connect(cmdOK, &ctlButton::Click, this, &frmAddNote::cmdOK_Click);
  connect(cmdCancel, &ctlButton::Click, this, [this] { figure::CloseOwnState(this, true, true); });
  // Must come after all controls exist: it reaches cmbType_Change, which touches cmdOK, both views
  // and the zoom buttons.
  ReadClipboardFormats();
}

void frmAddNote::ReadClipboardFormats() {
  cmbType->Clear();
  cmbType->setText(QString());
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // The order of adding is the order of preference, as item 1 gets selected: a clipboard with both
  // an image and text starts as "Bild". The number given with each item becomes format_.
  if (data && data->hasImage()) cmbType->Add(QStringLiteral("Bild"), 2);
  if (data && data->hasFormat(kWmf)) cmbType->Add(QStringLiteral("Grafik"), 3);
  if (data && data->hasText()) cmbType->Add(QStringLiteral("Text"), 1);
  // The placeholder keeps item 1 valid; its 0 disables OK and hides both views.
  if (cmbType->ListCount() == 0) cmbType->Add(QStringLiteral("Keine verwertbaren Daten in der Zwischenablage"), 0);
  cmbType->setSelectedItem(1);
  // Called directly, so a refresh rereads the clipboard even if selecting the item raises no
  // Change.
  cmbType_Change();
}

void frmAddNote::cmbType_Change() {
  // Without a selected item there is no format to read, as can happen while the list is being
  // rebuilt.
  if (cmbType->Text().isEmpty() || cmbType->SelectedItem() < 1) return;
  format_ = int(cmbType->ItemLngData(cmbType->SelectedItem()));
  cmdOK->setEnabled(format_ != 0);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  const bool picture = format_ == 2 || format_ == 3;
  PicView->setVisible(picture);
  btnZoomFull->setVisible(picture);
  btnZoomWind->setVisible(picture);
  fraText->setVisible(format_ == 1);
  ShowingPicture = picture;
  if (format_ == 1 && data) {
    txtText->setPlainText(data->text());
  } else if (format_ == 2 && data) {
    PicView->setAdjSize(true);
    PicView->SetPicture(qvariant_cast<QImage>(data->imageData()));
  } else if (format_ == 3 && data) {
    // A metafile is shown from a file of its own.
    const QString temp = shell::GetUniqueTempFileName(notes::NotesPath(), QStringLiteral("wmf"));
    // The file is removed right below, so SetFile must have finished with it when it returns.
    if (platform::writeFileAtomic(temp, data->data(kWmf))) {
      PicView->setAdjSize(true);
      PicView->SetFile(temp);
    }
    QFile::remove(temp);
  }
}

void frmAddNote::Form_Show() {
  for (ctlButton* b : findChildren<ctlButton*>()) b->Draw();
  cmbType->DrawMe(false);
  // PicView is hidden while text or the placeholder is selected, so there is nothing to draw then.
  if (ShowingPicture) PicView->DrawPic();
}

void frmAddNote::cmdOK_Click() {
  frmNotes* browser = frmNotes::Existing();
  if (!browser || !browser->Loaded()) {
    platform::messageBox(QStringLiteral("Ein unerwarteter Fehler ist aufgetreten. Das Element konnte nicht eingefügt werden."),
                         QStringLiteral("Calyra Orbelin"));
    return;
  }
  const notes::CNotesCategoryPtr category = browser->aCategory();
  if (!category) {
    Warn(QStringLiteral("im Notizbrowser ist keine Ablage gewählt; das Element konnte nicht eingefügt werden."));
    return;
  }
  auto note = std::make_shared<notes::CNote>();
  if (format_ == 1) {
    // Taken from the edit field and not from the clipboard, so changes typed here are kept.
    note->Text = ToCrLf(txtText->toPlainText());
  } else if (format_ == 2 || format_ == 3) {
    // The picture is stored before the note joins the category, so a failed write leaves no note
    // pointing at a missing file.
    const QString folder = notes::NotesPath();
    const QString name =
        shell::GetUniqueFileName(folder, format_ == 2 ? QStringLiteral("_Bitmap.bmp") : QStringLiteral("_Metafile.wmf"), true);
    bool ok = false;
    if (format_ == 2) {
      // Saved from the view, hence the image that was shown even if the clipboard has changed
      // since.
      ok = PicView->GetPicture().save(folder + name, "BMP");
    } else if (const QMimeData* data = QGuiApplication::clipboard()->mimeData()) {
      ok = platform::writeFileAtomic(folder + name, data->data(kWmf));
    }
    if (!ok) {
      // Clears away a partly written file. The window stays open, so the user can try again or
      // cancel.
      QFile::remove(folder + name);
      Warn(QStringLiteral("das Bild konnte nicht in der Ablage gespeichert werden."));
      return;
    }
    note->NoteType = 1;
    // Just the name is kept; the file lies in NotesPath().
    note->File = name;
    note->Text = notes::AddedLine();
  } else {
    return;
  }
  note->Changed = true;
  category->Notes.append(note);
  // The category is not saved here; the flags leave that to a later save. The browser is refreshed
  // before this window closes, so it can show the new note when it comes back.
  category->Changed = true;
  browser->DoRefresh();
  figure::CloseOwnState(this, true, true);
}

}  // namespace notes_ui
