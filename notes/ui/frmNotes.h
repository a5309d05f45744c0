#pragma once
// frmNotes: the notes browser ("Ablage", state "Notes"): the notes of one category as a
// grid of cells with icons and picture previews, the category combo and the notes menu.
// One window per process; notes are dragged out to other programs and moved or copied
// inside the grid (frmNotes_drag.cpp).
#include <QLabel>
#include <QTimer>

#include "controls/ctlButton.h"
#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"
#include "notes/CNotesCategory.h"
#include "notes/ui/NotesDialog.h"
#include "shell/ui/SingleWindow.h"

class QMimeData;

namespace notes_ui {

class NoteListItem;

// The MIME type of notes dragged inside the browser: the source category's identity and
// the 1-based index of the note (8 bytes, little-endian).
inline const char* kNoteItemMime = "application/x-calyra-orbelin-note-item";

class frmNotes : public NotesDialog, public shell::SingleWindow<frmNotes> {
  Q_OBJECT

 public:
  explicit frmNotes(QWidget* parent = nullptr);
  ~frmNotes() override;
  // Instance(): the one browser (made on first use); Existing(): the browser if there is one.
  // Loaded: shown as a state and not closed since; aCategory the category it shows.
  bool Loaded() const { return Loaded_; }
  const notes::CNotesCategoryPtr& aCategory() const { return aCategory_; }

  void Init(const QString& Category, const notes::CNotePtr& SelNote);
  void DoRefresh();
  void CategRefresh();
  void RefreshIfNecessary();
  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("features_notes_about"); }

  // A preview picture for a picture note (at most 94 × 94); the file name of the preview
  // made, or "" when the picture cannot be read or the preview not written.
  static QString MakePreview(const notes::CNote& Note);
  // The size of a preview for a picture of w × h pixels.
  static QSize PreviewSize(int w, int h);

  // Drag and drop (frmNotes_drag.cpp), public for the tests.
  int GetDraggedNoteIndex(const QMimeData* Data) const;
  void StartDrag(int Index, QMimeData* Data, int& AllowedEffects);
  void SetDragData(int Index, QMimeData* Data, const QString& Format);
  void CompleteDrag();
  void DragOver(const QMimeData* Data, int& Effect, int Shift, double X, double Y, int State);
  void DragDrop(const QMimeData* Data, int& Effect, int Shift, double X, double Y);
  // Moves (Copy False) or copies the note at Source so that it stands before the note at
  // Target (FirstHalf) or after it; a move that leaves it in its place changes nothing.
  bool MoveOrCopyNote(int Source, int Target, bool FirstHalf, bool Copy);

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  bool Loaded_ = false;
  notes::CNotesCategoryPtr aCategory_;
  QLabel* Label1;
  QFrame* Line4;
  ctlOBList* List;
  ctlOBCombo* cmbCat;
  ctlButton* cmdClose;
  ctlButton* cmdCat;
  QTimer tmrLoadPrev;
  int DropMode = 0;

  void FillCategoryCombo(const QString& Wanted);
  void cmbCat_Change();
  void List_ItemClick(int Index);
  void List_ItemRightClick(int Index);
  void List_GetItemPicture(int Index);
  void cmdCat_Click();
  void cmdClose_Click();
  void tmrLoadPrev_Timer();
  notes::CNotePtr NoteAt(int Index) const;

  notes::CNotePtr selNote_;
  // The note being dragged and the file written for it (once a target asked for one).
  notes::CNotePtr dragNote_;
  QString dragFile_;
  bool filling_ = false;
};

}  // namespace notes_ui
