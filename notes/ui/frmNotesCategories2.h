#pragma once
// frmNotesCategories2 ("Ablagen verwalten", modal state "NotesCategories"): lists the
// categories, creates, renames and deletes them and exports one into a new folder.
#include <QLabel>

#include "controls/ctlButton.h"
#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"
#include "notes/CNotesCategory.h"
#include "notes/ui/NotesDialog.h"

namespace notes_ui {

class frmNotesCategories2 : public NotesDialog {
  Q_OBJECT

 public:
  explicit frmNotesCategories2(QWidget* parent = nullptr);
  ~frmNotesCategories2() override;

  void Init(const QString& Category);
  // CatName, or CatName " 2", " 3" ... : the first that no category has as Name or Caption.
  static QString GetFreeCatName(const QString& CatName);
  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("dialogs_settings_notes"); }

  // Commits the typed name (renames or creates); False when it was refused.
  bool CommitName();
  // The export into a chosen folder (the folder chooser is skipped); public for the tests.
  void ExportTo(const QString& Target);

  notes::CNotesCategoryPtr Selected() const { return selected_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void cmdNew_Click();
  void cmdDelete_Click();
  void cmdExport_Click();
  void cmdCancel_Click();
  QLabel* Label1;
  QLabel* lblTitle;
  ctlOBList* List;
  QLabel* lblCmd;
  ctlOBCombo* txtName;
  ctlButton* cmdNew;
  ctlButton* cmdDelete;
  ctlButton* cmdExport;
  ctlButton* cmdCancel;

  void FillCategoryList(const QString& Name, const notes::CNotesCategoryPtr& Object);
  void ShowSelectedCategory();
  notes::CNotesCategoryPtr selected_;
  QString shownCaption_;
};

}  // namespace notes_ui
