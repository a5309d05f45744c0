#pragma once
// frmNewNote: the bubble after a typed note (state "NewNote"): what was created, the
// category to file it in, and the next steps (edit, show the category, undo). The note is
// filed when the window goes away in any way but "undo".
#include <QFrame>
#include <QLabel>
#include <functional>

#include "controls/FollowUpBody.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"
#include "notes/CNotesCategory.h"
#include "notes/ui/NotesDialog.h"

namespace notes_ui {

class frmNewNote : public NotesDialog {
  Q_OBJECT

 public:
  explicit frmNewNote(QWidget* parent = nullptr);
  ~frmNewNote() override;

  void Init(const notes::CNotePtr& Note, const std::function<void()>& OnCreated = {});
  // Files the note in the chosen category and saves the changed categories.
  void Create();
  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("features_notes_create"); }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QLabel* lblTitle;
  QLabel* lblInformation;
  QLabel* lblCat;
  ctlOBCombo* cmbCat;
  QFrame* Line1;
  QLabel* lblDoYouWant;
  ctlOBList* List;
  ctlButton* cmdClose;

  void List_ItemClick(int Index);
  FollowUpBody body_;
  notes::CNotePtr note_;
  std::function<void()> onCreated_;
  bool doCreate_ = false;
};

}  // namespace notes_ui
