#pragma once
// The parts the two web selection windows share: their look and their controls.
#include <QLabel>
#include <QWidget>

#include "controls/DialogParts.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCombo.h"
#include "engine/outside/WebChoices.h"

namespace tools::webdialog {

ctlOBCombo* Combo(QWidget* parent, const char* name, int x, int y, int w);
// Fills the combo with the choices (with their programs' icons) and shows the preselected
// entry or the typed text.
void FillCombo(ctlOBCombo* combo, const engine::WebChoiceList& choices, bool withIcons);

}  // namespace tools::webdialog

namespace tools::webdialog {
// What OK stores: the data of the entry the combo's text names, else the text as typed.
QString ComboValue(const ctlOBCombo* combo);
}  // namespace tools::webdialog
