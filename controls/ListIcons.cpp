/*
 * Finds the picture for an icon number by asking three places in turn: the pictures registered
 * here, then the installed resolver, and the shell's icon cache only when no resolver is set.
 * Whatever is found is fitted to the wanted size.
 */
#include "controls/ListIcons.h"

#include <QHash>

#include "shell/ui/IconCollection.h"

namespace controls {

namespace {

IconResolver& resolver() {
  static IconResolver r;
  return r;
}

QHash<qint64, QPixmap>& ownIcons() {
  static QHash<qint64, QPixmap> icons;
  return icons;
}

}  // namespace

// An empty function brings the icon cache back into use.
void setIconResolver(IconResolver r) { resolver() = std::move(r); }

qint64 registerListIcon(const QPixmap& picture) {
  // Far above the numbers an icon cache hands out, so the two never collide.
  static qint64 next = qint64(1) << 40;
  // Counted up before use, so the first handle is 2^40 + 1. Entries are not removed and stay for
  // the whole run.
  ++next;
  ownIcons().insert(next, picture);
  return next;
}

QPixmap listIconPixmap(qint64 handle, int size) {
  if (handle == 0) return {};
  auto it = ownIcons().constFind(handle);
  QPixmap pm;
  if (it != ownIcons().constEnd()) {
    pm = *it;
  } else if (resolver()) {
    pm = resolver()(handle, size);
  } else {
    pm = shell::IconPixmap(handle, size);
  }
  // The proportions are kept, so a 32 x 16 picture asked for at 16 comes back as 16 x 8.
  if (!pm.isNull() && (pm.width() != size || pm.height() != size))
    pm = pm.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return pm;
}

}  // namespace controls
