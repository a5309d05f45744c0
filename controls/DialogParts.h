#pragma once
// What the program's dialog windows are built from: their look (dialog font, black on
// white) and their plain labels and buttons, each named for lookup.
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

#include "controls/ctlButton.h"

// Names the window and gives it the dialog font and black text on white.
void SetUpDialogWindow(QWidget* window, const char* name);
// A label showing its text as plain text, wrapped at its width unless wrap is false.
QLabel* DialogLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry, bool wrap = true);
// A thin plain separator line; an invalid colour keeps the window's text colour.
QFrame* SeparatorLine(QWidget* parent, const char* name, const QRect& geometry = QRect(), const QColor& colour = QColor());
ctlButton* DialogButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry);
