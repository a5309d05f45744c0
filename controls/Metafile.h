#pragma once
// Windows metafiles (WMF, with or without the placeable header, and EMF) turned into SVG
// so that Qt can draw them at any size. The reading is done by Debian's libwmf (WMF) and
// libemf2svg (EMF), and the drawing by Qt's SVG image plugin. None of them is loaded
// before the first metafile is shown, so a program that shows none never loads them.
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>

namespace controls {

// The metafile's drawing as an SVG document; empty when the bytes are no metafile the
// readers understand, or when the reader for them can't be loaded.
QByteArray metafileToSvg(const QByteArray& bytes);

// The size in pixels an SVG document gives itself; empty when it is no drawing Qt can read.
QSize svgSize(const QByteArray& svg);

// The SVG document drawn scaled to `size`, of which only the part `clip` (in the scaled
// picture's pixels; the whole picture when null) is returned. Transparent where the
// drawing leaves the picture empty; a null image when it can't be drawn.
QImage svgImage(const QByteArray& svg, QSize size, QRect clip = QRect());

}  // namespace controls
