// The settings window: what it shows, and what OK and Cancel change.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "DriveControls.h"
#include "Wait.h"
#include "controls/ctlOBCheckBox.h"
#include "figure/FigureSettings.h"
#include "figure/frmSettings.h"
#include "shell/modRegTools.h"

using namespace figure;

namespace {

const QString RunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString RunValue = QStringLiteral("Calyra Orbelin");

// A settings window shown with the keyboard, as the figure shows it.
QPointer<frmSettings> openSettings() {
  QPointer<frmSettings> w = new frmSettings;
  testsupport::showActive(w);
  return w;
}

bool ticked(const QWidget* w, const char* box) {
  auto* check = testsupport::findControl<ctlOBCheckBox>(w, QString::fromLatin1(box));
  return check && check->Checked();
}

// A click on the box ticks or unticks it.
void tick(const QWidget* w, const char* box) {
  if (auto* check = testsupport::findControl<ctlOBCheckBox>(w, QString::fromLatin1(box)))
    QTest::mouseClick(check, Qt::LeftButton);
}

}  // namespace

TEST(SettingsWindow, ShowsTheSettingsAndOkAppliesThemAndWritesTheAutostartAtOnce) {
  shell::DeleteRegEntry(RunKey, RunValue);
  FigureSettings saved = Settings();
  Settings().WelcomeDlg = true;
  Settings().WelcomeHelp = false;
  Settings().SimpleGraph = false;
  Settings().StratadeskEnabled = false;

  QPointer<frmSettings> w = openSettings();
  EXPECT_FALSE(ticked(w, "chkWinStart"));
  EXPECT_TRUE(ticked(w, "chkWelcomeDlg"));
  EXPECT_FALSE(ticked(w, "chkWelcomeHelp"));
  auto* standby = testsupport::findControl<ctlOBCombo>(w, QStringLiteral("cmbStandby"));
  auto* idle = testsupport::findControl<ctlOBCombo>(w, QStringLiteral("cmbNoAction"));
  ASSERT_TRUE(standby && idle);
  EXPECT_EQ(standby->ListCount(), 4);
  EXPECT_EQ(standby->Item(2), "Uhr");
  EXPECT_EQ(w->HelpTopic(), "dialogs_settings_app");
  // The idle pose follows a new standby pose.
  testsupport::chooseComboItem(standby, QStringLiteral("Uhr"));
  EXPECT_EQ(idle->SelectedItem(), 2);

  for (const char* box : {"chkWinStart", "chkWelcomeDlg", "chkWelcomeHelp", "chkSimpleGraph"}) tick(w, box);
  EXPECT_TRUE(ticked(w, "chkWinStart"));
  testsupport::clickButton(w, "ctlButton1");
  EXPECT_FALSE(Settings().WelcomeDlg);
  EXPECT_TRUE(Settings().WelcomeHelp);
  EXPECT_TRUE(Settings().SimpleGraph);
  const QString run = shell::GetRegString(RunKey, RunValue);
  EXPECT_TRUE(run.startsWith(QLatin1Char('"')) && run.endsWith(QLatin1Char('"'))) << run.toStdString();
  EXPECT_TRUE(waitFor([&] { return w.isNull(); }));

  // Unticking removes the entry; a second window sees it ticked.
  QPointer<frmSettings> again = openSettings();
  EXPECT_TRUE(ticked(again, "chkWinStart"));
  tick(again, "chkWinStart");
  testsupport::clickButton(again, "ctlButton1");
  EXPECT_TRUE(shell::GetRegString(RunKey, RunValue).isEmpty());
  Settings() = saved;
}

TEST(SettingsWindow, CancelAndAnUnchangedAutostartTouchNothing) {
  shell::SaveRegString(RunKey, RunValue, QStringLiteral("\"/elsewhere/orbelin\""));
  FigureSettings saved = Settings();
  Settings().WelcomeDlg = true;
  QPointer<frmSettings> w = openSettings();
  tick(w, "chkWelcomeDlg");
  testsupport::clickButton(w, "ctlButton2");
  EXPECT_TRUE(Settings().WelcomeDlg);
  QPointer<frmSettings> ok = openSettings();
  testsupport::clickButton(ok, "ctlButton1");
  // The entry another path wrote stays as it was.
  EXPECT_EQ(shell::GetRegString(RunKey, RunValue), "\"/elsewhere/orbelin\"");
  // Without a desktop that can move windows, layers cannot be switched on: the setting stays off.
  Settings().StratadeskEnabled = false;
  QPointer<frmSettings> layers = openSettings();
  tick(layers, "chkStratadesk");
  EXPECT_TRUE(ticked(layers, "chkStratadesk"));
  testsupport::clickButton(layers, "ctlButton1");
  EXPECT_FALSE(Settings().StratadeskEnabled);
  shell::DeleteRegEntry(RunKey, RunValue);
  Settings() = saved;
}
