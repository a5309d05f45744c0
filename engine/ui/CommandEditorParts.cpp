/*
 * Creates labels and text fields for editor windows and keeps a list's selection, sizes and scroll
 * position in step when rows are added or removed.
 */
#include "engine/ui/CommandEditorParts.h"

#include <algorithm>

#include "controls/BubbleWindow.h"
#include "controls/DialogParts.h"

namespace engine {

QLabel* EditorLabel(QWidget* parent, const char* name, const QString& Text, int x, int y, int Width) {
  QLabel* label = DialogLabel(parent, name, Text, QRect(x, y, Width, 0));
  BubbleWindow::FitLabelHeight(label);
  return label;
}

QLabel* EditorHint(QWidget* parent, const QStringList& Texts, int Width) {
  QLabel* hint = DialogLabel(parent, "lblTitle", QString(), QRect(0, 0, Width, 0));
  int height = 0;
  // Each text is set in turn to measure it, so the label ends up showing the last one; an empty
  // list leaves it with height 0.
  for (const QString& text : Texts) {
    hint->setText(text);
    height = std::max(height, hint->heightForWidth(Width));
  }
  hint->resize(Width, height);
  return hint;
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
  // Removing row 3 of 3 selects row 2. Removing the sole row gives 0, no selection, and then there
  // is nothing to scroll to.
  List->SelectedItem = At > List->ListCount ? List->ListCount : At;
  List->CalcSizes();
  if (List->SelectedItem > 0) List->EnsureVisible(List->SelectedItem);
  List->DrawList();
}

}  // namespace engine
