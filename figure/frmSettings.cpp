#include "figure/frmSettings.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "controls/DialogParts.h"
#include "figure/FigureSettings.h"
#include "figure/FigureWindows.h"
#include "figure/HelpKey.h"
#include "figure/frmFigure.h"
#include "platform/ui/Fonts.h"
#include "shell/modRegTools.h"
#include "shell/ui/modMain.h"
#include "tools/modStratadesk.h"

namespace figure {

namespace {

const QString kRunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString kRunValue = QStringLiteral("Calyra Orbelin");
const char* const kPoses[4] = {"Standard", "Uhr", "Klein", "Minimieren"};

ctlOBCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, int y) {
  auto* c = new ctlOBCheckBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setCaption(caption);
  c->setGeometry(28, y, 290, 17);
  return c;
}

// The pose of a combo box's selection (item i = pose i − 1); keep when nothing is chosen.
long poseOf(const ctlOBCombo* combo, long keep) {
  const int item = combo->SelectedItem();
  return item >= 1 && item <= 4 ? long(item - 1) : keep;
}

}  // namespace

frmSettings::frmSettings(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  SetUpDialogWindow(this, "frmSettings");
  resize(340, 330);

  Label1 = DialogLabel(this, "Label1", QStringLiteral("Programmeinstellungen"), QRect(28, 12, 200, 16), false);
  Label1->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, true));
  Label3 = DialogLabel(this, "Label3", QStringLiteral("Calyra Orbelin"), QRect(28, 30, 200, 14), false);
  Label2 = DialogLabel(this, "Label2", QStringLiteral("Anzeige im Standby-Modus:"), QRect(28, 56, 150, 14), false);
  cmbStandby = new ctlOBCombo(this);
  cmbStandby->setObjectName(QStringLiteral("cmbStandby"));
  cmbStandby->setGeometry(180, 52, 130, 21);
  Label4 = DialogLabel(this, "Label4", QStringLiteral("Nach einiger Zeit:"), QRect(28, 84, 150, 14), false);
  cmbNoAction = new ctlOBCombo(this);
  cmbNoAction->setObjectName(QStringLiteral("cmbNoAction"));
  cmbNoAction->setGeometry(180, 80, 130, 21);
  chkWinStart = checkBox(this, "chkWinStart", QStringLiteral("Orbelin beim Start von Windows starten"), 120);
  chkWelcomeDlg =
      checkBox(this, "chkWelcomeDlg", QStringLiteral("Willkommensdialog beim Start von Orbelin anzeigen"), 144);
  chkWelcomeHelp = checkBox(this, "chkWelcomeHelp", QStringLiteral("Hilfebereich im Willkommensdialog anzeigen"), 168);
  chkSimpleGraph = checkBox(this, "chkSimpleGraph", QStringLiteral("Einfache Sprechblasen verwenden"), 192);
  chkStratadesk = checkBox(this, "chkStratadesk", QStringLiteral("Mehrere Bildschirmebenen aktivieren"), 216);
  Label6 = DialogLabel(this, "Label6", QStringLiteral("Hilfe mit F1"), QRect(28, 290, 100, 14), false);
  ctlButton1 = new ctlButton(this);
  ctlButton1->setObjectName(QStringLiteral("ctlButton1"));
  ctlButton1->setCaption(QStringLiteral("OK"));
  ctlButton1->setDefault(true);
  ctlButton1->setGeometry(150, 284, 76, 25);
  ctlButton2 = new ctlButton(this);
  ctlButton2->setObjectName(QStringLiteral("ctlButton2"));
  ctlButton2->setCaption(QStringLiteral("Abbrechen"));
  ctlButton2->setCancel(true);
  ctlButton2->setGeometry(234, 284, 76, 25);

  frmFigure* f = frmFigure::instance();
  const long standby = f ? f->Player().StandByState : 0;
  const long noAction = f ? f->Player().NoActionState : 0;
  for (ctlOBCombo* combo : {cmbStandby, cmbNoAction})
    for (const char* pose : kPoses) combo->Add(QString::fromLatin1(pose));
  cmbStandby->setSelectedItem(int(standby) + 1);
  cmbStandby->Editable = false;
  cmbNoAction->setSelectedItem(int(noAction) + 1);
  cmbNoAction->Editable = false;

  WinStartWas = !shell::GetRegString(kRunKey, kRunValue).isEmpty();
  chkWinStart->setChecked(WinStartWas);
  const FigureSettings& s = Settings();
  chkWelcomeDlg->setChecked(s.WelcomeDlg);
  chkWelcomeHelp->setChecked(s.WelcomeHelp);
  chkSimpleGraph->setChecked(s.SimpleGraph);
  chkStratadesk->setChecked(s.StratadeskEnabled);

  connect(cmbStandby, &ctlOBCombo::Change, this, &frmSettings::cmbStandby_Change);
  connect(ctlButton1, &ctlButton::Click, this, &frmSettings::ctlButton1_Click);
  connect(ctlButton2, &ctlButton::Click, this, &frmSettings::ctlButton2_Click);
  SettingsLoaded = true;
}

frmSettings::~frmSettings() = default;

void frmSettings::Form_Show() {
  cmbStandby->DrawMe(true);
  cmbNoAction->DrawMe(true);
  for (ctlOBCheckBox* c : {chkWinStart, chkWelcomeDlg, chkWelcomeHelp, chkSimpleGraph, chkStratadesk}) c->Draw();
  ctlButton1->Draw();
  ctlButton2->Draw();
}

void frmSettings::cmbStandby_Change() {
  if (!SettingsLoaded) return;
  cmbNoAction->setSelectedItem(cmbStandby->SelectedItem());
}

void frmSettings::ctlButton1_Click() {
  frmFigure* f = frmFigure::instance();
  if (f) {
    // Closed without unloading, so the controls can still be read.
    f->CloseStateByIndex(StateIndex, false, true);
    const long standby = poseOf(cmbStandby, f->Player().StandByState);
    if (standby != f->Player().StandByState) {
      f->Player().StandByState = standby;
      f->CloseStateByIndex(1, true, true);
      f->LoadStandbyState();
    }
    f->Player().NoActionState = poseOf(cmbNoAction, f->Player().NoActionState);
  }
  FigureSettings& s = Settings();
  if (chkStratadesk->Checked() != s.StratadeskEnabled) {
    // Where layers cannot work the switch tells the user why and the setting stays.
    if (tools::SetStratadeskEnabled(chkStratadesk->Checked())) s.StratadeskEnabled = chkStratadesk->Checked();
  }
  s.WelcomeDlg = chkWelcomeDlg->Checked();
  s.WelcomeHelp = chkWelcomeHelp->Checked();
  if (chkSimpleGraph->Checked() != s.SimpleGraph) {
    s.SimpleGraph = chkSimpleGraph->Checked();
    if (f) f->LoadBubbleGraph();
  }
  if (chkWinStart->Checked() != WinStartWas) {
    if (chkWinStart->Checked()) {
      if (shell::AppPath.isEmpty()) shell::InitProgramGlobals();
      shell::SaveRegString(kRunKey, kRunValue, QLatin1Char('"') + shell::AppPath + shell::ExeName + QLatin1Char('"'));
    } else {
      shell::DeleteRegEntry(kRunKey, kRunValue);
    }
  }
  close();
  deleteLater();
}

void frmSettings::ctlButton2_Click() {
  if (frmFigure* f = frmFigure::instance()) {
    f->CloseStateByIndex(StateIndex, true, true);
  } else {
    close();
    deleteLater();
  }
}

void frmSettings::keyPressEvent(QKeyEvent* e) {
  if (!HandleHelpKey(e->key(), e->modifiers())) QWidget::keyPressEvent(e);
}

void frmSettings::closeEvent(QCloseEvent* e) {
  SettingsLoaded = false;
  e->accept();
}

void ShowSettings() {
  frmFigure* f = frmFigure::instance();
  if (!f) return;
  f->NewState(QStringLiteral("Settings"), f->Animations().MessageAnimation, WindowArgs(new frmSettings, true));
}

}  // namespace figure
