#pragma once
// Icon handles in list items are numbers (as the icon cache hands them out). The list
// control turns a handle into a picture through one resolver, which the program points
// at its icon cache; handles registered here (demo and test pictures) are found too.
#include <QPixmap>
#include <functional>

namespace controls {

using IconResolver = std::function<QPixmap(qint64 handle, int size)>;

// Installs the resolver consulted for handles not registered below.
void setIconResolver(IconResolver resolver);

// A handle for a picture of our own; handles never repeat within a run.
qint64 registerListIcon(const QPixmap& picture);

// The picture of a handle at size x size pixels; a null pixmap for 0 or an unknown handle.
QPixmap listIconPixmap(qint64 handle, int size);

}  // namespace controls
