#pragma once
// frmRepetition ("Wiederholungsmuster bearbeiten"): edits a repetition rule given as a
// German sentence on one of four pages (daily, weekly, monthly, yearly). On OK it writes
// the sentence of the edited rule into the Text of its Destination and calls
// SeriesTextChanged() on RaiseChangeIn when that is set; it never hands a rule object back.
// Opened as the modal figure state "SeriesRepetition".
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCheckBox.h"
#include "controls/ctlOBCombo.h"
#include "cycalendar/Types.h"

namespace calendar_commands_ui {

class frmRepetition : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex MEMBER StateIndex)

 public:
  explicit frmRepetition(QWidget* parent = nullptr);
  ~frmRepetition() override;

  // The field whose "Text" OK sets to the rule's description, and the window whose
  // SeriesTextChanged() OK calls then.
  void setDestination(QObject* Field) { Destination = Field; }
  void setRaiseChangeIn(QObject* Window) { RaiseChangeIn = Window; }
  // Whether OK or Abbrechen closed the window.
  bool Closed() const { return Closed_; }

  void Init(const QString& InitStr, cycalendar::Date StartDate);
  Q_INVOKABLE void Form_Show();

  const cycalendar::DateTimeSerialPtr& WorkSeries() const { return WorkSeries_; }
  int CurrentPage() const { return CurrentPage_; }

  // The field checks; False empties the field and keeps the focus there.
  bool CheckInterval(ctlOBCombo* Field);
  bool CheckOrdinal(ctlOBCombo* Field);
  // Applies the fields of the page to the rule; False at the first refused field.
  bool ApplyPage();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int StateIndex = 0;
  QPointer<QObject> Destination;
  QPointer<QObject> RaiseChangeIn;
  bool Closed_ = false;
  void cmdOK_Click();
  void cmdCancel_Click();
  QLabel* Label1;
  ctlOBCombo* cmbMode;
  QWidget* picPage[4];
  ctlOBCombo* txt1Day;
  ctlOBCombo* txt2Week;
  ctlOBCheckBox* chk2Day[7];
  QLabel* Label8;
  ctlOBCombo* txt3Month;
  ctlOBCheckBox* opt3Type[2];
  ctlOBCombo* txt3mthDay;
  ctlOBCombo* txt3mthWeekday;
  ctlOBCheckBox* chk3Day[7];
  QLabel* Label12;
  ctlOBCombo* txt4Year;
  ctlOBCheckBox* opt4Type[2];
  ctlOBCombo* txt4mthDay;
  ctlOBCombo* cmb4in1;
  ctlOBCombo* txt4mthWeekday;
  ctlOBCombo* cmb4in2;
  ctlOBCheckBox* chk4Day[7];
  QLabel* Label13;
  ctlButton* cmdOK;
  ctlButton* cmdCancel;

  // Building the window: the weekly, monthly and yearly pages (the daily one is a single
  // row), every page as large as the largest below the mode row, the fields' lists and
  // their signals.
  void BuildWeeklyPage();
  void BuildMonthlyPage();
  void BuildYearlyPage();
  void FitPages(int PageTop);
  void FillLists();
  void ConnectFields();
  void cmbMode_Change();
  void FillPage();
  void WeekdayReadBack(int Page);
  void OptionClick(ctlOBCheckBox* const* Pair, int k);
  void MonthListChange(ctlOBCombo* List);
  bool UsesWeekdays() const;
  void Close();

  cycalendar::DateTimeSerialPtr WorkSeries_;
  int CurrentPage_ = 0;
  bool Filling = false;
};

}  // namespace calendar_commands_ui
