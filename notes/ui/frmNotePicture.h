#pragma once
// frmNotePicture: the picture viewer ("Bild betrachten") for a picture note (state
// "NotePicture") or an appointment's picture (state "AppmntPicture"): fit to the window or
// actual size, open the file, go to the note's properties, close.
#include <QLabel>
#include <QPointer>

#include "controls/CYPicView.h"
#include "controls/ctlButton.h"
#include "notes/CNote.h"
#include "notes/ui/NotesDialog.h"

namespace notes_ui {

class frmNote;

class frmNotePicture : public NotesDialog {
  Q_OBJECT

 public:
  explicit frmNotePicture(QWidget* parent = nullptr);
  // The note editor the picture was opened from, and the appointment editor to show again
  // once the viewer closes.
  void setLoadedFromNote(frmNote* Editor);
  void setShowAppointmentAfter(QWidget* Editor) { ShowAppointmentAfter = Editor; }

  void Init(const notes::CNotePtr& Note);
  void InitFromFile(const QString& File, bool ShowGoOnButton);
  // Another title than "Bild betrachten" (an appointment's picture).
  void SetTitleText(const QString& Title);
  // Opens the viewer as a modal state of the figure.
  void Open(const QString& Code, bool DontClosePrevious);
  Q_INVOKABLE void Form_Show();

 private:
  QPointer<frmNote> LoadedFromNote;
  QPointer<QWidget> ShowAppointmentAfter;
  void btnClose_Click();
  void btnProperties_Click();
  QLabel* lblTitle;
  CYPicView* picView;
  ctlButton* btnZoomWind;
  ctlButton* btnZoomFull;
  ctlButton* btnOpen;
  ctlButton* btnProperties;
  ctlButton* btnClose;

  // Shows the picture file; a path that is no regular file is not read.
  void LoadPicture(const QString& File);
  void SetOpenIcon(const QString& File);
  notes::CNotePtr note_;
};

}  // namespace notes_ui
