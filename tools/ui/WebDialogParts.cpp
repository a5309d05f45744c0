/*
 * Creates, stacks, fills and reads the controls of the web selection windows. A selected position
 * above 0 means a list entry and anything else means free text; FillCombo and ComboValue both keep
 * to this, so a typed value comes back as typed.
 */
#include "tools/ui/WebDialogParts.h"

#include "controls/BubbleWindow.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/modMain.h"

namespace tools::webdialog {

namespace {
constexpr int ComboHeight = 21;
}  // namespace

ctlOBCombo* Combo(QWidget* parent, const char* name) {
  auto* c = new ctlOBCombo(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(true);
  c->resize(BodyWidth, ComboHeight);
  return c;
}

void Stack(const std::vector<std::pair<QWidget*, int>>& ControlsAndGapsAfter) {
  int y = 0;
  for (const auto& [control, gap] : ControlsAndGapsAfter) {
    control->move(0, y);
    // The width is set first because the height of wrapped text depends on it, and y then advances
    // by the final height: a label 40 high with a gap of 6 puts the next control at 46.
    if (auto* label = qobject_cast<QLabel*>(control)) {
      label->resize(BodyWidth, label->height());
      BubbleWindow::FitLabelHeight(label);
    }
    y += control->height() + gap;
  }
}

void FillCombo(ctlOBCombo* combo, const engine::WebChoiceList& choices, bool withIcons) {
  combo->Clear();
  combo->setUseIcons(withIcons);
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
