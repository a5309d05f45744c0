#pragma once
// The real message boxes: QMessageBox with the classic button sets and result codes.
namespace platform {

// Makes platform::messageBox show a modal QMessageBox (needs a QApplication).
void installMessageBoxes();

}  // namespace platform
