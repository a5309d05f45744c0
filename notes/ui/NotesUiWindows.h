#pragma once
// The notes windows as the layers below reach them (installed by app/ at start), and the
// two openers of the notes menu.
#include "notes/NotesWindows.h"

namespace notes_ui {

class NotesUiWindows : public notes::NotesWindows {
 public:
  bool ShowAppointmentPicture(QWidget* Editor, const QString& File, const QString& Title, bool ShowGoOnButton,
                              bool DontClosePrevious) override;
  bool ShowNewNoteInput(const notes::CNotePtr& Note, const std::function<void()>& OnCreated) override;
  bool ShowNotes(const QString& CategoryID, const notes::CNotePtr& SelNote) override;
  bool EditNote(const notes::CNotePtr& Note, bool DontClosePrevious, bool IsNew) override;
  bool ShowNotePicture(const notes::CNotePtr& Note, bool DontClosePrevious) override;
  bool ShowDragDropDialog(const notes::DropProposal& Proposal) override;
  bool SaveDroppedPicture(const QMimeData& Data, const QString& Path) override;
  void RefreshIfNecessary() override;
  qint64 FileIcon(const QString& PathOrType) override;
  void DestroyIcon(qint64 Icon) override;
};

// The category manager (modal state "NotesCategories") on the first category.
void ShowNotesCategories();
// The clipboard note window (modal state "AddNoteFromCB") above the notes browser.
void ShowClipboardNote();

}  // namespace notes_ui
