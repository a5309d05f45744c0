#pragma once
// frmAppointment: the appointment editor, the modal figure state "Appointment". One new
// window per edit. Every field lives in the window, the period in a private copy
// (WorkDateTime), until OK writes them to the appointment; closing without OK leaves the
// appointment as it was. A series is always edited as a whole.
//
// Two pages: the standard page (period, category, reminder) and the extended page (notes
// and a picture file). The locks of the appointment's flags make fields read-only:
// calNoEdit (2) all but notes and picture, calNoDTChange (4) the period; calOnlyRemind (8)
// shows the smaller layout of an appointment that exists only to remind.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

#include "controls/BubbleWindow.h"
#include "controls/EditorCloseButtons.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCheckBox.h"
#include "controls/ctlOBCombo.h"
#include "cycalendar/Types.h"

namespace calendar_commands_ui {

class frmAppointment : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex MEMBER StateIndex)

 public:
  explicit frmAppointment(QWidget* parent = nullptr);
  ~frmAppointment() override;

  // False for an appointment that was made but is not stored yet (set before Init).
  bool ExistedBefore() const { return ExistedBefore_; }
  void setExistedBefore(bool Existed) { ExistedBefore_ = Existed; }
  // Whether the window closed itself (OK, close, delete).
  bool Closed() const { return Closed_; }

  // Opens a new editor for the appointment as the state "Appointment" (or first its
  // picture). False when there is no figure to show it.
  static bool Open(const cycalendar::AppointmentPtr& Apm, bool DontClosePrevious, bool OnModal, bool IsNew,
                   bool NoPicture);

  // Fills the window; Out_ShowPic becomes True when the appointment has a picture file.
  void Init(const cycalendar::AppointmentPtr& Appmnt, bool OnModal, bool& Out_ShowPic);
  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const;
  // Shows the picture file in the picture viewer; False when none was shown.
  bool ShowPicture(bool ShowGoOnButton, bool DontClosePrevious);

  // Call-backs of the category dialog and the series dialog.
  Q_INVOKABLE void CategoryChanged(bool WasNew);
  Q_INVOKABLE void CategoryDeleted();
  void SetDateTime(const cycalendar::DateTimePtr& NDT);

  // The editor's private copy of the period.
  const cycalendar::DateTimePtr& WorkDateTime() const { return WorkDateTime_; }
  bool IsChanged() const { return IsChanged_; }
  int PageIndex() const { return PageIndex_; }

 private:
  int StateIndex = 0;
  bool ExistedBefore_ = true;
  bool Closed_ = false;

  // Handlers of the buttons.
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdDelete_Click();
  void btnMore_Click();
  void cmdSeries_Click();
  void cmdCategory_Click();
  void cmdRemind_Click();
  void cmdChoosePic_Click();
  void cmdViewPic_Click();
  // Commits one period field as on leaving it; False when the field refused its text
  // (it is emptied and keeps the focus).
  bool ValidateDateTimeField(ctlOBCombo* Ctl, int Kind, bool IsEnd);
  // Writes every field to the appointment; False (and nothing written) when a field or
  // the reminder offset was refused.
  bool SaveAppointment();

  QLabel* Label1;
  QLabel* Label2;
  ctlOBCombo* txtTitle;
  ctlButton* btnMore;
  ctlButton* cmdSeries;
  QWidget* picPage[2];
  QLabel* Label3;
  ctlOBCombo* cmbStartDate;
  ctlOBCombo* cmbStartTime;
  QLabel* Label5;
  ctlOBCombo* cmbEndDate;
  ctlOBCombo* cmbEndTime;
  QLabel* Label4;
  ctlOBCombo* cmbDuration;
  ctlOBCheckBox* chkAllDay;
  QLabel* lblSeries;
  QLabel* Label7;
  ctlOBCombo* cmbCategory;
  ctlButton* cmdCategory;
  QLabel* Label8;
  ctlOBCombo* cmbRemind;
  ctlOBCombo* cmbRemindTime;
  ctlButton* cmdRemind;
  QLabel* imgRemind;
  QLabel* Label6;
  QPlainTextEdit* txtNotes;
  QLabel* Label9;
  ctlOBCombo* txtPicture;
  ctlButton* cmdChoosePic;
  ctlButton* cmdViewPic;
  ctlButton* cmdDelete;
  ctlButton* cmdCancel;
  ctlButton* cmdOK;
  QWidget* Line2;
  QWidget* Line5;
  QWidget* Line6;

  // Building the window: the name rows above the pages (gives the pages' top), the period
  // rows (gives their bottom), the category and reminder rows below them, the extended
  // page, the lists of the fields and the fields' signals.
  int BuildNameRows();
  int BuildPeriodRows();
  void BuildCategoryAndReminderRows(int PeriodBottom);
  void BuildExtendedPage();
  void FillLists();
  void ConnectFields();
  // Filling the window (Init's steps): the private period, the reminder fields, the locks
  // of the appointment's flags and the smaller layout of an appointment that only reminds.
  void TakePeriod(const cycalendar::Appointment& Appmnt);
  void ShowReminder(const cycalendar::Appointment& Appmnt);
  void ApplyLocks();
  void ShowOnlyRemindLayout();
  void MarkChanged();
  void ShowCaption();
  // The pages' height follows what the standard page shows.
  void LayOutPages();
  void TracePlaces();
  void FillCategories();
  void KeepNotesWithinLimit();
  void cmbRemind_Change();
  void cmbCategory_Change();
  // Period fields (frmAppointment_period.cpp).
  void ConnectPeriodFields();
  void ShowDateTimeFields();
  void ApplyDateTimeValue(cycalendar::Date Value, int Kind, bool IsEnd);
  void AllDayChanged();
  void FillDurationList();
  void ShowSeriesLayout();
  void PlaceTimeFields();
  // Saving and closing (frmAppointment_save.cpp).
  void CloseEditor(bool ReturnToView);
  void CloseState(bool ShowOther);
  void Warn(const QString& Text);

  // "Schließen" until the first change, then "OK" and "Abbrechen".
  EditorCloseButtons* closeButtons_ = nullptr;
  cycalendar::AppointmentPtr EditAppointment;
  cycalendar::DateTimePtr WorkDateTime_;
  bool IsChanged_ = false;
  bool InitDone = false;
  int PageIndex_ = 0;
  bool PictureChanged = false;
  bool Filling = false;
  // A date or time field that refused what was typed and stands empty: a click on OK that
  // took the keyboard from it stops there as Enter does, instead of saving the old value.
  QPointer<ctlOBCombo> refusedField_;
  bool OnlyRemindLayout = false;
  // Where the fields stand, right of their captions.
  int FieldX = 0;
  int OrbelinFlags = 0;
  qint32 Flags = 0;
};

}  // namespace calendar_commands_ui
