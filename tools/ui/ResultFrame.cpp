/*
 * Builds a plain bordered box whose fill and border come from its own palette, using the two
 * shared colours.
 */
#include "tools/ui/ResultFrame.h"

#include <QFrame>
#include <QPalette>

namespace tools {

QFrame* NewResultFrame(QWidget* Parent) {
  auto* frame = new QFrame(Parent);
  frame->setObjectName(QStringLiteral("Shape1"));
  frame->setFrameShape(QFrame::Box);
  frame->setFrameShadow(QFrame::Plain);
  QPalette pal = frame->palette();
  pal.setColor(QPalette::Window, kResultFrameBack);
  pal.setColor(QPalette::WindowText, kResultFrameBorder);
  frame->setPalette(pal);
  // Qt leaves a child widget's background unpainted by default, so the Window colour would not
  // show.
  frame->setAutoFillBackground(true);
  return frame;
}

}  // namespace tools
