#pragma once
// The figure behind the bubble frame's keys: F1 to the help, Escape closes the window's
// state, a character typed in a bubble without a text field goes to the input line.
#include "controls/BubbleWindow.h"

namespace figure {

class FigureBubbleKeys : public BubbleKeyHost {
 public:
  bool HelpKey(int Key, Qt::KeyboardModifiers Modifiers) override;
  void CloseWindow(QWidget* Window) override;
  bool TypedKey(QWidget* Window, const QString& Text) override;

  // The program's one instance.
  static FigureBubbleKeys& instance();
};

}  // namespace figure
