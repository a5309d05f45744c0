#pragma once
// The light yellow box with a grey border in which the result window and the stop watch
// show their figures.
#include <QColor>

class QFrame;
class QWidget;

namespace tools {

inline const QColor kResultFrameBack(255, 255, 225);
inline const QColor kResultFrameBorder(128, 128, 128);

// A new box "Shape1" on Parent.
QFrame* NewResultFrame(QWidget* Parent);

}  // namespace tools
