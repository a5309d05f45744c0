// The settings window: what it shows, and what OK and Cancel change.
#include <gtest/gtest.h>

#include "Wait.h"

#include <QPointer>

#include "figure/FigureSettings.h"
#include "figure/frmSettings.h"
#include "shell/modRegTools.h"

using namespace figure;

namespace {

const QString RunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString RunValue = QStringLiteral("Calyra Orbelin");

}  // namespace

TEST(SettingsWindow, ShowsTheSettingsAndOkAppliesThemAndWritesTheAutostartAtOnce) {
  shell::DeleteRegEntry(RunKey, RunValue);
  FigureSettings saved = Settings();
  Settings().WelcomeDlg = true;
  Settings().WelcomeHelp = false;
  Settings().SimpleGraph = false;
  Settings().StratadeskEnabled = false;

  QPointer<frmSettings> w = new frmSettings;
  EXPECT_FALSE(w->chkWinStart->Checked());
  EXPECT_TRUE(w->chkWelcomeDlg->Checked());
  EXPECT_FALSE(w->chkWelcomeHelp->Checked());
  EXPECT_EQ(w->cmbStandby->ListCount(), 4);
  EXPECT_EQ(w->cmbStandby->Item(2), "Uhr");
  EXPECT_EQ(w->HelpTopic(), "dialogs_settings_app");
  // The idle pose follows a new standby pose.
  w->cmbStandby->setSelectedItem(2);
  w->cmbStandby_Change();
  EXPECT_EQ(w->cmbNoAction->SelectedItem(), 2);

  w->chkWinStart->setChecked(true);
  w->chkWelcomeDlg->setChecked(false);
  w->chkWelcomeHelp->setChecked(true);
  w->chkSimpleGraph->setChecked(true);
  w->ctlButton1_Click();
  EXPECT_FALSE(Settings().WelcomeDlg);
  EXPECT_TRUE(Settings().WelcomeHelp);
  EXPECT_TRUE(Settings().SimpleGraph);
  const QString run = shell::GetRegString(RunKey, RunValue);
  EXPECT_TRUE(run.startsWith(QLatin1Char('"')) && run.endsWith(QLatin1Char('"'))) << run.toStdString();
  EXPECT_TRUE(waitFor([&] { return w.isNull(); }));

  // Unticking removes the entry; a second window sees it ticked.
  QPointer<frmSettings> again = new frmSettings;
  EXPECT_TRUE(again->WinStartWas);
  again->chkWinStart->setChecked(false);
  again->ctlButton1_Click();
  EXPECT_TRUE(shell::GetRegString(RunKey, RunValue).isEmpty());
  Settings() = saved;
}

TEST(SettingsWindow, CancelAndAnUnchangedAutostartTouchNothing) {
  shell::SaveRegString(RunKey, RunValue, QStringLiteral("\"/elsewhere/orbelin\""));
  FigureSettings saved = Settings();
  Settings().WelcomeDlg = true;
  QPointer<frmSettings> w = new frmSettings;
  w->chkWelcomeDlg->setChecked(false);
  w->ctlButton2_Click();
  EXPECT_TRUE(Settings().WelcomeDlg);
  QPointer<frmSettings> ok = new frmSettings;
  ok->ctlButton1_Click();
  // The entry another path wrote stays as it was.
  EXPECT_EQ(shell::GetRegString(RunKey, RunValue), "\"/elsewhere/orbelin\"");
  // Without a desktop that can move windows, layers cannot be switched on: the setting stays off.
  Settings().StratadeskEnabled = false;
  QPointer<frmSettings> layers = new frmSettings;
  layers->chkStratadesk->setChecked(true);
  layers->ctlButton1_Click();
  EXPECT_FALSE(Settings().StratadeskEnabled);
  shell::DeleteRegEntry(RunKey, RunValue);
  Settings() = saved;
}
