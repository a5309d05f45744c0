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

// The program's icon for the icon theme, one picture per size, named
// "<size>x<size>/apps/<id>.png".
std::vector<NamedPicture> appIcons(const QString &id);

// All of them.
std::vector<NamedPicture> programPictures();

}  // namespace art
