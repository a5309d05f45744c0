// The program's icon for the desktop (application menu, task bar, autostart): the figure's
// round body with its face and antenna, filling the square, at each size of the icon theme.
#include "ArtCommon.h"
#include "Figure.h"
#include "Pictures.h"

namespace art {

namespace {

// The part of the figure's 124 × 95 frame the icon shows: body, antenna and feet.
const QRectF kShown(14, 4, 96, 96);

QImage appIcon(int size) {
  QImage icon = canvas(size, size);
  QPainter p(&icon);
  smooth(p);
  p.scale(size / kShown.width(), size / kShown.height());
  p.translate(-kShown.topLeft());
  Pose pose;
  pose.mouth = Mouth::Grin;
  pose.glow = true;
  // Small icons leave the arms out: at 16 pixels they only blur the outline.
  pose.arms = size >= 32;
  drawFigureBody(p, pose);
  if (pose.arms) drawFigureHands(p, pose);
  return icon;
}

}  // namespace

std::vector<NamedPicture> appIcons(const QString &id) {
  std::vector<NamedPicture> icons;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icons.push_back({QStringLiteral("%1x%1/apps/%2.png").arg(size).arg(id), appIcon(size)});
  return icons;
}

}  // namespace art
