#pragma once
// The program's pictures besides the figure's frames.
#include <QImage>
#include <QString>
#include <vector>

namespace art {

struct NamedPicture {
  QString name;  // file name in the program folder
  QImage image;
};

// Bubble frames "bubble.obp" and "bubble2.obp".
std::vector<NamedPicture> bubblePictures();
// The start picture "startdlg.obp" and its subtitle.
std::vector<NamedPicture> startPictures();
// The host window's picture strips, watermarks, icons and cursors.
std::vector<NamedPicture> hostPictures();
// The mouse of the mouse-button settings "picMouse.png" with its mask.
std::vector<NamedPicture> mousePictures();

// All of them.
std::vector<NamedPicture> programPictures();

}  // namespace art
