#pragma once
// What the menu windows share: their lines (the blue rule under a title and above the
// buttons, grey separators) and the small icons of their entries.
#include <QColor>
#include <QFrame>
#include <QString>
#include <QWidget>

namespace engine {

// The blue of the rules under a title and above the buttons.
inline QColor RuleColour() { return QColor(53, 107, 195); }
inline QColor SeparatorColour() { return QColor(128, 128, 128); }

// A one-pixel line at (0, Top) of Parent, Width wide.
QFrame* MenuLine(QWidget* Parent, const char* Name, int Top, int Width, const QColor& Colour);

// The handle of an icon text ("|n", a file, an extension) in the shared small-icon cache;
// 0 for an empty text or when there is no cache.
qint64 SmallIcon(const QString& IconRef);

}  // namespace engine
