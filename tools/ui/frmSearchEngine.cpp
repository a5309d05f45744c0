#include "tools/ui/frmSearchEngine.h"

#include <QKeyEvent>

#include "figure/HelpKey.h"
#include "platform/ui/Fonts.h"
#include "tools/ui/WebDialogParts.h"

namespace tools {

using namespace webdialog;

frmSearchEngine::frmSearchEngine(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  SetUpDialogWindow(this, "frmSearchEngine");
  Label1 = DialogLabel(this, "Label1", QStringLiteral("Label1"), QRect(16, 12, 360, 16));
  Label1->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, true));
  Label2 = DialogLabel(this, "Label2", QStringLiteral("Label2"), QRect(16, 32, 360, 30));
  Label3 = DialogLabel(this, "Label3", QStringLiteral("Label3"), QRect(16, 70, 360, 14));
  cmbEngine = Combo(this, "cmbEngine", 16, 86, 360);
  Label4 = DialogLabel(this, "Label4", QStringLiteral("Label4"), QRect(16, 118, 360, 44));
  Label4->setFont(platform::fontFor(QStringLiteral("Small Fonts"), 6, false));
  cmdOK = DialogButton(this, "cmdOK", QStringLiteral("OK"), QRect(218, 170, 76, 24));
  cmdOK->setDefault(true);
  cmdCancel = DialogButton(this, "cmdCancel", QStringLiteral("Abbrechen"), QRect(300, 170, 76, 24));
  cmdCancel->setCancel(true);
  Label5 = DialogLabel(this, "Label5", QStringLiteral("Hilfe mit F1"), QRect(16, 202, 150, 14));
  Label6 = DialogLabel(this, "Label6", QStringLiteral("Calyra Orbelin"), QRect(276, 202, 100, 14));
  Label6->setAlignment(Qt::AlignRight);
  resize(392, 224);
  connect(cmdOK, &ctlButton::Click, this, &frmSearchEngine::cmdOK_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmSearchEngine::cmdCancel_Click);
}

frmSearchEngine::~frmSearchEngine() = default;

void frmSearchEngine::Init(const QString& URL, int What) {
  Closed = false;
  What_ = What;
  const auto kind = What == 0 ? engine::WebSetting::SearchEngine : engine::WebSetting::WebEncyclopedia;
  choices_ = What == 0 || What == 1 ? engine::TemplateChoices(kind, URL) : engine::WebChoiceList{{}, 0, URL};
  FillCombo(cmbEngine, choices_, false);
  if (What == 0) {
    Label1->setText(QStringLiteral("Suchmaschine wählen"));
    Label2->setText(QStringLiteral("Bitte wählen Sie eine Suchmaschine aus, die Calyra Orbelin verwenden soll."));
    Label3->setText(QStringLiteral("Suchmaschine:"));
    Label4->setText(QStringLiteral(
        "Wir sind nicht für den Inhalt der Internetseiten der angegebenen Suchmaschinen bzw. für den Inhalt der "
        "Seiten, die Sie mit diesen Suchmaschinen finden können, verantwortlich. Benutzung der Suchfunktion auf "
        "eigene Gefahr."));
  } else if (What == 1) {
    Label1->setText(QStringLiteral("Internetlexikon wählen"));
    Label2->setText(QStringLiteral("Bitte wählen Sie ein Internetlexikon aus, das Calyra Orbelin verwenden soll."));
    Label3->setText(QStringLiteral("Internetlexikon:"));
    Label4->setText(QStringLiteral(
        "Wir sind nicht für den Inhalt der Internetseiten der angegebenen Lexika bzw. für den Inhalt der "
        "Seiten/Artikel, die Sie mit diesen Lexika erreichen können, verantwortlich. Benutzung der Lexikonfunktion "
        "auf eigene Gefahr."));
  }
}

QString frmSearchEngine::HelpTopic() const {
  if (What_ == 0) return QStringLiteral("dialogs_settings_websearch");
  if (What_ == 1) return QStringLiteral("dialogs_settings_webency");
  return QString();
}

void frmSearchEngine::Form_Show() {
  cmbEngine->DrawMe(true);
  for (ctlButton* b : {cmdOK, cmdCancel}) b->Draw();
}

void frmSearchEngine::cmdOK_Click() {
  const QString value = ComboValue(cmbEngine);
  if (What_ == 0) engine::StoreWebSetting(engine::WebSetting::SearchEngine, value);
  if (What_ == 1) engine::StoreWebSetting(engine::WebSetting::WebEncyclopedia, value);
  Closed = true;
}

void frmSearchEngine::cmdCancel_Click() { Closed = true; }

void frmSearchEngine::keyPressEvent(QKeyEvent* e) {
  if (!figure::HandleHelpKey(e->key(), e->modifiers())) QWidget::keyPressEvent(e);
}

}  // namespace tools
