#pragma once
// Icon handles in list items are numbers (as the icon cache hands them out). The list
// control turns a handle into a picture through the icon cache; handles registered here
// (pictures of the owner's own) are found too, and a resolver may replace the cache.
#include <QPixmap>
#include <functional>

namespace controls {

using IconResolver = std::function<QPixmap(qint64 handle, int size)>;

// Installs a resolver consulted instead of the icon cache for handles not registered below.
void setIconResolver(IconResolver resolver);

// A handle for a picture of our own; handles never repeat within a run.
qint64 registerListIcon(const QPixmap& picture);

// The picture of a handle at size x size pixels; a null pixmap for 0 or an unknown handle.
QPixmap listIconPixmap(qint64 handle, int size);

}  // namespace controls
