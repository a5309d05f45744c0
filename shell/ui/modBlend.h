#pragma once
// Pixel blending and nine-part stretching on QImage: skin pictures with soft grey masks,
// fading and tinting, bordered skin cells stretched to any size, and the point rotation
// used for the clock hands. Stateless helpers; the caller owns every picture.
#include <QImage>
#include <QRect>

namespace shell {

// Raster operations understood by StretchBorderBlt and BltRop.
enum RasterOp : long {
  SRCCOPY = 0xCC0020,
  SRCAND = 0x8800C6,
  SRCINVERT = 0x660046,
  SRCPAINT = 0xEE0086,
};

// Bits per pixel of a picture; 0 for palette pictures (indexed colours).
int GetColorDepth(const QImage& image);

// (A × Alpha + B × (255 − Alpha)) \ 255
quint8 BlendByte(long a, long b, quint8 alpha);

// Each blend reads its inputs first (so Back may be Dest itself), blends in memory and
// writes W × H pixels to Dest at (X, Y). A region outside an input reads as black.
// False, with nothing drawn, when Dest is not a 16-, 24- or 32-bit picture or when no
// pixel of the target rectangle lies on Dest.

// White mask shows the picture, black mask the background (only the mask's blue byte counts).
bool MixBltMask(QImage& dest, int x, int y, int w, int h, const QImage& src, int sx, int sy,
                const QImage& back, int bx, int by, const QImage& mask, int mx, int my);
// The picture tinted towards Color (&HBBGGRR): Alpha 255 keeps it, 0 gives plain Color.
bool MixBltAlpha(QImage& dest, int x, int y, int w, int h, const QImage& src, int sx, int sy,
                 long color, quint8 alpha);
// Black mask shows the picture at strength Alpha, white mask the background.
bool MixBltMaskAlpha(QImage& dest, int x, int y, int w, int h, const QImage& src, int sx, int sy,
                     const QImage& back, int bx, int by, const QImage& mask, int mx, int my,
                     quint8 alpha);

// Copies (stretching when the sizes differ, nearest pixel) a source rectangle onto Dest
// with a raster operation (SRCCOPY, SRCAND, SRCINVERT, SRCPAINT).
void BltRop(QImage& dest, const QRect& target, const QImage& src, const QRect& source, long rop);

// Draws the source rectangle whose borders are Left, Top, Right, Bottom into the target
// rectangle: corners 1:1 (shrunk in proportion when the target is too small), edges and
// centre stretched.
void StretchBorderBlt(QImage& dest, int x, int y, int w, int h, const QImage& src, int sx, int sy,
                      int sw, int sh, int left, int top, int right, int bottom, long rop,
                      bool drawCenter);

// The point at distance Radius from (CX, CY): left of the centre at Angle 0, turning
// clockwise on the screen as Angle (degrees) grows.
double RotatePointX(double angle, double radius, double cx, double cy);
double RotatePointY(double angle, double radius, double cx, double cy);

}  // namespace shell
