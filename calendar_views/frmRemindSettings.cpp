/*
 * Lets the user change the reminder settings kept in the figure's shared settings object. The
 * constructor builds the controls, copies the settings into them and sets ready_ last, which keeps
 * the sound handlers silent while loading. The click handlers play a chosen sound or enable
 * dependent controls, but store nothing; only OK copies the controls back and has the figure take
 * them up. OK and Cancel both close the state that ShowRemindSettingsWindow opened.
 */
#include "calendar_views/frmRemindSettings.h"


#include "controls/DialogParts.h"
#include "figure/FigureSettings.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "platform/ui/Sound.h"

namespace calendar_views {

namespace {

// The sound box stands right of "Klang abspielen:".
constexpr int kSoundWidth = 150;
constexpr int kRowHeight = 21;

// The order matters: a row's place, counted from 1, is the item number in the drop-down, and
// SoundItemOf returns these numbers as constants. A row added or moved here needs the same change
// there.
const struct {
  const char* text;
  long value;
} kSounds[] = {{"Standardton", -1}, {"Meldungston", 48}, {"Informationston", 64}, {"Fehlerton", 16}, {"Frageton", 32}};

// A check box as wide as its caption needs.
ctlOBCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, int y) {
  auto* c = new ctlOBCheckBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setCaption(caption);
  c->setGeometry(0, y, c->fontMetrics().horizontalAdvance(caption) + 26, 17);
  return c;
}

}  // namespace

int frmRemindSettings::SoundItemOf(long RemindSound) {
  switch (RemindSound) {
    case 16: return 4;
    case 32: return 5;
    case 48: return 2;
    case 64: return 3;
    // Both -1 and 0 end here. With the sound off (0) the box therefore shows "Standardton", and
    // only chkPlaySound tells the two apart.
    default: return 1;
  }
}

frmRemindSettings::frmRemindSettings(QWidget* parent) : BubbleWindow("frmRemindSettings", parent) {
  SetIcon(6);
  Label1 = SetTitle(QStringLiteral("Erinnerungseinstellungen"), "Label1");
  QWidget* body = Body();
  Label2 = DialogLabel(body, "Label2", QStringLiteral("Diese Einstellungen betreffen alle Termine."), QRect(0, 0, 0, 16),
                       false);
  Label2->resize(Label2->sizeHint().width(), Label2->sizeHint().height());
  // y is the top of the current row and moves on inside the calls: 28, 52, 76, 102, 128, 160, 182.
  // An inserted row shifts everything below it.
  int y = 28;
  chkMessage = checkBox(body, "chkMessage", QStringLiteral("Meldung anzeigen"), y);
  chkPlayAni = checkBox(body, "chkPlayAni", QStringLiteral("Animation spielen"), y += 24);
  chkScreenCenter = checkBox(body, "chkScreenCenter", QStringLiteral("Zur Bildschirmmitte gehen"), y += 24);
  chkPlaySound = checkBox(body, "chkPlaySound", QStringLiteral("Klang abspielen:"), y += 26);
  cmbSound = new ctlOBCombo(body);
  cmbSound->setObjectName(QStringLiteral("cmbSound"));
  // QRect::right() lies one pixel inside the edge, hence the 1 before the gap of 8. The box is 21
  // high and the check box 17, so starting 2 higher puts both on the same middle line.
  cmbSound->setGeometry(chkPlaySound->geometry().right() + 1 + 8, y - 2, kSoundWidth, kRowHeight);
  chkSysSound = checkBox(body, "chkSysSound", QStringLiteral("Klang aus Systemlautsprecher ausgeben"), y += 26);
  Label3 = DialogLabel(body, "Label3", QStringLiteral("Wiederholte Erinnerungen:"), QRect(0, y += 32, 0, 16), false);
  Label3->setFont(DialogBoldFont());
  Label3->resize(Label3->sizeHint().width(), Label3->sizeHint().height());
  chkRemindIcon = checkBox(body, "chkRemindIcon", QStringLiteral("Symbol für wiederholte Erinnerungen ggf. anzeigen"),
                           y += 22);
  FitBody();
  cmdOK = AddButton("cmdOK", QStringLiteral("OK"), ButtonRole::Default);
  cmdCancel = AddButton("cmdCancel", QStringLiteral("Abbrechen"), ButtonRole::Cancel);
  ShowFooter();

  connect(chkMessage, &ctlOBCheckBox::Click, this, &frmRemindSettings::chkMessage_Click);
  connect(chkPlayAni, &ctlOBCheckBox::Click, this, &frmRemindSettings::chkMessage_Click);
  connect(chkPlaySound, &ctlOBCheckBox::Click, this, &frmRemindSettings::chkPlaySound_Click);
  connect(chkSysSound, &ctlOBCheckBox::Click, this, &frmRemindSettings::chkSysSound_Click);
  connect(cmbSound, &ctlOBCombo::Click, this, &frmRemindSettings::cmbSound_Click);
  connect(cmdOK, &ctlButton::Click, this, &frmRemindSettings::cmdOK_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmRemindSettings::cmdCancel_Click);

  // Loading: the controls take the current settings; no sound plays until they hold them.
  cmbSound->setEditable(false);
  // The items must exist before one can be selected below.
  for (const auto& s : kSounds) cmbSound->Add(QString::fromUtf8(s.text), s.value);
  const figure::FigureSettings& settings = figure::Settings();
  cmbSound->setSelectedItem(SoundItemOf(settings.RemindSound));
  chkMessage->setChecked(settings.RemindMessage);
  chkPlayAni->setChecked(settings.RemindAnimation);
  chkScreenCenter->setChecked(settings.RemindScreenCenter);
  chkSysSound->setChecked(settings.RemindSysSound);
  chkPlaySound->setChecked(settings.RemindSound != 0);
  chkRemindIcon->setChecked(settings.RemindIcon);
  // The enabling rules, whether or not setting the boxes raised their clicks.
  chkMessage_Click();
  // ready_ is still false here, so this sets the enabling without playing the sound.
  chkPlaySound_Click();
  ready_ = true;
}

frmRemindSettings::~frmRemindSettings() = default;

void frmRemindSettings::Form_Show() {
  cmbSound->DrawMe(false);
  for (ctlOBCheckBox* c : {chkMessage, chkPlayAni, chkScreenCenter, chkPlaySound, chkSysSound, chkRemindIcon})
    if (!c->isHidden()) c->Draw();
  cmdOK->Draw();
  cmdCancel->Draw();
}

void frmRemindSettings::chkMessage_Click() {
  // Going to the screen centre can be chosen only with a message or an animation. OK stores this
  // box's check mark even while it is disabled.
  chkScreenCenter->setEnabled(chkMessage->Checked() || chkPlayAni->Checked());
}

void frmRemindSettings::chkPlaySound_Click() {
  // Switching the sound on plays the selected one at once as a sample.
  if (chkPlaySound->Checked() && ready_) cmbSound_Click();
  cmbSound->setEnabled(chkPlaySound->Checked());
}

void frmRemindSettings::chkSysSound_Click() {
  if (chkSysSound->Checked() && ready_) platform::PlayAlarmTones();
}

void frmRemindSettings::cmbSound_Click() {
  if (!ready_) return;
  const int item = cmbSound->SelectedItem();
  // An item number below 1 means no selection, so there is no sound value to read.
  if (item >= 1) platform::PlaySystemSound(long(cmbSound->ItemLngData(item)));
}

void frmRemindSettings::cmdOK_Click() {
  figure::FigureSettings& s = figure::Settings();
  s.RemindMessage = chkMessage->Checked();
  s.RemindAnimation = chkPlayAni->Checked();
  s.RemindScreenCenter = chkScreenCenter->Checked();
  s.RemindSysSound = chkSysSound->Checked();
  const int item = cmbSound->SelectedItem();
  // 0 stands for no sound and -1 is the fallback without a selection. With "Fehlerton" selected,
  // 16 is stored while the box is checked and 0 once it is not. A stored value outside the table
  // was loaded as item 1, so OK replaces it with -1.
  s.RemindSound = chkPlaySound->Checked() ? (item >= 1 ? long(cmbSound->ItemLngData(item)) : -1) : 0;
  s.RemindIcon = chkRemindIcon->Checked();
  // The settings are already changed at this point; the figure, if there is one, only has to catch
  // up with them.
  if (figure::frmFigure* f = figure::frmFigure::instance()) {
    f->RefreshRemindIcon();
    f->LoadRemindAnimation();
  }
  figure::CloseOwnState(this, true);
}

void frmRemindSettings::cmdCancel_Click() { figure::CloseOwnState(this, true); }


bool ShowRemindSettingsWindow() {
  // Checked before the window is created, so that none is left over without a figure to show it.
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return false;
  figure::NewStateArgs args = figure::WindowArgs(new frmRemindSettings, true);
  args.DontClosePrevious = true;
  args.AlsoIfAlreadyExists = true;
  f->NewState(QStringLiteral("RemindSettings"), f->Animations().MessageAnimation, args);
  return true;
}

}  // namespace calendar_views
