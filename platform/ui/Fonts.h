#pragma once
// The program's fonts. The dialogs were designed for "MS Sans Serif" 8 (13 pixels per
// line) and use "Arial" 10 for large lists; we use DejaVu Sans at the same pixel sizes so
// that every window keeps its layout.
#include <QFont>

namespace platform {

// "MS Sans Serif" 8: the font of all dialogs and controls.
QFont dialogFont();
// "Arial" 10: the large list font.
QFont largeFont();
// A font by the name the program asks for ("MS Sans Serif", "Arial", "System", "Marlett"
// is not a text font) at a point size, mapped to the sans font at the pixel size that
// point size has on a 96 dpi screen.
QFont fontFor(const QString& family, double pointSize, bool bold = false);

}  // namespace platform
