#pragma once
// frmSeries ("Serieneigenschaften"): whether an appointment repeats, by which rule (one
// German sentence, read through "Serial.obc"), from which day and until which day. It
// works on the period it is given and hands the result back to its Caller's SetDateTime
// on OK; Cancel hands nothing back. Opened as the modal figure state "AppmntSeriesEdit".
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCheckBox.h"
#include "controls/ctlOBCombo.h"
#include "cycalendar/Types.h"

namespace calendar_commands_ui {

class frmAppointment;

class frmSeries : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex MEMBER StateIndex)

 public:
  explicit frmSeries(QWidget* parent = nullptr);
  ~frmSeries() override;

  // The appointment editor that OK hands the period to.
  void setCaller(frmAppointment* Editor);
  // Whether OK or Abbrechen closed the window.
  bool Closed() const { return Closed_; }

  void Init(const cycalendar::DateTimePtr& DateTimeCopy);
  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("dialogs_seriesproperties"); }
  // Called by the repetition editor after it wrote a new sentence into txtSeries.
  Q_INVOKABLE void SeriesTextChanged();

  const cycalendar::DateTimePtr& WorkDateTime() const { return WorkDateTime_; }

  // The field checks; False keeps the focus in the field.
  bool CheckSeriesText();
  bool CheckStartDate();
  bool CheckStartMonth();
  bool CheckEndDate();

 private:
  int StateIndex = 0;
  QPointer<frmAppointment> Caller;
  bool Closed_ = false;
  void chkIsSeries_Click();
  void chkEndDate_Click();
  void txtSeries_Click3Dots();
  void cmdOK_Click();
  void cmdCancel_Click();
  QLabel* Label1;
  ctlOBCheckBox* chkIsSeries;
  QLabel* lblNoSeries;
  QLabel* lblOccurency;
  ctlOBCombo* txtSeries;
  QLabel* lblInvalid;
  QLabel* lblStartDate;
  ctlOBCombo* cmbStartDate;
  ctlOBCombo* cmbStartMonth;
  ctlOBCheckBox* chkEndDate;
  ctlOBCombo* cmbEndDate;
  ctlButton* cmdOK;
  ctlButton* cmdCancel;

  // Building the window: the rows of the rule (gives where the line below them goes), the
  // start and end rows, and the fields' signals.
  int BuildRuleRows(int BodyWidth);
  void BuildPeriodRows(const QString& StartCaption, const QString& EndCaption, int FieldX, int Top);
  void ConnectFields();
  void ConnectDatePickers();
  cycalendar::DateTimeSerialPtr Series() const;
  void Refresh(bool ByUser);
  void ArrangeStartFields();
  void Close();

  // The wide place of the start field (a date, a year) and its narrow place beside the
  // month.
  QRect StartLg, StartSm;
  cycalendar::DateTimePtr WorkDateTime_;
  cycalendar::DateTimeSerialPtr SavedSeries;
  bool Filling = false;
};

}  // namespace calendar_commands_ui
