#include "figure/FigureStatusIcons.h"

#include <QHash>

namespace figure {

QImage StatusIconImage(long flag) {
  // Each picture is fetched once and kept.
  static QHash<long, QImage> cache;
  const auto it = cache.constFind(flag);
  if (it != cache.constEnd()) return *it;
  QImage image;
  cache.insert(flag, image);
  return image;
}

}  // namespace figure
