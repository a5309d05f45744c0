#pragma once
// frmSettings: the program settings ("Programmeinstellungen"), a modal state beside the
// figure. OK applies the changes to the running program at once; the figure writes its
// settings when the program ends, the autostart entry is written at once.
#include <QFrame>
#include <QLabel>
#include <QWidget>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCheckBox.h"
#include "controls/ctlOBCombo.h"

namespace figure {

class frmSettings : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex READ StateIndex WRITE setStateIndex)

 public:
  explicit frmSettings(QWidget* parent = nullptr);
  ~frmSettings() override;

  // The index of the figure state that shows the window.
  int StateIndex() const { return stateIndex_; }
  void setStateIndex(int Index) { stateIndex_ = Index; }
  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("dialogs_settings_app"); }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void cmbStandby_Change();
  void ctlButton1_Click();  // OK
  void ctlButton2_Click();  // Abbrechen

  QLabel* Label1;
  QLabel* Label3;  // the program's name in the footer
  QLabel* Label2;
  ctlOBCombo* cmbStandby;
  QLabel* Label4;
  ctlOBCombo* cmbNoAction;
  ctlOBCheckBox* chkWinStart;
  ctlOBCheckBox* chkWelcomeDlg;
  ctlOBCheckBox* chkWelcomeHelp;
  ctlOBCheckBox* chkSimpleGraph;
  ctlOBCheckBox* chkStratadesk;
  ctlButton* ctlButton1;
  ctlButton* ctlButton2;
  QLabel* Label6;  // "Hilfe mit F1" in the footer
  QFrame* Line1;

  int stateIndex_ = 0;
  bool WinStartWas = false;
  bool SettingsLoaded = false;
};

// Opens the settings window as the modal state "Settings".
void ShowSettings();

}  // namespace figure
