#pragma once
// What the menu windows share: the small icons of their entries.
#include <QString>

namespace engine {

// The handle of an icon text ("|n", a file, an extension) in the shared small-icon cache;
// 0 for an empty text or when there is no cache.
qint64 SmallIcon(const QString& IconRef);

}  // namespace engine
