/*
 * Shows the program settings in a bubble and stores them only when OK is pressed. The constructor
 * lays out the controls, fills them from the figure's player, the Settings() object and the
 * registry, and connects the handlers last. ctlButton1_Click compares with the old values where a
 * change has side effects, such as reloading the standby state or writing the registry, and then
 * gets rid of the window itself. Cancel just closes, so nothing needs to be undone.
 */
#include "figure/frmSettings.h"

#include <QCloseEvent>
#include <algorithm>

#include "controls/DialogParts.h"
#include "figure/FigureSettings.h"
#include "figure/FigureWindows.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "shell/modRegTools.h"
#include "shell/ui/modMain.h"
#include "tools/modStratadesk.h"

namespace figure {

namespace {

// Windows starts the commands listed under this key at sign-in. The presence of the value is
// itself the setting; no separate flag is kept.
const QString kRunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString kRunValue = QStringLiteral("Calyra Orbelin");
// The position in this table is the pose number handed to the player, so a changed order would
// give existing numbers another meaning. The limit 4 in poseOf belongs to its length.
const char* const kPoses[4] = {"Standard", "Uhr", "Klein", "Minimieren"};

// Room a check box needs besides its caption (the box and the gap before the text).
constexpr int kCheckBoxExtra = 24;
constexpr int kCheckBoxHeight = 17;
constexpr int kComboWidth = 130;
constexpr int kComboHeight = 21;
// Between two rows of the window and between a label and its combo box.
constexpr int kRowGap = 7;
constexpr int kLabelGap = 10;

// The width follows the caption in the control's own font: a caption 200 pixels wide gives a box
// of 224. The constructor uses these widths to find the body's width.
ctlOBCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption) {
  auto* c = new ctlOBCheckBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setCaption(caption);
  c->resize(c->fontMetrics().horizontalAdvance(caption) + kCheckBoxExtra, kCheckBoxHeight);
  return c;
}

// The pose of a combo box's selection (item i = pose i − 1); keep when nothing is chosen.
long poseOf(const ctlOBCombo* combo, long keep) {
  const int item = combo->SelectedItem();
  // Item 3, "Klein", gives pose 2; a selection of 0 or beyond 4 gives keep.
  return item >= 1 && item <= 4 ? long(item - 1) : keep;
}

}  // namespace

frmSettings::frmSettings(QWidget* parent) : BubbleWindow("frmSettings", parent) {
  SetIcon(6);
  Label1 = SetTitle(QStringLiteral("Programmeinstellungen"), "Label1");
  QWidget* body = Body();
  Label2 = DialogLabel(body, "Label2", QStringLiteral("Anzeige im Standby-Modus:"), QRect(), false);
  cmbStandby = new ctlOBCombo(body);
  cmbStandby->setObjectName(QStringLiteral("cmbStandby"));
  Label4 = DialogLabel(body, "Label4", QStringLiteral("Nach einiger Zeit:"), QRect(), false);
  cmbNoAction = new ctlOBCombo(body);
  cmbNoAction->setObjectName(QStringLiteral("cmbNoAction"));
  Line1 = SeparatorLine(body, "Line1", QRect(), RuleColour());
  chkWinStart = checkBox(body, "chkWinStart", QStringLiteral("Orbelin bei der Anmeldung starten"));
  chkWelcomeDlg = checkBox(body, "chkWelcomeDlg", QStringLiteral("Willkommensdialog beim Start von Orbelin anzeigen"));
  chkWelcomeHelp = checkBox(body, "chkWelcomeHelp", QStringLiteral("Hilfebereich im Willkommensdialog anzeigen"));
  chkSimpleGraph = checkBox(body, "chkSimpleGraph", QStringLiteral("Einfache Sprechblasen verwenden"));
  chkStratadesk = checkBox(body, "chkStratadesk", QStringLiteral("Mehrere Bildschirmebenen aktivieren"));
  ctlButton1 = AddButton("ctlButton1", QStringLiteral("OK"), ButtonRole::Default);
  ctlButton2 = AddButton("ctlButton2", QStringLiteral("Abbrechen"), ButtonRole::Cancel);
  ShowFooter();
  Label6 = findChild<QLabel*>(QStringLiteral("lblHelpKey"));
  Label3 = findChild<QLabel*>(QStringLiteral("lblProgramName"));

  // The two poses: labels in one column, their combo boxes beside them.
  for (QLabel* l : {Label2, Label4}) l->resize(l->sizeHint());
  // The wider label decides for both rows, so the combo boxes line up: labels of 150 and 100 put
  // them at 160.
  const int comboLeft = std::max(Label2->width(), Label4->width()) + kLabelGap;
  // Centres a label on its combo box: a label 13 high is moved down by (21 - 13) / 2 = 4.
  const int labelDown = (kComboHeight - Label2->height()) / 2;
  cmbStandby->setGeometry(comboLeft, 0, kComboWidth, kComboHeight);
  Label2->move(0, labelDown);
  cmbNoAction->setGeometry(comboLeft, kComboHeight + kRowGap, kComboWidth, kComboHeight);
  Label4->move(0, cmbNoAction->y() + labelDown);
  int width = comboLeft + kComboWidth;
  int y = cmbNoAction->y() + kComboHeight + kRowGap + 3;
  // The width 0 is provisional; the line gets its length after the loop, when the widest row is
  // known. The second combo box stands at 28, so the line is at 28 + 21 + 7 + 3 = 59 and the first
  // check box at 59 + 1 + 10 = 70.
  Line1->setGeometry(0, y, 0, 1);
  y += Line1->height() + kRowGap + 3;
  for (ctlOBCheckBox* c : {chkWinStart, chkWelcomeDlg, chkWelcomeHelp, chkSimpleGraph, chkStratadesk}) {
    c->move(0, y);
    y += kCheckBoxHeight + kRowGap;
    width = std::max(width, c->width());
  }
  Line1->resize(width, Line1->height());
  // The loop leaves a gap below the last check box, which is taken off here: five boxes from 70 on
  // end with y at 190, and the body is 183 high.
  SetBodySize(QSize(width, y - kRowGap));

  frmFigure* f = frmFigure::instance();
  // Without a figure both poses show as 0, "Standard".
  const long standby = f ? f->Player().StandByState() : 0;
  const long noAction = f ? f->Player().NoActionState() : 0;
  for (ctlOBCombo* combo : {cmbStandby, cmbNoAction})
    for (const char* pose : kPoses) combo->Add(QString::fromLatin1(pose));
  cmbStandby->setSelectedItem(int(standby) + 1);
  cmbStandby->setEditable(false);
  cmbNoAction->setSelectedItem(int(noAction) + 1);
  cmbNoAction->setEditable(false);

  // The state at opening is kept, so that OK touches the registry only when the user changed the
  // box.
  WinStartWas = !shell::GetRegString(kRunKey, kRunValue).isEmpty();
  chkWinStart->setChecked(WinStartWas);
  const FigureSettings& s = Settings();
  chkWelcomeDlg->setChecked(s.WelcomeDlg);
  chkWelcomeHelp->setChecked(s.WelcomeHelp);
  chkSimpleGraph->setChecked(s.SimpleGraph);
  chkStratadesk->setChecked(s.StratadeskEnabled);

  // Connected after the combo boxes are filled: the handler copies the standby selection to the
  // other box and would otherwise overwrite a differing pose just loaded.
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
  // The copy goes one way only. A different pose for "Nach einiger Zeit" can be chosen afterwards
  // and stays until the standby box changes again.
  cmbNoAction->setSelectedItem(cmbStandby->SelectedItem());
}

void frmSettings::ctlButton1_Click() {
  frmFigure* f = frmFigure::instance();
  if (f) {
    // Closed without unloading, so the controls can still be read.
    CloseOwnState(this, true, false);
    const long standby = poseOf(cmbStandby, f->Player().StandByState());
    // An unchanged pose leaves the running states alone. A changed one is stored first; then state
    // 1 is closed and the standby state loaded anew.
    if (standby != f->Player().StandByState()) {
      f->Player().setStandByState(standby);
      f->CloseStateByIndex(1, true, true);
      f->LoadStandbyState();
    }
    f->Player().setNoActionState(poseOf(cmbNoAction, f->Player().NoActionState()));
  }
  FigureSettings& s = Settings();
  // The comparison keeps the layers from being switched again when the box was not changed.
  if (chkStratadesk->Checked() != s.StratadeskEnabled) {
    // Where layers cannot work the switch tells the user why and the setting stays.
    if (tools::SetStratadeskEnabled(chkStratadesk->Checked())) s.StratadeskEnabled = chkStratadesk->Checked();
  }
  s.WelcomeDlg = chkWelcomeDlg->Checked();
  s.WelcomeHelp = chkWelcomeHelp->Checked();
  if (chkSimpleGraph->Checked() != s.SimpleGraph) {
    // The setting is stored even without a figure; only the reload of the bubble graphics needs
    // one.
    s.SimpleGraph = chkSimpleGraph->Checked();
    if (f) f->LoadBubbleGraph();
  }
  if (chkWinStart->Checked() != WinStartWas) {
    if (chkWinStart->Checked()) {
      // The command below is put together from these globals, so they must be filled first.
      if (shell::AppPath.isEmpty()) shell::InitProgramGlobals();
      // The quotes keep a path with spaces together as one program name. AppPath and ExeName are
      // joined without a separator, so AppPath has to end in one.
      shell::SaveRegString(kRunKey, kRunValue, QLatin1Char('"') + shell::AppPath + shell::ExeName + QLatin1Char('"'));
    } else {
      shell::DeleteRegEntry(kRunKey, kRunValue);
    }
  }
  // The state was closed without unloading the window, so it is closed and released here.
  // deleteLater waits for the event loop, because this code still runs inside the click signal of
  // a button that belongs to the window.
  close();
  deleteLater();
}

void frmSettings::ctlButton2_Click() {
  // If CloseOwnState reports false, the window is closed directly, so Cancel works without a state
  // too.
  if (!CloseOwnState(this, true)) close();
}

void frmSettings::closeEvent(QCloseEvent* e) {
  // From here on a change in the standby box is no longer copied to the other one.
  SettingsLoaded = false;
  e->accept();
}

void ShowSettings() {
  frmFigure* f = frmFigure::instance();
  // Tested before the window is created, since only a state of the figure can show it.
  if (!f) return;
  f->NewState(QStringLiteral("Settings"), f->Animations().MessageAnimation, WindowArgs(new frmSettings, true));
}

}  // namespace figure
