#pragma once
// frmAppmntRules ("Terminregel bearbeiten"): one appointment rule of the settings window:
// how a new appointment's title is compared, and the duration, reminder and category a
// matching appointment gets. It writes the rule only when OK passes every check and then
// reports back to the settings window by the rule's row. Modal figure state "AppmntRule".
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "calendar_commands/AppmntRules.h"
#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCombo.h"

namespace calendar_commands_ui {

class frmCalSettings;

class frmAppmntRules : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex MEMBER StateIndex)

 public:
  explicit frmAppmntRules(QWidget* parent = nullptr);
  ~frmAppmntRules() override;

  // The settings window whose row the editor works on.
  void setSettings(frmCalSettings* Window) { Settings = Window; }
  // Whether OK or Abbrechen closed the editor.
  bool Closed() const { return Closed_; }

  static frmAppmntRules* Open(const calendar_commands::AppmntRulePtr& Rule, int Index, bool IsNew,
                              frmCalSettings* Settings);

  void Init(const calendar_commands::AppmntRulePtr& Rule, int Index, bool IsNew);
  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("dialogs_settings_editrule"); }
  Q_INVOKABLE void CategoryChanged(bool WasNew);
  Q_INVOKABLE void CategoryDeleted();

  // The duration check; False empties the field and keeps the focus there.
  bool CheckDuration();

 private:
  int StateIndex = 0;
  QPointer<frmCalSettings> Settings;
  bool Closed_ = false;
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdDelete_Click();
  void cmdCategory_Click();
  QLabel* Label1;
  ctlOBCombo* cmbCriterion;
  ctlOBCombo* txtCriterion;
  ctlOBCombo* cmbAll;
  QLabel* Label3;
  QLabel* Label5;
  ctlOBCombo* cmbDuration;
  ctlOBCombo* cmbRemind;
  ctlOBCombo* cmbRemindTime;
  ctlOBCombo* cmbCategory;
  ctlButton* cmdCategory;
  ctlButton* cmdDelete;
  ctlButton* cmdCancel;
  ctlButton* cmdOK;

  void FillCategories();
  void ShowDuration();
  int RemindCode() const;
  void cmbRemind_Change();
  void Close();
  // Places the rows below the criterion: the explanation of a general rule may take
  // several lines.
  void LayOut();

  calendar_commands::AppmntRulePtr Rule;
  int Index = 0;
  bool IsNew = false;
  double WorkDuration_ = 0;
  int RemindOffset = -1;
  QWidget* Line7 = nullptr;
  QWidget* Line5 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label7 = nullptr;
};

}  // namespace calendar_commands_ui
