#pragma once
// The system colours the program asks for, taken from the desktop's palette, and the
// conversion between stored BGR numbers (&HBBGGRR) and QColor.
#include <QColor>

namespace platform {

enum class SysColor {
  Highlight,      // background of a selected item
  HighlightText,  // text of a selected item
  Window,         // window background
  WindowText,     // normal text
  ButtonFace,
  GrayText,
};

QColor sysColor(SysColor which);

// &HBBGGRR as the program stores colours; the high byte is ignored.
QColor colorFromBgr(qint64 bgr);
qint64 bgrFromColor(const QColor& c);

}  // namespace platform
