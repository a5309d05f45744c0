#include "engine/ui/CommandEditorParts.h"

#include "controls/DialogParts.h"
#include "figure/frmFigure.h"
#include "platform/ui/Fonts.h"

namespace engine {

QLabel* EditorTitle(QWidget* parent, const QString& Caption, int Width) {
  QLabel* title = DialogLabel(parent, "Label1", Caption, QRect(16, 12, Width, 16));
  title->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, true));
  return title;
}

ctlOBCombo* EditorField(QWidget* parent, const char* name, int x, int y, int w) {
  auto* e = new ctlOBCombo(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->HasList = false;
  e->setGeometry(x, y, w, 21);
  return e;
}

void SelectLastRow(ctlOBList* List) {
  List->SelectedItem = List->ListCount;
  List->CalcSizes();
  List->EnsureVisible(List->SelectedItem);
  List->DrawList();
}

void RemoveRow(ctlOBList* List, int At) {
  List->RemoveItem(At);
  List->SelectedItem = At > List->ListCount ? List->ListCount : At;
  List->CalcSizes();
  if (List->SelectedItem > 0) List->EnsureVisible(List->SelectedItem);
  List->DrawList();
}

void CloseEditor(QWidget* Form, int StateIndex) {
  if (figure::frmFigure* f = figure::frmFigure::instance(); f && StateIndex > 0)
    f->CloseStateByIndex(StateIndex, true, true);
  else
    Form->close();
}

}  // namespace engine
