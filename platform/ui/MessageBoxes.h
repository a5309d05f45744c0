#pragma once
// The real message boxes: QMessageBox with the classic button sets and result codes.
#include <functional>

class QWidget;

namespace platform {

// Makes platform::messageBox show a modal QMessageBox (needs a QApplication).
void installMessageBoxes();

// Where the keyboard goes when a box closes. As a box opens, holder names the control that
// has the keyboard (the input line, a field of a window of the program); as the box closes,
// back(to, box) hands that control the keyboard again (to is null when it went meanwhile).
// It is called while the box is still on the screen: the window manager moves the keyboard
// from the box to that window then, and the box leaves no keyboard behind for it to place as
// it goes. Without them (or with empty ones) the control that had the focus as the box opened
// gets it back in its window.
struct MessageBoxKeyboard {
  std::function<QWidget*()> holder;
  std::function<void(QWidget* to, const QWidget* box)> back;
};
void setMessageBoxKeyboard(MessageBoxKeyboard keyboard);

}  // namespace platform
