#pragma once
// Shared colours and small helpers of the picture generator.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QString>

namespace art {

// The figure's palette.
namespace ink {
inline const QColor outline(36, 52, 82);
inline const QColor body(88, 190, 228);
inline const QColor bodyLight(168, 228, 248);
inline const QColor bodyDark(46, 136, 190);
inline const QColor face(255, 246, 226);
inline const QColor eye(28, 36, 62);
inline const QColor cheek(255, 150, 170);
inline const QColor mouth(150, 48, 66);
inline const QColor tongue(240, 120, 130);
inline const QColor bead(255, 190, 50);
inline const QColor beadLight(255, 238, 160);
inline const QColor foot(255, 150, 60);
inline const QColor footDark(214, 104, 34);
inline const QColor paper(255, 252, 244);
inline const QColor gold(240, 176, 48);
inline const QColor goldDark(184, 122, 24);
inline const QColor sky(70, 130, 220);
}  // namespace ink

// A transparent picture of the given size, ready for painting.
QImage canvas(int width, int height);

// A painter with antialiasing switched on.
void smooth(QPainter &p);

// Makes every pixel either fully opaque or fully transparent: pixels at least half
// covered keep their own colour at full strength, the rest become transparent. The
// figure's window shape is cut from the opaque pixels, so its edge stays clean.
void hardenEdges(QImage &image);

// Flattens a picture onto a solid colour (for pictures that carry no transparency).
QImage flatten(const QImage &image, const QColor &background);

// Writes a picture as PNG (the format of every picture file we deliver).
// Both replace the file in one step, so no half-written file is ever left behind.
bool writePng(const QImage &image, const QString &path);
// Writes raw bytes.
bool writeBytes(const QByteArray &bytes, const QString &path);

// Linear interpolation helpers.
inline double mix(double a, double b, double t) { return a + (b - a) * t; }
inline QPointF mix(QPointF a, QPointF b, double t) { return a + (b - a) * t; }
// Eases a 0..1 parameter in and out.
double ease(double t);

// Draws text with the generator's font (DejaVu Sans, loaded from the system's font
// folder); pixelSize in pixels. Does nothing when the font is missing.
void drawText(QPainter &p, const QRectF &box, int flags, const QString &text, double pixelSize,
              const QColor &color, bool bold = false);
// Loads the font files; call once after the application object exists.
void loadFonts();

}  // namespace art
