#include "tools/ui/frmSelectBrowser.h"

#include <QKeyEvent>

#include "figure/HelpKey.h"
#include "platform/ui/Fonts.h"
#include "tools/ui/WebDialogParts.h"

namespace tools {

using namespace webdialog;

frmSelectBrowser::frmSelectBrowser(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  SetUpDialogWindow(this, "frmSelectBrowser");
  Image1 = DialogLabel(this, "Image1", QString(), QRect(16, 12, 32, 32));
  Label1 = DialogLabel(this, "Label1", QStringLiteral("Browserauswahl"), QRect(56, 12, 320, 16));
  Label1->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, true));
  Label2 =
      DialogLabel(this, "Label2",
                  QStringLiteral("Um die Website anzeigen zu können, müssen Sie einen Browser auswählen. Wenn Sie "
                                 "\"Keinen Browser verwenden\" auswählen, können Sie keine der webbasierten Funktionen "
                                 "von Calyra Orbelin nutzen."),
                  QRect(56, 32, 320, 56));
  Label3 = DialogLabel(this, "Label3", QStringLiteral("Internet-Browser:"), QRect(56, 94, 320, 14));
  cmbBrowser = Combo(this, "cmbBrowser", 56, 110, 320);
  Label5 =
      DialogLabel(this, "Label5",
                  QStringLiteral("Um einen anderen als die aufgeführten Browser zu verwenden, geben Sie einfach den "
                                 "Dateinamen (ggf. mit Pfad) im Feld \"Internet-Browser\" ein."),
                  QRect(56, 140, 320, 44));
  Label4 = DialogLabel(
      this, "Label4",
      QStringLiteral("Verwendete Browsernamen sind möglicherweise eingetragene Warenzeichen ihrer jeweiligen "
                     "Eigentümer"),
      QRect(56, 188, 320, 28));
  Label4->setFont(platform::fontFor(QStringLiteral("Small Fonts"), 6, false));
  cmdOK = DialogButton(this, "cmdOK", QStringLiteral("OK"), QRect(218, 224, 76, 24));
  cmdOK->setDefault(true);
  cmdCancel = DialogButton(this, "cmdCancel", QStringLiteral("Abbrechen"), QRect(300, 224, 76, 24));
  cmdCancel->setCancel(true);
  Label7 = DialogLabel(this, "Label7", QStringLiteral("Hilfe mit F1"), QRect(16, 256, 150, 14));
  Label6 = DialogLabel(this, "Label6", QStringLiteral("Calyra Orbelin"), QRect(276, 256, 100, 14));
  Label6->setAlignment(Qt::AlignRight);
  resize(392, 278);
  connect(cmdOK, &ctlButton::Click, this, &frmSelectBrowser::cmdOK_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmSelectBrowser::cmdCancel_Click);
}

frmSelectBrowser::~frmSelectBrowser() = default;

void frmSelectBrowser::Init(const QString& BrowserPath) {
  Closed = false;
  choices_ = engine::BrowserChoices(BrowserPath);
  FillCombo(cmbBrowser, choices_, true);
}

void frmSelectBrowser::Form_Show() {
  cmbBrowser->DrawMe(true);
  for (ctlButton* b : {cmdOK, cmdCancel}) b->Draw();
}

void frmSelectBrowser::cmdOK_Click() {
  engine::StoreWebSetting(engine::WebSetting::Browser, ComboValue(cmbBrowser));
  Closed = true;
}

void frmSelectBrowser::cmdCancel_Click() { Closed = true; }

void frmSelectBrowser::keyPressEvent(QKeyEvent* e) {
  if (!figure::HandleHelpKey(e->key(), e->modifiers())) QWidget::keyPressEvent(e);
}

}  // namespace tools
