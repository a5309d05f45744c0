/*
 * Reads system colours from the application palette, afresh on each call so that a palette change
 * shows up, and converts between BGR numbers and QColor.
 */
#include "platform/ui/SysColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {

QColor sysColor(SysColor which) {
  const QPalette pal = QGuiApplication::palette();
  switch (which) {
    case SysColor::Highlight: return pal.color(QPalette::Active, QPalette::Highlight);
    case SysColor::HighlightText: return pal.color(QPalette::Active, QPalette::HighlightedText);
    case SysColor::Window: return pal.color(QPalette::Active, QPalette::Window);
    case SysColor::WindowText: return pal.color(QPalette::Active, QPalette::WindowText);
    case SysColor::ButtonFace: return pal.color(QPalette::Active, QPalette::Button);
    case SysColor::GrayText: return pal.color(QPalette::Disabled, QPalette::Text);
  }
  // Reached only by a value outside the enum.
  return Qt::black;
}

// Red sits in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
QColor colorFromBgr(qint64 bgr) {
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Alpha is dropped.
qint64 bgrFromColor(const QColor& c) {
  return qint64(c.red()) | (qint64(c.green()) << 8) | (qint64(c.blue()) << 16);
}

}  // namespace platform
