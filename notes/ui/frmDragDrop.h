#pragma once
// frmDragDrop: the bubble after something was dropped on the figure (modal state
// "DragDrop"): what can be done with it, the category, and the actions as questions.
#include <QLabel>
#include <QPixmap>

#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"
#include "notes/NotesDrop.h"
#include "notes/ui/NotesDialog.h"

namespace notes_ui {

class frmDragDrop : public NotesDialog {
  Q_OBJECT

 public:
  explicit frmDragDrop(QWidget* parent = nullptr);
  ~frmDragDrop() override;

  // InputAvailable / CommandsAvailable: whether the input line and the user-command
  // editor can be shown now.
  void Init(const notes::DropProposal& Proposal, bool InputAvailable, bool CommandsAvailable);
  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const;
  // Performs the action of a row (its key); public for the tests.
  void DoAction(const QString& Key);

  int NoteType() const { return noteType_; }

 private:
  QLabel* Label1;
  QLabel* lblAction;
  QLabel* Label2;
  ctlOBCombo* cmbCat;
  QLabel* lblDoYouWant;
  ctlOBList* List;

  // The rows of the action list: text and action word; an empty pair is a separator.
  using ActionRows = QList<std::pair<QString, QString>>;
  // What can be done with the drop: the sentence that says it (the rows are added).
  QString ProposeActions(bool InputAvailable, bool CommandsAvailable, ActionRows& rows);
  void LayOut(const QString& action, const ActionRows& rows);
  // The actions: the window closes (its list closed, a stored file nobody filed removed)
  // and the action runs.
  void CloseForAction(bool ShowOther);
  void WriteToInput(const QString& Text);
  void AddUserCommand(bool ForFile);
  void AddToQuickAccessMenu(bool ForFile);
  void FileInCategory(const QString& Key);
  void List_ItemClick(int Index);
  void FillCategoryCombo();
  void RemoveOrphan();
  // The picture beside the title: the dropped item's icon or a large icon.
  QPixmap iconPicture() const;
  notes::DropProposal p_;
  int noteType_ = 0;
  int iconKind_ = 0;  // 0 the item's icon, 1 large icon 2, 2 large icon 5, 3 several files
  bool filed_ = false;
};

}  // namespace notes_ui
