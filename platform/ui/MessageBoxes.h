#pragma once
// The real message boxes: QMessageBox with the classic button sets and result codes.
#include <functional>

class QWidget;

namespace platform {

// Makes platform::messageBox show a modal QMessageBox (needs a QApplication).
void installMessageBoxes();

// Where the keyboard goes when a box closes. As a box opens, holder names the control that
// has the keyboard (the input line, a field of a window of the program); once the box has
// closed, back hands that control the keyboard again. Without them (or with empty ones) the
// control that had the focus as the box opened gets it back in its window.
struct MessageBoxKeyboard {
  std::function<QWidget*()> holder;
  std::function<void(QWidget*)> back;
};
void setMessageBoxKeyboard(MessageBoxKeyboard keyboard);

}  // namespace platform
