#pragma once
// The symbols the program takes from the "Marlett" symbol font, drawn as vector shapes:
// triangle arrows, the close cross, the check mark, the bullet and box frames.
#include <QChar>
#include <QColor>
#include <QRectF>

class QPainter;

namespace platform {

enum class MarlettGlyph {
  None,
  ArrowLeft,   // "3"
  ArrowRight,  // "4"
  ArrowUp,     // "5"
  ArrowDown,   // "6"
  Check,       // "a"
  Bullet,      // "h"
  Close,       // "r"
  BoxFrame,    // "g": square outline
  RadioFrame,  // "n": round outline
};

// The glyph a character of the symbol font stands for; None for characters we do not draw.
MarlettGlyph marlettGlyph(QChar c);

// Draws the glyph centred in rect, sized like the symbol font at that rectangle's height.
void drawMarlett(QPainter& painter, const QRectF& rect, MarlettGlyph glyph, const QColor& color);

}  // namespace platform
