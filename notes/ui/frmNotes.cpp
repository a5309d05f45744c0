/*
 * Shows the notes of one category as a grid and makes missing picture previews in the background,
 * one per timer tick. Init and the combo both lead through cmbCat_Change to DoRefresh, which
 * rebuilds the list from aCategory_. List positions count from 1 and follow the order of the
 * category's notes, so NoteAt can turn a clicked cell back into its note. The preview timer is
 * stopped before a rebuild and runs again only while the window is visible and has a category.
 */
#include "notes/ui/frmNotes.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <algorithm>

#include "controls/DialogParts.h"
#include "engine/outside/ProgramActions.h"
#include "engine/outside/WebActions.h"
#include "engine/ui/frmOBMenu.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "notes/DragOut.h"
#include "notes/NotesOpeners.h"
#include "notes/NotesStore.h"
#include "notes/ui/NoteListItem.h"
#include "shell/modOrbelin.h"
#include "shell/modRegTools.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/frmEmpty.h"
#include "shell/ui/modMain.h"

namespace notes_ui {

namespace {
// Three cells of 100 pixels and the scroll bar; a little less than three rows.
constexpr int kListWidth = 3 * 100 + 16;
constexpr int kListHeight = 276;
// The list below the separator line.
constexpr int kListTop = 8;
constexpr int kTitleButton = 23;
constexpr int kComboHeight = 25;
constexpr int kComboMinWidth = 120;

}  // namespace

frmNotes::frmNotes(QWidget* parent) : NotesDialog("frmNotes", parent) {
  SetIcon(2);
  Label1 = DialogLabel(this, "Label1", QStringLiteral("Ablage:"), QRect(0, 0, 10, 10), false);
  Label1->resize(Label1->sizeHint());
  AddTitleWidget(Label1);
  cmbCat = new ctlOBCombo(this);
  cmbCat->setObjectName(QStringLiteral("cmbCat"));
  cmbCat->setEditable(false);
  cmbCat->resize(kComboMinWidth, kComboHeight);
  AddTitleWidget(cmbCat);
  connect(cmbCat, &ctlOBCombo::Change, this, &frmNotes::cmbCat_Change);
  cmdCat = new ctlButton(this);
  cmdCat->setObjectName(QStringLiteral("cmdCat"));
  cmdCat->setCaption(QStringLiteral("..."));
  cmdCat->setToolTip(QStringLiteral(" Ablagemenü... "));
  cmdCat->resize(kTitleButton, kTitleButton);
  AddTitleButton(cmdCat);
  cmdClose = AddCloseButton();
  connect(cmdClose, &ctlButton::Click, this, &frmNotes::cmdClose_Click);
  connect(cmdCat, &ctlButton::Click, this, &frmNotes::cmdCat_Click);

  SetBodyBelowIcon(true);
  Line4 = SeparatorLine(Body(), "Line4", QRect(0, 0, kListWidth, 1), RuleColour());
  List = new ctlOBList(Body());
  List->setObjectName(QStringLiteral("List"));
  List->setCellWidth(100);
  List->setCellHeight(100);
  List->setListStyle(4);
  List->setOLEDragable(true);
  List->setGeometry(0, kListTop, kListWidth, kListHeight);
  connect(List, &ctlOBList::ItemClick, this, &frmNotes::List_ItemClick);
  connect(List, &ctlOBList::ItemRightClick, this, &frmNotes::List_ItemRightClick);
  connect(List, &ctlOBList::GetItemPicture, this, &frmNotes::List_GetItemPicture);
  connect(List, &ctlOBList::OLEStartDrag, this,
          [this](int Index, QMimeData* Data, int& Allowed) { StartDrag(Index, Data, Allowed); });
  connect(List, &ctlOBList::OLESetData, this,
          [this](int Index, QMimeData* Data, const QString& Format) { SetDragData(Index, Data, Format); });
  connect(List, &ctlOBList::OLECompleteDrag, this, [this](int, int) { CompleteDrag(); });
  connect(List, &ctlOBList::OLEDragOver, this,
          [this](int, const QMimeData* Data, int& Effect, int, int Shift, double X, double Y, int State) {
            DragOver(Data, Effect, Shift, X, Y, State);
          });
  connect(List, &ctlOBList::OLEDragDrop, this,
          [this](int, const QMimeData* Data, int& Effect, int, int Shift, double X, double Y) {
            DragDrop(Data, Effect, Shift, X, Y);
          });
  // This comes before the combo is widened, since the new width is worked out from where cmdCat
  // stands; Arrange then lays out the row again with the wider combo.
  FitBody();
  // The combo takes the title row's room up to the menu button.
  cmbCat->resize(std::max(kComboMinWidth, cmdCat->x() - RowGap - cmbCat->x()), kComboHeight);
  Arrange();
  // The timer repeats until it is stopped, so pictures scrolled into view later also get their
  // previews.
  tmrLoadPrev.setInterval(50);
  connect(&tmrLoadPrev, &QTimer::timeout, this, &frmNotes::tmrLoadPrev_Timer);
}

frmNotes::~frmNotes() { notes::ClearDragOutFolder(); }

void frmNotes::showEvent(QShowEvent* e) {
  Loaded_ = true;
  NotesDialog::showEvent(e);
  if (aCategory_) tmrLoadPrev.start();
}

void frmNotes::hideEvent(QHideEvent* e) {
  // Hiding stops the preview work but leaves Loaded_ set; closing resets it.
  tmrLoadPrev.stop();
  NotesDialog::hideEvent(e);
}

void frmNotes::closeEvent(QCloseEvent* e) {
  Loaded_ = false;
  tmrLoadPrev.stop();
  NotesDialog::closeEvent(e);
}

void frmNotes::resizeEvent(QResizeEvent* e) {
  NotesDialog::resizeEvent(e);
  // A larger window can uncover cells without a preview. Each start also restarts the 50 ms wait,
  // so resize events that come faster than that hold the work back until they end.
  if (isVisible() && aCategory_) tmrLoadPrev.start();
}

void frmNotes::Init(const QString& Category, const notes::CNotePtr& SelNote) {
  Loaded_ = true;
  // Stored before the combo is filled, because DoRefresh, reached from there, reads the note to
  // select and then clears it.
  selNote_ = SelNote;
  notes::ReloadChangedNoteCategories();
  FillCategoryCombo(Category);
  if (cmbCat->SelectedItem() < 1 && cmbCat->ListCount() > 0) cmbCat->setSelectedItem(1);
}

void frmNotes::FillCategoryCombo(const QString& Wanted) {
  const QString wanted = Wanted.trimmed().toLower();
  // Mutes cmbCat_Change while the combo is emptied and refilled; otherwise half-filled contents
  // could switch the category.
  filling_ = true;
  cmbCat->Clear();
  int selected = 0;
  for (const notes::CNotesCategoryPtr& c : notes::NoteCategoryList()) {
    cmbCat->Add(c->Caption, 0, c->Name);
    // Name or caption may match, ignoring case and outer blanks, so " Privat " finds "privat".
    // ListCount right after Add is the 1-based position of the new entry. With several matches the
    // last one wins.
    if (c->Name.trimmed().toLower() == wanted || c->Caption.trimmed().toLower() == wanted)
      selected = cmbCat->ListCount();
  }
  // An unknown name falls back to the first category; selected stays 0 only when there are no
  // categories at all.
  if (selected == 0 && cmbCat->ListCount() > 0) selected = 1;
  filling_ = false;
  if (selected > 0) {
    cmbCat->setSelectedItem(selected);
    cmbCat_Change();
  } else {
    aCategory_ = nullptr;
    List->Clear();
    DoRefresh();
  }
}

void frmNotes::cmbCat_Change() {
  if (filling_) return;
  tmrLoadPrev.stop();
  const int i = cmbCat->SelectedItem();
  const QString name = i > 0 ? cmbCat->ItemStrData(i) : QString();
  // The same category with a filled list keeps the object already held. Otherwise the category is
  // looked up by name and the old cells are cleared first.
  if (aCategory_ && aCategory_->Name == name && List->ListCount() > 0) {
    DoRefresh();
    return;
  }
  aCategory_ = i > 0 ? notes::GetNoteCategory(name) : nullptr;
  List->Clear();
  DoRefresh();
}

void frmNotes::CategRefresh() { FillCategoryCombo(aCategory_ ? aCategory_->Name : QString()); }

void frmNotes::RefreshIfNecessary() {
  if (notes::ReloadChangedNoteCategories()) DoRefresh();
}

void frmNotes::DoRefresh() {
  tmrLoadPrev.stop();
  if (!aCategory_) {
    List->Clear();
  } else {
    ListNoteCollection items;
    std::shared_ptr<ListNote> sel;
    for (const notes::CNotePtr& n : aCategory_->Notes) {
      auto item = std::make_shared<NoteListItem>(n);
      // If the wanted note is not in this category, sel stays null and no selection is passed on.
      if (n == selNote_) sel = item;
      items.push_back(item);
    }
    List->SetNotes(items, shell::SmallIcons ? shell::SmallIcons->GetIcon(QStringLiteral("|12")) : 0,
                   shell::SmallIcons ? shell::SmallIcons->GetIcon(QStringLiteral("|11")) : 0, sel);
    // Each refresh with a category records it as the last one used.
    shell::SaveRegString(notes::NotesKey(), QStringLiteral("LastUsed"), aCategory_->Name);
  }
  List->DrawList();
  // The wanted selection counts for one refresh only; later ones do not jump back to it.
  selNote_ = nullptr;
  // A window not yet visible starts no timer here; showEvent does that.
  if (isVisible() && aCategory_) tmrLoadPrev.start();
}

void frmNotes::Form_Show() {
  cmdClose->Draw();
  cmdCat->Draw();
  cmbCat->DrawMe(false);
  List->DrawList();
}

notes::CNotePtr frmNotes::NoteAt(int Index) const {
  // Index 1 is Notes[0]. With five notes, 0 and 6 both give null, which the callers treat as
  // nothing to do.
  if (!aCategory_ || Index < 1 || Index > aCategory_->Notes.size()) return nullptr;
  return aCategory_->Notes[Index - 1];
}

void frmNotes::List_GetItemPicture(int Index) {
  const notes::CNotePtr note = NoteAt(Index);
  // An empty PreviewID means no preview has been tried yet, and the timer will see to it. The "|"
  // left by a failed attempt is not empty, so it passes, and the error picture stands in when no
  // BMP can be loaded.
  if (!note || note->PreviewID.isEmpty()) return;
  QImage preview;
  const QString path = note->PreviewPath();
  // Only a regular file is read (a FIFO would block).
  if (path.isEmpty() || !QFileInfo(path).isFile() || !preview.load(path, "BMP"))
    preview = shell::frmEmpty::instance().imgPicErr();
  List->setItemObjectTag(Index, std::make_shared<QImage>(preview));
}

void frmNotes::List_ItemClick(int Index) {
  const notes::CNotePtr note = NoteAt(Index);
  if (!note) return;
  // A file takes precedence over a link, and a note with neither opens in the editor. A file on a
  // note of type 0 that is not a picture leaves ok false and brings the warning.
  if (!note->File.isEmpty()) {
    bool ok = false;
    if (note->IsPicture()) {
      ok = notes::ShowNotePicture(note, true);
    } else if (note->NoteType != 0) {
      const QString path = note->FilePath();
      ok = !path.isEmpty() && engine::OpenDocument(path, QString(), false, false);
    }
    if (!ok) Warn(QStringLiteral("die Datei konnte nicht geladen werden."));
  } else if (!note->Link.isEmpty()) {
    engine::OpenWebPage(note->Link, false, true);
  } else {
    notes::EditNote(note, true, false);
  }
}

void frmNotes::List_ItemRightClick(int Index) {
  // A right click opens the editor for every kind of note, which is how notes whose left click
  // opens a file or page are edited.
  if (const notes::CNotePtr note = NoteAt(Index)) notes::EditNote(note, true, false);
}

void frmNotes::cmdCat_Click() { engine::frmOBMenu::OpenNotesMenu(); }

void frmNotes::cmdClose_Click() {
  notes::SaveChangedNoteCategories();
  figure::CloseOwnState(this, true, true);
}

QSize frmNotes::PreviewSize(int w, int h) {
  // Small pictures keep their size; larger ones get 94 on the longer side. 1000 × 500 becomes 94 ×
  // 47, and 300 × 600 becomes 47 × 94. A very flat 2000 × 5 rounds to a height of 0, which
  // MakePreview raises to 1.
  if (w <= 94 && h <= 94) return {w, h};
  if (w <= h) return {int(std::nearbyint(double(w) / h * 94)), 94};
  return {94, int(std::nearbyint(double(h) / w * 94))};
}

QString frmNotes::MakePreview(const notes::CNote& Note) {
  const QString file = Note.FilePath();
  // Only a regular file is read: a FIFO or a device would block the browser for good.
  if (file.isEmpty() || !QFileInfo(file).isFile()) return QString();
  QImageReader reader(file);
  reader.setAutoTransform(true);
  // Very large pictures are read already reduced.
  const QSize full = reader.size();
  // 4000 × 3000 is decoded at 940 × 705, which saves memory and still leaves plenty of detail for
  // 94 pixels. If the reader cannot tell the size beforehand, the picture is read whole.
  if (full.isValid() && (full.width() > 2000 || full.height() > 2000))
    reader.setScaledSize(full.scaled(940, 940, Qt::KeepAspectRatio));
  const QImage source = reader.read();
  if (source.isNull()) return QString();
  const QSize target = PreviewSize(full.isValid() ? full.width() : source.width(),
                                   full.isValid() ? full.height() : source.height());
  QImage preview(target.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  // The preview format has no alpha channel, so transparent parts of the source come out white.
  preview.fill(Qt::white);
  QPainter p(&preview);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRect(QPoint(0, 0), preview.size()), source);
  p.end();
  QString hex;
  const QString path = shell::GetUniqueTempFileName(notes::NotesPath(), QStringLiteral("prv"), &hex);
  // The caller gets the identifier from GetUniqueTempFileName, not the full path, and an empty
  // string if writing fails.
  if (!preview.save(path, "BMP")) return QString();
  return hex;
}

void frmNotes::tmrLoadPrev_Timer() {
  if (!aCategory_) return;
  for (int i = 1; i <= aCategory_->Notes.size(); ++i) {
    const notes::CNotePtr& n = aCategory_->Notes[i - 1];
    // Only visible pictures without a PreviewID qualify, so a large category costs no more than
    // what the user scrolls to.
    if (!n->IsPicture() || !n->PreviewID.isEmpty() || !List->ItemVisible(i)) continue;
    const QString id = MakePreview(*n);
    if (id.isEmpty()) {
      // The mark keeps an unreadable picture from being tried again on each tick. Changed is not
      // set for it, unlike for a real preview.
      n->PreviewID = QStringLiteral("|");
    } else {
      n->PreviewID = id;
      n->Changed = true;
    }
    List->setItemObjectTag(i, ListObject());
    List->DrawList();
    // One picture per tick: returning here lets the window handle input before the next one is
    // decoded.
    return;
  }
}

}  // namespace notes_ui
