#pragma once
// Windows metafiles (WMF, with or without the placeable header, and EMF) turned into SVG
// so that Qt can draw them at any size. The reading is done by Debian's libwmf (WMF) and
// libemf2svg (EMF).
#include <QByteArray>

namespace controls {

// The metafile's drawing as an SVG document; empty when the bytes are no metafile the
// readers understand.
QByteArray metafileToSvg(const QByteArray& bytes);

}  // namespace controls
