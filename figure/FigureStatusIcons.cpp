/*
 * Turns a status flag into a 16-pixel image by way of the shell's small icons, with a static cache
 * keyed by flag.
 */
#include "figure/FigureStatusIcons.h"

#include <QHash>

#include "shell/ui/IconCollection.h"
#include "shell/ui/modMain.h"

namespace figure {

QImage StatusIconImage(long flag) {
  // Each picture is fetched once and kept.
  static QHash<long, QImage> cache;
  const auto it = cache.constFind(flag);
  if (it != cache.constEnd()) return *it;
  const QString iconName = flag == 1 ? QStringLiteral("|17") : flag == 2 ? QStringLiteral("|18") : QStringLiteral("|6");
  if (!shell::SmallIcons) return QImage();
  const shell::IconHandle handle = shell::SmallIcons->GetIcon(iconName);
  const QImage image = shell::IconPixmap(handle, 16).toImage();
  // A null image stays out of the cache, so the next call tries again.
  if (!image.isNull()) cache.insert(flag, image);
  return image;
}

}  // namespace figure
