#pragma once
// What the program's dialog windows are built from: their plain labels, separator lines and
// buttons, each named for lookup, and the colours and bold font they share.
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

#include "controls/ctlButton.h"

// The blue of the rules under a title and above a window's buttons.
inline QColor RuleColour() { return QColor(53, 107, 195); }
// The grey of the lines between a window's parts.
inline QColor SeparatorColour() { return QColor(128, 128, 128); }
// The dialog font in bold: titles and headings.
QFont DialogBoldFont();

// A label showing its text as plain text, wrapped at its width unless wrap is false.
QLabel* DialogLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry, bool wrap = true);
// A DialogLabel wrapped at width, its top-left at (x, y), as high as its text needs.
QLabel* FittedLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int width);
// A thin plain separator line; an invalid colour keeps the window's text colour.
QFrame* SeparatorLine(QWidget* parent, const char* name, const QRect& geometry = QRect(), const QColor& colour = QColor());
ctlButton* DialogButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry);
