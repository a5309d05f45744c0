/*
 * Lets the user choose a URL template for either the web search or the web encyclopedia, with one
 * window serving both. Init must run before the window is of use: it picks the mode, fills the
 * combo box and replaces the placeholder texts. OK writes the combo's value to the setting of that
 * mode. Neither button closes the window; both only raise a flag that the opener reads through
 * Closed().
 */
#include "tools/ui/frmSearchEngine.h"

#include "controls/DialogParts.h"
#include "platform/ui/Fonts.h"
#include "tools/ui/WebDialogParts.h"

namespace tools {

using namespace webdialog;

frmSearchEngine::frmSearchEngine(QWidget* parent) : BubbleWindow("frmSearchEngine", parent) {
  Label1 = SetTitle(QStringLiteral("Label1"), "Label1");
  QWidget* body = Body();
  Label2 = DialogLabel(body, "Label2", QStringLiteral("Label2"), QRect(0, 0, BodyWidth, 0));
  Label3 = DialogLabel(body, "Label3", QStringLiteral("Label3"), QRect(0, 0, BodyWidth, 0));
  cmbEngine = Combo(body, "cmbEngine");
  Label4 = DialogLabel(body, "Label4", QStringLiteral("Label4"), QRect(0, 0, BodyWidth, 0));
  Label4->setFont(platform::fontFor(QStringLiteral("Small Fonts"), 6, false));
  Relayout();
  cmdOK = AddButton("cmdOK", QStringLiteral("OK"), ButtonRole::Default);
  cmdCancel = AddButton("cmdCancel", QStringLiteral("Abbrechen"), ButtonRole::Cancel);
  ShowFooter();
  connect(cmdOK, &ctlButton::Click, this, &frmSearchEngine::cmdOK_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmSearchEngine::cmdCancel_Click);
}

// Runs once in the constructor and again at the end of Init, because the two modes have texts of
// different length. The labels and the combo box must exist by then.
void frmSearchEngine::Relayout() {
  Stack({{Label2, 10}, {Label3, 3}, {cmbEngine, 10}, {Label4, 0}});
  FitBody();
}

frmSearchEngine::~frmSearchEngine() = default;

// Clears the closed flag, so the same window can be asked again. A What other than 0 or 1 gets an
// empty choice list that carries just the URL, and the texts stay as they were.
void frmSearchEngine::Init(const QString& URL, int What) {
  closed_ = false;
  What_ = What;
  // Any value but 0 gives WebEncyclopedia here, but the next line uses kind only when What is 0 or
  // 1.
  const auto kind = What == 0 ? engine::WebSetting::SearchEngine : engine::WebSetting::WebEncyclopedia;
  choices_ = What == 0 || What == 1 ? engine::TemplateChoices(kind, URL) : engine::WebChoiceList{{}, 0, URL};
  FillCombo(cmbEngine, choices_, false);
  if (What == 0) {
    SetTitle(QStringLiteral("Suchmaschine wählen"), "Label1");
    Label2->setText(QStringLiteral("Bitte wählen Sie eine Suchmaschine aus, die Calyra Orbelin verwenden soll."));
    Label3->setText(QStringLiteral("Suchmaschine:"));
    Label4->setText(QStringLiteral(
        "Wir sind nicht für den Inhalt der Internetseiten der angegebenen Suchmaschinen bzw. für den Inhalt der "
        "Seiten, die Sie mit diesen Suchmaschinen finden können, verantwortlich. Benutzung der Suchfunktion auf "
        "eigene Gefahr."));
  } else if (What == 1) {
    SetTitle(QStringLiteral("Internetlexikon wählen"), "Label1");
    Label2->setText(QStringLiteral("Bitte wählen Sie ein Internetlexikon aus, das Calyra Orbelin verwenden soll."));
    Label3->setText(QStringLiteral("Internetlexikon:"));
    Label4->setText(QStringLiteral(
        "Wir sind nicht für den Inhalt der Internetseiten der angegebenen Lexika bzw. für den Inhalt der "
        "Seiten/Artikel, die Sie mit diesen Lexika erreichen können, verantwortlich. Benutzung der Lexikonfunktion "
        "auf eigene Gefahr."));
  }
  Relayout();
}

// Follows the mode set by Init. Before Init What_ is -1, so the topic is empty.
QString frmSearchEngine::HelpTopic() const {
  if (What_ == 0) return QStringLiteral("dialogs_settings_websearch");
  if (What_ == 1) return QStringLiteral("dialogs_settings_webency");
  return QString();
}

void frmSearchEngine::Form_Show() {
  cmbEngine->DrawMe(true);
  for (ctlButton* b : {cmdOK, cmdCancel}) b->Draw();
}

// Stores first and raises the flag last, so a reader that sees Closed() finds the new value in
// place. With a mode other than 0 or 1 nothing is stored, but the window still counts as answered.
void frmSearchEngine::cmdOK_Click() {
  const QString value = ComboValue(cmbEngine);
  if (What_ == 0) engine::StoreWebSetting(engine::WebSetting::SearchEngine, value);
  if (What_ == 1) engine::StoreWebSetting(engine::WebSetting::WebEncyclopedia, value);
  closed_ = true;
}

// Leaves the setting untouched. Closed() looks the same after OK and Cancel, so it does not tell
// the opener which one was clicked.
void frmSearchEngine::cmdCancel_Click() { closed_ = true; }

}  // namespace tools
