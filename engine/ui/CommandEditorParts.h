#pragma once
// What the editors of the quick access menu and of the user commands share: a list of rows
// at the left whose selected row is edited in the fields at the right.
#include <QLabel>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"

namespace engine {

// A wrapped label at (x, y), Width wide, as high as its text needs.
QLabel* EditorLabel(QWidget* parent, const char* name, const QString& Text, int x, int y, int Width);
// The hint above the list at the top left, Width wide and as high as the tallest of the
// texts it shows in turn needs (so the rows below never move).
QLabel* EditorHint(QWidget* parent, const QStringList& Texts, int Width);
// A text field without drop button, 21 pixels high.
ctlOBCombo* EditorField(QWidget* parent, const char* name, int x, int y, int w);
// Selects the last row of the list and scrolls it into view.
void SelectLastRow(ctlOBList* List);
// Removes row At and selects the row now at its place (the last row when it was the last).
void RemoveRow(ctlOBList* List, int At);

}  // namespace engine
