#pragma once
// frmAddNote ("Aus der Zwischenablage einfügen", modal state "AddNoteFromCB"): turns the
// clipboard's text or picture into a note of the category shown in the notes browser.
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

#include "controls/CYPicView.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCombo.h"
#include "notes/ui/NotesDialog.h"

namespace notes_ui {

class frmAddNote : public NotesDialog {
  Q_OBJECT

 public:
  explicit frmAddNote(QWidget* parent = nullptr);

  // Formats: 2 picture ("Bild"), 3 metafile ("Grafik"), 1 text ("Text"), 0 nothing.
  void ReadClipboardFormats();
  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("features_notes_add_menu"); }

 private:
  void cmdOK_Click();
  QLabel* Label1;
  ctlOBCombo* cmbType;
  ctlButton* cmdRefresh;
  QGroupBox* fraText;
  QPlainTextEdit* txtText;
  CYPicView* PicView;
  ctlButton* btnZoomFull;
  ctlButton* btnZoomWind;
  ctlButton* cmdOK;
  ctlButton* cmdCancel;

  void cmbType_Change();
  int format_ = 0;
  bool ShowingPicture = false;
};

}  // namespace notes_ui
