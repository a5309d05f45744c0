#pragma once
// The parts the two web selection windows share: their controls and how their bodies stack.
#include <QLabel>
#include <utility>
#include <vector>
#include <QWidget>

#include "controls/ctlButton.h"
#include "controls/ctlOBCombo.h"
#include "engine/outside/WebChoices.h"

namespace tools::webdialog {

// The width of both windows' bodies.
inline constexpr int BodyWidth = 340;

ctlOBCombo* Combo(QWidget* parent, const char* name);
// Stacks the body's controls from the top, each as wide as the body, each wrapped label as
// high as its text needs, with a gap after each (a larger one where the list says so).
void Stack(const std::vector<std::pair<QWidget*, int>>& ControlsAndGapsAfter);
// Fills the combo with the choices (with their programs' icons) and shows the preselected
// entry or the typed text.
void FillCombo(ctlOBCombo* combo, const engine::WebChoiceList& choices, bool withIcons);
// What OK stores: the data of the entry the combo's text names, else the text as typed.
QString ComboValue(const ctlOBCombo* combo);

}  // namespace tools::webdialog
