#include "tools/ui/WebDialogParts.h"


#include "platform/ui/Fonts.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/modMain.h"

namespace tools::webdialog {

ctlOBCombo* Combo(QWidget* parent, const char* name, int x, int y, int w) {
  auto* c = new ctlOBCombo(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->Editable = true;
  c->setGeometry(x, y, w, 21);
  return c;
}

void FillCombo(ctlOBCombo* combo, const engine::WebChoiceList& choices, bool withIcons) {
  combo->Clear();
  combo->UseIcons = withIcons;
  for (const engine::WebChoice& c : choices.Items) {
    qint64 icon = 0;
    if (withIcons && shell::SmallIcons && !c.Data.isEmpty()) icon = shell::SmallIcons->GetIcon(c.Data);
    combo->Add(c.Caption, icon, c.Data);
  }
  if (choices.Selected > 0)
    combo->setSelectedItem(choices.Selected);
  else
    combo->setText(choices.Text);
}

QString ComboValue(const ctlOBCombo* combo) {
  const int selected = combo->SelectedItem();
  return selected > 0 ? combo->ItemStrData(selected) : combo->Text();
}

}  // namespace tools::webdialog
