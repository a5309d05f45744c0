/*
 * Lets the user pick or type the browser for the web functions and stores it as the Browser
 * setting. The texts are fixed, so the layout is done once in the constructor and Init only
 * refills the combo box for the current value. OK and Cancel leave the window open and raise a
 * flag, which the opener reads through Closed() before it closes the window.
 */
#include "tools/ui/frmSelectBrowser.h"

#include "controls/DialogParts.h"
#include "platform/ui/Fonts.h"
#include "tools/ui/WebDialogParts.h"

namespace tools {

using namespace webdialog;

frmSelectBrowser::frmSelectBrowser(QWidget* parent) : BubbleWindow("frmSelectBrowser", parent) {
  SetIcon(5);
  Label1 = SetTitle(QStringLiteral("Browserauswahl"), "Label1");
  QWidget* body = Body();
  // A common start rectangle: full width, no height, all at the top. The Stack call below gives
  // the controls their places, so it has to come after the last of them and after the small font
  // is set.
  const QRect wide(0, 0, BodyWidth, 0);
  Label2 = DialogLabel(body, "Label2",
                       QStringLiteral("Um die Website anzeigen zu können, müssen Sie einen Browser auswählen. Wenn Sie "
                                      "\"Keinen Browser verwenden\" auswählen, können Sie keine der webbasierten "
                                      "Funktionen von Calyra Orbelin nutzen."),
                       wide);
  Label3 = DialogLabel(body, "Label3", QStringLiteral("Internet-Browser:"), wide);
  cmbBrowser = Combo(body, "cmbBrowser");
  Label5 = DialogLabel(body, "Label5",
                       QStringLiteral("Um einen anderen als die aufgeführten Browser zu verwenden, geben Sie einfach "
                                      "den Dateinamen (ggf. mit Pfad) im Feld \"Internet-Browser\" ein."),
                       wide);
  Label4 = DialogLabel(body, "Label4",
                       QStringLiteral("Verwendete Browsernamen sind möglicherweise eingetragene Warenzeichen ihrer "
                                      "jeweiligen Eigentümer"),
                       wide);
  Label4->setFont(platform::fontFor(QStringLiteral("Small Fonts"), 6, false));
  Stack({{Label2, 10}, {Label3, 3}, {cmbBrowser, 10}, {Label5, 8}, {Label4, 0}});
  FitBody();
  cmdOK = AddButton("cmdOK", QStringLiteral("OK"), ButtonRole::Default);
  cmdCancel = AddButton("cmdCancel", QStringLiteral("Abbrechen"), ButtonRole::Cancel);
  ShowFooter();
  connect(cmdOK, &ctlButton::Click, this, &frmSelectBrowser::cmdOK_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmSelectBrowser::cmdCancel_Click);
}

frmSelectBrowser::~frmSelectBrowser() = default;

// Call it before each use: it takes back the closed flag of an earlier answer and builds the list
// anew from the given path.
void frmSelectBrowser::Init(const QString& BrowserPath) {
  closed_ = false;
  choices_ = engine::BrowserChoices(BrowserPath);
  FillCombo(cmbBrowser, choices_, true);
}

void frmSelectBrowser::Form_Show() {
  cmbBrowser->DrawMe(true);
  for (ctlButton* b : {cmdOK, cmdCancel}) b->Draw();
}

// The setting is written before the flag goes up, so it is up to date once Closed() returns true.
void frmSelectBrowser::cmdOK_Click() {
  engine::StoreWebSetting(engine::WebSetting::Browser, ComboValue(cmbBrowser));
  closed_ = true;
}

// Writes nothing, so the earlier browser setting stays in force.
void frmSelectBrowser::cmdCancel_Click() { closed_ = true; }

}  // namespace tools
