#pragma once
// frmRemindSettings: the general reminder settings ("Erinnerungseinstellungen") that apply
// to every appointment: the reminder window, the figure's animation, the trip to the
// screen centre, the sounds and the icon of postponed reminders. OK applies them to the
// running program; the figure writes them with its settings.
#include <QLabel>
#include <QWidget>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCheckBox.h"
#include "controls/ctlOBCombo.h"

namespace calendar_views {

class frmRemindSettings : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex MEMBER StateIndex)

 public:
  explicit frmRemindSettings(QWidget* parent = nullptr);
  ~frmRemindSettings() override;

  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("dialogs_settings_remind"); }

  // The sound choice of a stored sound value (1 "Standardton" for anything unknown).
  static int SoundItemOf(long RemindSound);

 private:
  int StateIndex = 0;
  QLabel* Label1;
  QLabel* Label2;
  ctlOBCheckBox* chkMessage;
  ctlOBCheckBox* chkPlayAni;
  ctlOBCheckBox* chkScreenCenter;
  ctlOBCheckBox* chkPlaySound;
  ctlOBCombo* cmbSound;
  ctlOBCheckBox* chkSysSound;
  QLabel* Label3;
  ctlOBCheckBox* chkRemindIcon;
  ctlButton* cmdOK;
  ctlButton* cmdCancel;
  void cmdOK_Click();
  void cmdCancel_Click();

  void chkMessage_Click();
  void chkPlaySound_Click();
  void chkSysSound_Click();
  void cmbSound_Click();
  bool ready_ = false;
};

// Opens a new reminder settings window as the modal state "RemindSettings" above the
// window that asked for it; false when there is no figure to show it.
bool ShowRemindSettingsWindow();

}  // namespace calendar_views
