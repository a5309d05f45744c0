// The program's own icons: simple symbols drawn in a 16 x 16 grid and scaled to the size
// asked for. Index 0 is the program icon; 1 to 34 are offered by the menus and the icon picker.
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <iterator>

#include "shell/ui/IconCollection.h"

namespace shell {

namespace {

const QColor kBlue(53, 107, 195);
const QColor kDarkBlue(20, 50, 120);
const QColor kYellow(250, 214, 70);
const QColor kRed(205, 40, 40);
const QColor kGreen(40, 150, 60);
const QColor kGrey(110, 110, 110);
// The fill that page() uses when its caller names none.
const QColor kPaper(252, 252, 246);
const QColor kOutline(40, 40, 40);

// A sheet with its top right corner folded: the outline cuts off 3 units there and two lines draw
// the flap. For the rectangle at (3, 1.5) sized 10 x 13 the cut runs from (10, 1.5) to (13, 4.5).
// The rectangle must be wider and higher than 3.
void page(QPainter& p, const QRectF& r, const QColor& fill = kPaper) {
  QPainterPath path;
  path.moveTo(r.left(), r.top());
  path.lineTo(r.right() - 3, r.top());
  path.lineTo(r.right(), r.top() + 3);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.setPen(QPen(kOutline, 0.8));
  p.setBrush(fill);
  p.drawPath(path);
  p.drawLine(QPointF(r.right() - 3, r.top()), QPointF(r.right() - 3, r.top() + 3));
  p.drawLine(QPointF(r.right() - 3, r.top() + 3), QPointF(r.right(), r.top() + 3));
}

// Draws count rules downwards from y, so y = 4.5 with 3 rules gives 4.5, 6.5 and 8.5. The grey pen
// stays set afterwards, and a caller that goes on drawing must choose its own.
void lines(QPainter& p, qreal x1, qreal x2, qreal y, int count, qreal step = 2) {
  p.setPen(QPen(kGrey, 0.8));
  for (int i = 0; i < count; ++i) p.drawLine(QPointF(x1, y + i * step), QPointF(x2, y + i * step));
}

// The bell has a fixed place in the grid. Both curves meet at the top (8, 3), and closing the path
// draws the rim at y = 12; the clapper and the stem are added in the same pen.
void bell(QPainter& p, const QColor& fill) {
  QPainterPath b;
  b.moveTo(3, 12);
  b.cubicTo(5, 10, 4, 3, 8, 3);
  b.cubicTo(12, 3, 11, 10, 13, 12);
  b.closeSubpath();
  p.setPen(QPen(kOutline, 0.8));
  p.setBrush(fill);
  p.drawPath(b);
  p.drawEllipse(QPointF(8, 13.2), 1.3, 1.3);
  p.drawLine(QPointF(8, 1.5), QPointF(8, 3));
}

// Both angles count clockwise from twelve o'clock. The hour hand is half the radius long and the
// minute hand 0.8 of it, so both stay inside the rim.
void clockFace(QPainter& p, QPointF c, qreal r, int hourDeg, int minuteDeg) {
  p.setPen(QPen(kOutline, 0.9));
  p.setBrush(Qt::white);
  p.drawEllipse(c, r, r);
  p.setPen(QPen(kOutline, 1.1, Qt::SolidLine, Qt::RoundCap));
  const auto hand = [&](int deg, qreal len) {
    // Angle 0 of cos and sin points right and y grows downwards, so 90 is taken off: 90 becomes 0
    // and points to three o'clock, 0 becomes -90 and points up.
    const qreal a = qDegreesToRadians(qreal(deg - 90));
    p.drawLine(c, c + QPointF(std::cos(a) * len, std::sin(a) * len));
  };
  hand(hourDeg, r * 0.5);
  hand(minuteDeg, r * 0.8);
}

void globe(QPainter& p, QPointF c, qreal r) {
  p.setPen(QPen(kDarkBlue, 0.8));
  p.setBrush(QColor(120, 180, 240));
  p.drawEllipse(c, r, r);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, r * 0.45, r);
  p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
  // At half the radius above or below the centre the circle is about 0.87 r wide to each side, so
  // 0.85 keeps these two lines just within the rim.
  p.drawLine(QPointF(c.x() - r * 0.85, c.y() - r * 0.5), QPointF(c.x() + r * 0.85, c.y() - r * 0.5));
  p.drawLine(QPointF(c.x() - r * 0.85, c.y() + r * 0.5), QPointF(c.x() + r * 0.85, c.y() + r * 0.5));
}

void folder(QPainter& p, const QColor& fill) {
  p.setPen(QPen(kOutline, 0.8));
  // The darker tab goes first; the body starts at y = 5 and covers the tab's lowest half unit,
  // which joins the two.
  p.setBrush(fill.darker(115));
  p.drawRect(QRectF(1.5, 3.5, 5, 2));
  p.setBrush(fill);
  p.drawRect(QRectF(1.5, 5, 13, 8.5));
}

void plus(QPainter& p, QPointF c, const QColor& color) {
  // The flat cap keeps both bars exactly 5 units long; another cap would lengthen them by the
  // pen's width.
  p.setPen(QPen(color, 2, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(c + QPointF(-2.5, 0), c + QPointF(2.5, 0));
  p.drawLine(c + QPointF(0, -2.5), c + QPointF(0, 2.5));
}

// A filled triangle whose tip lies at the given point. The angle is the direction it points in: 0
// is right, and as y grows downwards, 45 is down to the right and -45 up to the right.
void arrowHead(QPainter& p, QPointF tip, qreal angleDeg, qreal size) {
  const qreal a = qDegreesToRadians(angleDeg);
  // This vector points forward, so tip - back is the middle of the base. The side vector is at
  // right angles to it and makes the base 1.2 times size wide.
  const QPointF back(std::cos(a) * size, std::sin(a) * size);
  const QPointF side(-back.y() * 0.6, back.x() * 0.6);
  QPolygonF tri{tip, tip - back + side, tip - back - side};
  // The fill comes from the current pen, so a caller sets the pen's colour before the call.
  p.setBrush(p.pen().color());
  p.drawPolygon(tri);
}

// A rectangle with the outline pen and the fill.
void box(QPainter& p, const QRectF& r, const QBrush& fill) {
  // Pen and brush remain set: calendar, mail and programWindow continue with this outline pen.
  p.setPen(QPen(kOutline, 0.8));
  p.setBrush(fill);
  p.drawRect(r);
}

// A five-pointed star around c, its points outer from c and its notches inner.
void star(QPainter& p, QPointF c, qreal inner, qreal outer) {
  QPolygonF points;
  for (int i = 0; i < 10; ++i) {
    // Starting at -90 puts the first point straight up. Ten steps of 36 degrees go once round,
    // even ones on the outer radius and odd ones on the inner.
    const qreal a = qDegreesToRadians(-90.0 + i * 36);
    const qreal r = i % 2 ? inner : outer;
    points << QPointF(c.x() + std::cos(a) * r, c.y() + std::sin(a) * r);
  }
  p.drawPolygon(points);
}

// One painter per icon, in index order.

void figureFace(QPainter& p) {
  p.setPen(QPen(kDarkBlue, 0.9));
  p.setBrush(kBlue);
  p.drawEllipse(QPointF(8, 8), 7, 7);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(5.5, 6.5), 1.8, 2.2);
  p.drawEllipse(QPointF(10.5, 6.5), 1.8, 2.2);
  p.setBrush(kOutline);
  p.drawEllipse(QPointF(5.8, 6.9), 0.8, 0.8);
  p.drawEllipse(QPointF(10.8, 6.9), 0.8, 0.8);
  p.setPen(QPen(Qt::white, 1.1, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. From -20 a span of
  // -140 runs clockwise through the bottom to -160, which gives the smile.
  p.drawArc(QRectF(4.5, 7, 7, 5), -20 * 16, -140 * 16);
}

void calendar(QPainter& p) {
  box(p, QRectF(1.5, 2.5, 13, 12), Qt::white);
  p.setBrush(kRed);
  p.drawRect(QRectF(1.5, 2.5, 13, 3));
  p.setPen(Qt::NoPen);
  p.setBrush(kGrey);
  // Twelve day cells: the columns start at 3, 5.8, 8.6 and 11.4 and the rows at 7, 9.4 and 11.8,
  // so the last cell ends at (13, 13.2), inside the frame.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) p.drawRect(QRectF(3 + c * 2.8, 7 + r * 2.4, 1.6, 1.4));
}

void mail(QPainter& p) {
  box(p, QRectF(1.5, 3.5, 13, 9), Qt::white);
  p.drawPolyline(QPolygonF{{1.5, 3.5}, {8, 9}, {14.5, 3.5}});
}

void notesTray(QPainter& p) {
  page(p, QRectF(4, 1.5, 8, 8));
  lines(p, 5.5, 10, 4.5, 3);
  // The rules left a grey pen. The tray is drawn after the sheet so that the sheet seems to stand
  // in it.
  p.setPen(QPen(kOutline, 0.8));
  p.setBrush(kBlue);
  p.drawPolygon(QPolygonF{{1.5, 8.5}, {5, 8.5}, {6, 10.5}, {10, 10.5}, {11, 8.5}, {14.5, 8.5}, {14.5, 14.5}, {1.5, 14.5}});
}

void wandAndStar(QPainter& p) {
  p.setPen(QPen(kOutline, 1.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(2.5, 13.5), QPointF(9, 7));
  p.setPen(QPen(kYellow.darker(130), 0.7));
  p.setBrush(kYellow);
  // Drawn last, so that the star covers the upper end of the stick.
  star(p, QPointF(11, 5), 1.8, 4.2);
}

void gear(QPainter& p) {
  p.setPen(QPen(kOutline, 0.8));
  p.setBrush(kGrey.lighter(140));
  QPolygonF teeth;
  // Sixteen corners 22.5 degrees apart, in turn 7 and 5 units from the centre, make eight teeth.
  for (int i = 0; i < 16; ++i) {
    const qreal a = qDegreesToRadians(i * 22.5);
    const qreal r = (i % 2) ? 5 : 7;
    teeth << QPointF(8 + std::cos(a) * r, 8 + std::sin(a) * r);
  }
  p.drawPolygon(teeth);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(8, 8), 2.2, 2.2);
}

void postponedReminders(QPainter& p) {
  bell(p, kYellow);
  // The small clock overlaps the bell's lower right side and must follow it. It reaches 15.1 at
  // most, so the grid doesn't cut it off.
  clockFace(p, QPointF(11.5, 11.5), 3.6, 0, 120);
}

// 300 degrees is the tenth hour and 0 the full hour, so the clock shows ten o'clock.
void clock(QPainter& p) { clockFace(p, QPointF(8, 8), 6.8, 300, 0); }
void internet(QPainter& p) { globe(p, QPointF(8, 8), 6.8); }

void userCommands(QPainter& p) {
  page(p, QRectF(2, 1.5, 12, 13));
  p.setPen(QPen(kBlue, 1.2));
  // An open polyline isn't filled, so the brush left by page() doesn't matter here.
  p.drawPolyline(QPolygonF{{4, 5}, {6, 7}, {4, 9}});
  lines(p, 7.5, 12, 9, 3);
}

void menu(QPainter& p) {
  box(p, QRectF(1.5, 1.5, 13, 13), Qt::white);
  p.setPen(QPen(kBlue, 1.6));
  for (int i = 0; i < 3; ++i) p.drawLine(QPointF(4, 5 + i * 3), QPointF(12, 5 + i * 3));
}

void webLink(QPainter& p) {
  globe(p, QPointF(7, 7), 5.5);
  p.setPen(QPen(kGreen, 1.4));
  p.drawLine(QPointF(8.5, 14), QPointF(13.5, 9));
  // The tip lies one unit beyond the end of the line, so the head covers that end, and it takes
  // its green from the line's pen.
  arrowHead(p, QPointF(14.5, 8), -45, 3);
}

void newNote(QPainter& p) {
  box(p, QRectF(1.5, 1.5, 11, 11), kYellow);
  lines(p, 3, 10, 4.5, 3);
  // The plus sits over the note's lower right corner and is drawn after it.
  plus(p, QPointF(12, 12), kGreen);
}

void document(QPainter& p) {
  page(p, QRectF(3, 1.5, 10, 13));
  lines(p, 4.5, 11.5, 6, 4);
}

void programWindow(QPainter& p) {
  box(p, QRectF(1.5, 2.5, 13, 11), Qt::white);
  p.setBrush(kBlue);
  p.drawRect(QRectF(1.5, 2.5, 13, 3));
}

void reminder(QPainter& p) { bell(p, kYellow); }

void reminderOnly(QPainter& p) {  // a bell with an exclamation mark
  bell(p, Qt::white);
  p.setPen(QPen(kRed, 1.4));
  p.drawLine(QPointF(8, 5), QPointF(8, 8.5));
  // A point is as large as the pen is wide, here 1.4 units, which makes it the dot of the
  // exclamation mark.
  p.drawPoint(QPointF(8, 10.5));
}

void stopWatch(QPainter& p) {
  p.setPen(QPen(kOutline, 1.2));
  p.drawLine(QPointF(8, 1), QPointF(8, 3));
  p.drawLine(QPointF(6.5, 1), QPointF(9.5, 1));
  // The face's rim begins at y = 3.2, right below the stem that ends at 3.
  clockFace(p, QPointF(8, 9), 5.8, 0, 90);
}

void threeDots(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kOutline);
  for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(3.5 + i * 4.5, 12), 1.3, 1.3);
}

void mouse(QPainter& p) {
  p.setPen(QPen(kOutline, 0.8));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(4, 1.5, 8, 13), 4, 4);
  p.drawLine(QPointF(4, 6.5), QPointF(12, 6.5));
  p.drawLine(QPointF(8, 1.5), QPointF(8, 6.5));
  p.setBrush(kBlue);
  // The wheel comes after the line between the buttons, because it lies on top of it.
  p.drawRect(QRectF(7.3, 3, 1.4, 2.4));
}

void inputLine(QPainter& p) {
  box(p, QRectF(0.5, 4.5, 15, 7), Qt::white);
  p.setPen(QPen(kBlue, 1.2));
  p.drawLine(QPointF(3, 6), QPointF(3, 10));
  // With a count of 1 the default step has no effect.
  lines(p, 5, 12, 8, 1);
}

void search(QPainter& p) {
  p.setPen(QPen(kOutline, 1.4));
  p.setBrush(QColor(200, 230, 255));
  p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
  p.setPen(QPen(kOutline, 2.4, Qt::SolidLine, Qt::RoundCap));
  // The lens's rim crosses the diagonal near (9.7, 9.7), so the handle begins right at its edge.
  p.drawLine(QPointF(10, 10), QPointF(14, 14));
}

void yellowFolder(QPainter& p) { folder(p, kYellow); }

void music(QPainter& p) {
  p.setPen(QPen(kOutline, 1.2));
  p.drawLine(QPointF(6.5, 12), QPointF(6.5, 3));
  p.drawLine(QPointF(13, 10.5), QPointF(13, 1.5));
  p.setPen(QPen(kOutline, 2));
  p.drawLine(QPointF(6.5, 3), QPointF(13, 1.5));
  p.setPen(Qt::NoPen);
  p.setBrush(kOutline);
  // The heads are placed left of their stems and reach 0.3 units past them, so no gap shows.
  p.drawEllipse(QPointF(4.8, 12.5), 2, 1.6);
  p.drawEllipse(QPointF(11.3, 11), 2, 1.6);
}

void minimise(QPainter& p) {
  box(p, QRectF(1.5, 1.5, 13, 13), Qt::white);
  p.setPen(QPen(kBlue, 2));
  p.drawLine(QPointF(4, 11.5), QPointF(12, 11.5));
}

void fitToWindow(QPainter& p) {
  // Without a brush the inside of the frame stays transparent.
  box(p, QRectF(1.5, 1.5, 13, 13), Qt::NoBrush);
  p.setPen(QPen(kBlue, 1.1));
  p.drawLine(QPointF(3.5, 3.5), QPointF(6.5, 6.5));
  p.drawLine(QPointF(12.5, 3.5), QPointF(9.5, 6.5));
  p.drawLine(QPointF(3.5, 12.5), QPointF(6.5, 9.5));
  p.drawLine(QPointF(12.5, 12.5), QPointF(9.5, 9.5));
  // A thinner pen keeps the outline from swelling the small heads; its colour also fills them. The
  // four heads point at the middle from the corners.
  p.setPen(QPen(kBlue, 0.8));
  arrowHead(p, QPointF(7, 7), 45, 2.2);
  arrowHead(p, QPointF(9, 7), 135, 2.2);
  arrowHead(p, QPointF(7, 9), -45, 2.2);
  arrowHead(p, QPointF(9, 9), -135, 2.2);
}

void originalSize(QPainter& p) {  // "1:1"
  box(p, QRectF(1.5, 1.5, 13, 13), Qt::white);
  p.setPen(QPen(kBlue, 1.4));
  p.drawLine(QPointF(4.5, 4.5), QPointF(4.5, 11.5));
  p.drawLine(QPointF(11.5, 4.5), QPointF(11.5, 11.5));
  p.drawPoint(QPointF(8, 6.5));
  p.drawPoint(QPointF(8, 9.5));
}

void picture(QPainter& p) {
  box(p, QRectF(1.5, 2.5, 13, 11), QColor(170, 215, 250));
  p.setPen(Qt::NoPen);
  p.setBrush(kGreen);
  // The hills end at y = 13, above the frame's lower edge at 13.5, so the frame stays visible.
  p.drawPolygon(QPolygonF{{2, 13}, {6.5, 7}, {9.5, 10.5}, {11, 9}, {14, 13}});
  p.setBrush(kYellow);
  p.drawEllipse(QPointF(11, 5.5), 1.5, 1.5);
}

void currency(QPainter& p) {
  p.setPen(QPen(QColor(160, 120, 20), 0.9));
  p.setBrush(kYellow);
  p.drawEllipse(QPointF(8, 8), 6.8, 6.8);
  p.setPen(QPen(QColor(120, 85, 10), 1.2));
  p.setBrush(Qt::NoBrush);
  // The arc runs anticlockwise from 50 to 310 degrees and leaves 100 degrees open on the right;
  // the two bars cross its closed side.
  p.drawArc(QRectF(5, 4, 7, 8), 50 * 16, 260 * 16);
  p.drawLine(QPointF(4, 7), QPointF(9, 7));
  p.drawLine(QPointF(4, 9), QPointF(9, 9));
}

void pasteFromClipboard(QPainter& p) {
  box(p, QRectF(2.5, 2.5, 11, 12), QColor(190, 140, 80));
  p.setBrush(kGrey.lighter(150));
  // The clip overlaps the board's upper edge, so it has to be drawn after the board.
  p.drawRect(QRectF(5.5, 1.5, 5, 2.5));
  page(p, QRectF(5, 6, 7.5, 8));
}

void deleteCross(QPainter& p) {
  p.setPen(QPen(kRed, 2.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
  p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

void help(QPainter& p) {
  p.setPen(QPen(kDarkBlue, 0.8));
  p.setBrush(kBlue);
  p.drawEllipse(QPointF(8, 8), 6.8, 6.8);
  p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // From the left end (180) the arc goes 250 degrees clockwise over the top and the right to -70,
  // close to where the short stem below it begins.
  p.drawArc(QRectF(5.5, 3.5, 5, 5), 180 * 16, -250 * 16);
  p.drawLine(QPointF(8, 8.5), QPointF(8, 9.5));
  p.drawPoint(QPointF(8, 12));
}

void refresh(QPainter& p) {
  p.setPen(QPen(kGreen, 1.8, Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  // The arc runs from 60 to 340 degrees and leaves a gap of 80 on the right. The arrow head covers
  // its start and points into that gap.
  p.drawArc(QRectF(2.5, 2.5, 11, 11), 60 * 16, 280 * 16);
  p.setPen(QPen(kGreen, 0.5));
  arrowHead(p, QPointF(12.5, 4), 20, 3.5);
}

void favourite(QPainter& p) {
  p.setPen(QPen(kYellow.darker(140), 0.8));
  p.setBrush(kYellow);
  // The upper point reaches 7 units above the centre but the lower ones only about 5.7 below it,
  // so a centre at 8.5 places the star evenly, from 1.5 to 14.2.
  star(p, QPointF(8, 8.5), 2.9, 7);
}

void person(QPainter& p) {
  p.setPen(QPen(kDarkBlue, 0.8));
  p.setBrush(kBlue.lighter(130));
  p.drawEllipse(QPointF(8, 5), 3, 3);
  // The upper half of a circle with its centre at y = 14.5: the chord gives the shoulders a flat
  // lower edge inside the grid, though the rectangle extends to 20.
  p.drawChord(QRectF(2.5, 9, 11, 11), 0, 180 * 16);
}

using IconPainter = void (*)(QPainter&);
// The position in this table is the icon's number. Moving an entry changes the picture that a
// number stands for.
constexpr IconPainter kIconPainters[] = {
    figureFace,    calendar,    mail,          notesTray,  wandAndStar,                   // 0-4
    gear,          postponedReminders, clock,  internet,   userCommands,                  // 5-9
    menu,          webLink,     newNote,       document,   programWindow,                 // 10-14
    reminder,      reminderOnly, stopWatch,    threeDots,  mouse,                         // 15-19
    inputLine,     search,      yellowFolder,  music,      minimise,                      // 20-24
    fitToWindow,   originalSize, picture,      currency,   pasteFromClipboard,            // 25-29
    deleteCross,   help,        refresh,       favourite,  person,                        // 30-34
};
// ProgramIcon checks its index against kProgramIconCount alone, so a table of another length would
// be read past its end or leave icons out of reach.
static_assert(std::size(kIconPainters) == kProgramIconCount);

}  // namespace

// An index outside the table or a size below 1 gives a null pixmap.
QPixmap ProgramIcon(int index, int size) {
  if (index < 0 || index >= kProgramIconCount || size <= 0) return QPixmap();
  QPixmap pm(size, size);
  // A new pixmap's contents are undefined, so it has to be cleared before painting.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // The grid grows with the size, pen widths included: at 32 the factor is 2 and (8, 8) lands on
  // (16, 16).
  p.scale(size / 16.0, size / 16.0);
  // The painter is new for each call, so pens and brushes that one icon leaves set don't reach
  // another.
  kIconPainters[index](p);
  // Painting ends before the pixmap is handed back, so no painter is still active on it.
  p.end();
  return pm;
}

}  // namespace shell
