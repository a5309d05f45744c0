#pragma once
// frmCalSettings ("Kalendereinstellungen"): the ordered list of appointment rules, one row
// per rule with its description. New rules, the rule editor on a click, reordering by
// dragging (rows holding the general rules stay on top), the reminder settings. The window
// works on copies of the rules: only OK replaces the rule list and writes "ApmRules.ini".
// Opened by the settings menu as the modal figure state "CalSettings".
#include <QLabel>
#include <QWidget>

#include "calendar_commands/AppmntRules.h"
#include "controls/BubbleWindow.h"
#include "controls/ListDropReorder.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBList.h"

namespace calendar_commands_ui {

// Opens the calendar settings window (one at a time); False when it cannot be shown.
bool ShowCalSettings();

class frmCalSettings : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex MEMBER StateIndex)

 public:
  explicit frmCalSettings(QWidget* parent = nullptr);
  ~frmCalSettings() override;

  // Whether OK or Abbrechen closed the window.
  bool Closed() const { return Closed_; }

  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("dialogs_settings_appointmentrules"); }
  // Call-backs of the rule editor.
  void ChangeItem(int Index);
  void DeleteItem(int Index);

  // The working copy of the rule in a row.
  calendar_commands::AppmntRulePtr RowRule(int Row) const;
  bool RulesChanged() const { return RulesChanged_; }

  // A drag of row DragItem dropped on Target (its second half when After).
  void DropRow(int DragItem, int Target, bool After);
  // The dragging of rows in the list.

 private:
  int StateIndex = 0;
  bool Closed_ = false;
  void cmdNew_Click();
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdRemindSettings_Click();
  void List_ItemClick(int Index);
  controls::ListDropReorder* Reorder;
  QLabel* Label1;
  QLabel* Label2;
  ctlOBList* List;
  QLabel* Label3;
  ctlButton* cmdNew;
  QWidget* Line1;
  ctlButton* cmdRemindSettings;
  ctlButton* cmdOK;
  ctlButton* cmdCancel;

  void UpdateHint();
  // Places the hint and the rows below it after the hint's text changed.
  void LayOut();
  int FixedRows() const;

  bool RulesChanged_ = false;
};

}  // namespace calendar_commands_ui
