#pragma once
// frmNote: the note editor (modal state "Note"): text, web address or source and category
// of one note; opens its file or page, shows a picture note, deletes the note after a
// question and turns a text note into a mini note on the figure.
#include <QLabel>
#include <QPlainTextEdit>

#include "controls/EditorCloseButtons.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCombo.h"
#include "notes/CNotesCategory.h"
#include "notes/ui/NotesDialog.h"

namespace notes_ui {

class frmNote : public NotesDialog {
  Q_OBJECT
  Q_PROPERTY(bool Changed READ Changed)

 public:
  explicit frmNote(QWidget* parent = nullptr);

  // A field was changed since Init.
  bool Changed() const { return changed_; }
  // The note was created for this editing: set before Init.
  bool IsNew() const { return isNew_; }
  void setIsNew(bool New) { isNew_ = New; }

  void Init(const notes::CNotePtr& Note);
  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("dialogs_noteedit") + helpSuffix_; }
  Q_INVOKABLE void AskForSave();

 private:
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdDelete_Click();
  void btnMinimize_Click();

  void SetCaptions();
  void MarkChanged();
  // Shows the editor's bubble again after a question, wherever its state stands now.
  void ShowOwnBubble();
  void RemoveFromCategory();
  bool isWebLink() const;
  // The large icon of the note's kind, with the note's own small icon on it.
  QPixmap iconPicture() const;
  // The rows below the link field, closed up when the file buttons are hidden.
  void layOutLowerRows();

  QLabel* lblType;
  QPlainTextEdit* txtNotes;
  QLabel* lblAddress;
  ctlOBCombo* txtLink;
  ctlButton* cmdOpenPage;
  ctlButton* cmdOpenFile;
  ctlButton* btnViewPic;
  ctlOBCombo* cmbCat;
  ctlButton* cmdOK;
  ctlButton* cmdCancel;
  ctlButton* cmdDelete;
  ctlButton* btnMinimize;

  EditorCloseButtons* closeButtons_ = nullptr;
  notes::CNotePtr note_;
  notes::CNotesCategoryPtr category_;
  qint32 type_ = 0;
  bool changed_ = false;
  bool isNew_ = false;
  bool saveLink_ = false;
  bool initDone_ = false;
  bool minimizing_ = false;
  bool closed_ = false;
  QLabel* catLabel_ = nullptr;
  QString item_, deleteTitle_, genitive_, helpSuffix_;
};

}  // namespace notes_ui
