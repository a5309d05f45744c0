#pragma once
// Things the figure holds or shows: clock, sign, icon plate, note paper, stop watch,
// bell, clapperboard, globe, menu bubbles and small signs.
#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>

namespace art {

// A four-pointed spark.
void drawSparkle(QPainter &p, QPointF centre, double size, const QColor &color);
// Short strokes around a point that tell of quick motion or noise.
void drawBurstLines(QPainter &p, QPointF centre, double inner, double outer, double fromDeg,
                    double toDeg, int count, const QColor &color);
// A small "z" of sleep.
void drawSleepZ(QPainter &p, QPointF at, double size);
// An exclamation mark sign.
void drawExclamation(QPainter &p, QPointF at, double height);

// The clock: a dial with twelve hour marks, no hands (the figure draws those).
void drawClockDial(QPainter &p, QPointF centre, double radius);
// The board on which the input line sits; the area for the text stays plain white.
void drawSign(QPainter &p, const QRectF &board);
// The plate on which a program's icon is shown.
void drawIconPlate(QPainter &p, const QRectF &plate);
// A yellow note paper with a pin and a folded corner (fold < 0: by the paper's size).
void drawNotePaper(QPainter &p, const QRectF &paper, bool pin = true, double fold = -1);
// The stop watch with its time display (display: the plain area for the time).
void drawStopWatch(QPainter &p, const QRectF &body, const QRectF &display);
// A hand bell tilted by the given angle (degrees), size = its height.
void drawBell(QPainter &p, QPointF handle, double size, double angle);
// A clapperboard; open = angle of the clapper in degrees (0 closed).
void drawClapper(QPainter &p, QPointF centre, double size, double open);
// A globe turned by phase (0..1 per turn).
void drawGlobe(QPainter &p, QPointF centre, double radius, double phase);
// Menu bubble kinds: 1 quick access, 2 settings, 3 help, 4 quit.
void drawMenuBubble(QPainter &p, QPointF centre, double radius, int kind, bool lit);
// A rounded bubble outline shape used by several props.
void drawRoundedBox(QPainter &p, const QRectF &box, double radius, const QColor &fill,
                    const QColor &line, double width = 1.6);
// A question mark drawn as a stroke, centred on c, about size high.
void drawQuestionMark(QPainter &p, QPointF c, double size, const QColor &color, double width);
// A digit 1..4 drawn as strokes (for tiny pictures where a font would blur).
void drawDigit(QPainter &p, int digit, const QRectF &box, const QColor &color, double width);

}  // namespace art
