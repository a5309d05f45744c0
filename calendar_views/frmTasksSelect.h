#pragma once
// frmTasksSelect ("Aufgabenkriterien"): which tasks the task list shows, the active ones
// (with those completed within the last days) or those of a period. It reads the criteria
// when it is made and writes them back on OK, then the list fills itself again. A field
// is checked when its focus leaves and again on OK: an empty field gets its last value
// back, an unreadable one is emptied, and the focus stays in it; OK stops at the first
// field that fails. The period's first day never lies after its last day.
//
// Opened modal above the task list as the figure state "TasksSelect".
#include <QFrame>
#include <QLabel>
#include <QWidget>
#include <array>

#include "calendar_views/CalendarViewParts.h"
#include "controls/BubbleWindow.h"
#include "controls/ctlOBCheckBox.h"
#include "cycalendar/Types.h"

namespace calendar_views {

class frmTasksSelect : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex MEMBER StateIndex)

 public:
  explicit frmTasksSelect(QWidget* parent = nullptr);

  // Makes the dialog and opens it above the task list.
  static frmTasksSelect* Open();

  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("dialogs_taskscriteria"); }

  // The field checks (false: refused, the focus stays in the field).
  bool ValidateDays();
  bool ValidateDate(int Index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int StateIndex = 0;
  QLabel* Label1;
  ctlOBCheckBox* optActive;
  QLabel* Label2;
  ctlOBCombo* txtDays;
  QLabel* Label3;
  ctlOBCheckBox* optOld;
  QLabel* Label4;
  std::array<ctlOBCombo*, 2> cmbDate;
  QLabel* Label5;
  QFrame* Line1;
  ctlButton* cmdOK;
  ctlButton* cmdCancel;
  void cmdOK_Click();
  void cmdCancel_Click();

  void ShowDate(int Index);
  void EnableFields();
  void optActive_Click();
  void optOld_Click();
  void CloseWindow();

  int days_ = 0;
  std::array<cycalendar::Date, 2> dates_{};
  bool filling_ = true;
  // A check refused its field as the focus left it: the click that took the focus away
  // does not confirm the dialog.
  bool refused_ = false;
};

}  // namespace calendar_views
