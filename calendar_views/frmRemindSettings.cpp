#include "calendar_views/frmRemindSettings.h"

#include <QKeyEvent>

#include "controls/DialogParts.h"
#include "figure/FigureSettings.h"
#include "figure/HelpKey.h"
#include "figure/frmFigure.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Sound.h"
#include "shell/ui/modMain.h"

namespace calendar_views {

namespace {

constexpr int kLeft = 28;

const struct {
  const char* text;
  long value;
} kSounds[] = {{"Standardton", -1}, {"Meldungston", 48}, {"Informationston", 64}, {"Fehlerton", 16}, {"Frageton", 32}};

ctlOBCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, int x, int y, int width = 320) {
  auto* c = new ctlOBCheckBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setCaption(caption);
  c->setGeometry(x, y, width, 17);
  return c;
}

}  // namespace

int frmRemindSettings::SoundItemOf(long RemindSound) {
  switch (RemindSound) {
    case 16: return 4;
    case 32: return 5;
    case 48: return 2;
    case 64: return 3;
    default: return 1;
  }
}

frmRemindSettings::frmRemindSettings(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  SetUpDialogWindow(this, "frmRemindSettings");
  resize(370, 330);
  Label1 = DialogLabel(this, "Label1", QStringLiteral("Erinnerungseinstellungen"), QRect(kLeft, 12, 250, 16), false);
  Label1->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, true));
  Label2 = DialogLabel(this, "Label2", QStringLiteral("Diese Einstellungen betreffen alle Termine."),
                       QRect(kLeft, 30, 290, 14), false);
  chkMessage = checkBox(this, "chkMessage", QStringLiteral("Meldung anzeigen"), kLeft, 60);
  chkPlayAni = checkBox(this, "chkPlayAni", QStringLiteral("Animation spielen"), kLeft, 84);
  chkScreenCenter = checkBox(this, "chkScreenCenter", QStringLiteral("Zur Bildschirmmitte gehen"), kLeft, 108);
  chkPlaySound = checkBox(this, "chkPlaySound", QStringLiteral("Klang abspielen:"), kLeft, 132, 130);
  cmbSound = new ctlOBCombo(this);
  cmbSound->setObjectName(QStringLiteral("cmbSound"));
  cmbSound->setGeometry(kLeft + 140, 130, 150, 21);
  chkSysSound =
      checkBox(this, "chkSysSound", QStringLiteral("Klang aus Systemlautsprecher ausgeben"), kLeft, 158);
  Label3 = DialogLabel(this, "Label3", QStringLiteral("Wiederholte Erinnerungen:"), QRect(kLeft, 192, 290, 14), false);
  Label3->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, true));
  chkRemindIcon = checkBox(this, "chkRemindIcon", QStringLiteral("Symbol für wiederholte Erinnerungen ggf. anzeigen"),
                           kLeft, 212);
  imgRemind = new QLabel(this);
  imgRemind->setObjectName(QStringLiteral("imgRemind"));
  imgRemind->setGeometry(300, 10, 39, 44);
  Label6 = DialogLabel(this, "Label6", QStringLiteral("Hilfe mit F1"), QRect(kLeft, 290, 100, 14), false);
  cmdOK = DialogButton(this, "cmdOK", QStringLiteral("OK"), QRect(180, 284, 76, 25));
  cmdOK->setDefault(true);
  cmdCancel = DialogButton(this, "cmdCancel", QStringLiteral("Abbrechen"), QRect(264, 284, 76, 25));
  cmdCancel->setCancel(true);

  connect(chkMessage, &ctlOBCheckBox::Click, this, &frmRemindSettings::chkMessage_Click);
  connect(chkPlayAni, &ctlOBCheckBox::Click, this, &frmRemindSettings::chkMessage_Click);
  connect(chkPlaySound, &ctlOBCheckBox::Click, this, &frmRemindSettings::chkPlaySound_Click);
  connect(chkSysSound, &ctlOBCheckBox::Click, this, &frmRemindSettings::chkSysSound_Click);
  connect(cmbSound, &ctlOBCombo::Click, this, &frmRemindSettings::cmbSound_Click);
  connect(cmdOK, &ctlButton::Click, this, &frmRemindSettings::cmdOK_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmRemindSettings::cmdCancel_Click);

  // Loading: the controls take the current settings; no sound plays until they hold them.
  chkSysSound->setVisible(shell::IsNT);
  cmbSound->Editable = false;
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
  chkPlaySound_Click();
  ready_ = true;
}

frmRemindSettings::~frmRemindSettings() = default;

void frmRemindSettings::Form_Show() {
  cmbSound->DrawMe(false);
  for (ctlOBCheckBox* c : {chkMessage, chkPlayAni, chkScreenCenter, chkPlaySound, chkSysSound, chkRemindIcon})
    if (c->isVisible()) c->Draw();
  cmdOK->Draw();
  cmdCancel->Draw();
}

void frmRemindSettings::chkMessage_Click() {
  chkScreenCenter->setEnabled(chkMessage->Checked() || chkPlayAni->Checked());
}

void frmRemindSettings::chkPlaySound_Click() {
  if (chkPlaySound->Checked() && ready_) cmbSound_Click();
  cmbSound->setEnabled(chkPlaySound->Checked());
}

void frmRemindSettings::chkSysSound_Click() {
  if (chkSysSound->Checked() && ready_) platform::PlayAlarmTones();
}

void frmRemindSettings::cmbSound_Click() {
  if (!ready_) return;
  const int item = cmbSound->SelectedItem();
  if (item >= 1) platform::PlaySystemSound(long(cmbSound->ItemLngData(item)));
}

void frmRemindSettings::cmdOK_Click() {
  figure::FigureSettings& s = figure::Settings();
  s.RemindMessage = chkMessage->Checked();
  s.RemindAnimation = chkPlayAni->Checked();
  s.RemindScreenCenter = chkScreenCenter->Checked();
  s.RemindSysSound = chkSysSound->Checked();
  const int item = cmbSound->SelectedItem();
  s.RemindSound = chkPlaySound->Checked() ? (item >= 1 ? long(cmbSound->ItemLngData(item)) : -1) : 0;
  s.RemindIcon = chkRemindIcon->Checked();
  if (figure::frmFigure* f = figure::frmFigure::instance()) {
    f->RefreshRemindIcon();
    f->LoadRemindAnimation();
  }
  CloseDialog();
}

void frmRemindSettings::cmdCancel_Click() { CloseDialog(); }

void frmRemindSettings::CloseDialog() {
  figure::frmFigure* f = figure::frmFigure::instance();
  const int index = f ? f->States().IndexOfWindow(this) : 0;
  if (index > 0) {
    f->CloseStateByIndex(index, true, true);
  } else {
    close();
    deleteLater();
  }
}

void frmRemindSettings::keyPressEvent(QKeyEvent* e) {
  if (!figure::HandleHelpKey(e->key(), e->modifiers())) QWidget::keyPressEvent(e);
}

bool ShowRemindSettingsWindow() {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return false;
  figure::NewStateArgs args = figure::WindowArgs(new frmRemindSettings, true);
  args.DontClosePrevious = true;
  args.AlsoIfAlreadyExists = true;
  f->NewState(QStringLiteral("RemindSettings"), f->Animations().MessageAnimation, args);
  return true;
}

}  // namespace calendar_views
