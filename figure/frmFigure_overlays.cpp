// What the figure draws over its frame: tints, the hidden-state mark, the status icons,
// the desktop-layer bubbles, the clock hands, the stop-watch time and a small note.
#include <QPainter>
#include <QTime>
#include <cmath>

#include "figure/ClockHands.h"
#include "figure/FigureStatusIcons.h"
#include "figure/frmFigure.h"
#include "platform/Clock.h"
#include "shell/ui/frmEmpty.h"
#include "shell/ui/modBlend.h"
#include "tools/modStopWatch.h"
#include "tools/modStratadesk.h"

namespace figure {
namespace {

// Paints the extras onto surface_ after the frame and answers which of them lies under a point.
// ComposeFigure fixes the order: tint first, then mark, status icons and layer bubbles, which so
// keep their own colours. Drawing and hit testing share this flag order, the bubble positions and
// the pair statusFlags_ and statusCount_, so a change to one side has to be made on the other. The
// clock, the stop-watch time and the note have painters of their own, and SetFigureCursor keeps
// the cursor number that the mouse code relies on.
constexpr long StatusFlagOrder[] = {1, 2, 8};
// Top left corners of the 17 by 17 bubbles; layer n is at index n - 1.
const QPoint LayerBubblePos[] = {{22, 68}, {41, 72}, {62, 73}, {81, 68}};

}  // namespace

// The mask has to come first: AND with black clears the shape and with white keeps the background,
// then XOR puts the picture into the cleared pixels. The picture must be black outside its shape,
// or it would change the background there.
void frmFigure::DrawMaskedPicture(const QImage& strip, const QRect& picture, const QRect& mask, QPoint at) {
  shell::BltRop(surface_, QRect(at, mask.size()), strip, mask, shell::SRCAND);
  shell::BltRop(surface_, QRect(at, picture.size()), strip, picture, shell::SRCINVERT);
}

void frmFigure::ComposeFigure(bool statusIconsVisible) {
  // The drag tint wins when both are set, so the two are never mixed.
  if (DragOverTint)
    shell::MixBltAlpha(surface_, 0, 0, FrameWidth, FrameHeight, surface_, 0, 0, 0xFFFFFF, 180);
  else if (ClickTint)
    shell::MixBltAlpha(surface_, 0, 0, FrameWidth, FrameHeight, surface_, 0, 0, 0x375FF, 140);
  if (HiddenStateMark) {
    const QImage& strip = shell::frmEmpty::instance().picFigIcons();
    DrawMaskedPicture(strip, QRect(0, 0, 18, 22), QRect(18, 0, 18, 22), QPoint(27, 8));
  }
  if (statusIconsVisible) DrawStatusIcons();
  if (showLayerBubbles_) DrawLayerBubbles(false);
}

void frmFigure::DrawStatusIcons() {
  QPainter painter(&surface_);
  // Each icon has a slot of 20 pixels: three icons give x from 20 to 79. The outline is drawn one
  // pixel smaller because drawRect with a thin pen reaches one pixel past its rectangle.
  const QRect strip(QPoint(20, 76), QPoint(int(20 * statusCount_ + 19), 95));
  painter.fillRect(strip, Qt::white);
  painter.setPen(QColor(119, 119, 119));
  painter.drawRect(strip.adjusted(0, 0, -1, -1));
  int n = 0;
  for (long flag : StatusFlagOrder) {
    if (!(statusFlags_ & flag)) continue;
    ++n;
    const QImage icon = StatusIconImage(flag);
    // A missing image leaves its slot empty but counted, so the slots still agree with
    // HitTestStatusIcon.
    if (!icon.isNull()) painter.drawImage(QRect(20 * n + 2, 78, 16, 16), icon);
  }
}

void frmFigure::ShowStatusIcon(long flag) {
  // The count changes only together with the bit, so showing an icon twice does not widen the
  // strip. The flag should be one of StatusFlagOrder, as others would be counted but not drawn.
  if (!(statusFlags_ & flag)) {
    statusFlags_ |= flag;
    ++statusCount_;
  }
  RefreshView();
}

void frmFigure::HideStatusIcon(long flag) {
  if (statusFlags_ & flag) {
    statusFlags_ &= ~flag;
    --statusCount_;
  }
  RefreshView();
}

long frmFigure::HitTestStatusIcon(int x, int y) const {
  if (!StatusIconsVisible()) return 0;
  if (x < 20 || x >= 20 + 20 * statusCount_ || y < 76 || y >= 96) return 0;
  // With flags 2 and 8 set, x = 45 gives slot 25 / 20 + 1 = 2, and the second set flag in drawing
  // order is 8.
  const long slot = (x - 20) / 20 + 1;
  long n = 0;
  for (long flag : StatusFlagOrder) {
    if (!(statusFlags_ & flag)) continue;
    if (++n == slot) return flag;
  }
  return 0;
}

void frmFigure::DrawLayerBubbles(bool doRefresh) {
  if (!showLayerBubbles_) return;
  const QImage& strip = shell::frmEmpty::instance().picFigIcons();
  // One mask at x = 68, just after the four pictures, serves all bubbles.
  for (const QPoint& at : LayerBubblePos)
    shell::BltRop(surface_, QRect(at, QSize(17, 17)), strip, QRect(68, 22, 17, 17), shell::SRCAND);
  for (int n = 1; n <= 4; ++n) {
    // The row at 39 holds the pictures for the current layer, the row at 22 those for the others.
    // Layer 3 takes its picture from x = 34.
    const int row = n == tools::CurrentLayer() ? 39 : 22;
    shell::BltRop(surface_, QRect(LayerBubblePos[n - 1], QSize(17, 17)), strip, QRect(17 * (n - 1), row, 17, 17),
                  shell::SRCINVERT);
  }
  if (doRefresh) update();
}

long frmFigure::HitTestLayerBubble(int x, int y) const {
  if (!showLayerBubbles_) return 0;
  const QImage& strip = shell::frmEmpty::instance().picFigIcons();
  for (int n = 1; n <= 4; ++n) {
    const QPoint at = LayerBubblePos[n - 1];
    if (x < at.x() || x >= at.x() + 17 || y < at.y() || y >= at.y() + 17) continue;
    // The point is carried over into the mask, where black means inside the bubble, so the corners
    // of the square do not count. For (45, 80) over layer 2, whose corner is (41, 72), the pixel
    // is (72, 30).
    const QPoint m(68 + x - at.x(), 22 + y - at.y());
    if (strip.valid(m) && (strip.pixel(m) & 0xFFFFFFu) == 0) return n;
  }
  return 0;
}

void frmFigure::ClockOn() {
  const int clock = GetStateIndex(QStringLiteral("Clock"));
  if (clock == 0) {
    // An open menu has to close first; if it does not, the clock stays away.
    if (StateLoaded(QStringLiteral("Menu")) && !CloseStateByCode(QStringLiteral("Menu"), true)) return;
    NewState(QStringLiteral("ClockTemp"), animations_.ClockAnimation,
             PoseArgs(true, true));
  } else {
    CloseStateByIndex(clock + 1, true, true);
  }
}

void frmFigure::ClockOff() { CloseStateByCode(QStringLiteral("ClockTemp")); }

void frmFigure::DrawClock() {
  const QTime now = platform::Clock::now().time();
  const ClockHands hands = ClockHandEnds(now.hour(), now.minute(), now.second());
  QPainter painter(&surface_);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(61, 42);
  static constexpr int Widths[3][3] = {{7, 6, 5}, {5, 4, 3}, {3, 2, 1}};
  static const QColor Colours[3] = {QColor(30, 30, 65), QColor(67, 67, 95), QColor(89, 89, 114)};
  // Each pass draws all hands thinner and lighter over the last, leaving a dark rim: the hour hand
  // goes 7, 5, 3. Finishing a pass for all hands keeps one hand's rim from cutting across another.
  for (int pass = 0; pass < 3; ++pass) {
    const QPoint ends[3] = {hands.hour, hands.minute, hands.second};
    for (int hand = 0; hand < 3; ++hand) {
      painter.setPen(QPen(Colours[pass], Widths[pass][hand], Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(QPointF(ends[hand]), centre);
    }
  }
  painter.setBrush(QColor(89, 89, 114));
  painter.setPen(QPen(QColor(30, 30, 65), 3));
  painter.drawEllipse(centre, 3, 3);
  painter.setPen(QPen(QColor(67, 67, 95), 1));
  painter.drawEllipse(centre, 3, 3);
  painter.setBrush(Qt::NoBrush);
}

void frmFigure::DrawStopWatchTime() {
  const QString text = tools::FormatStopWatchTime(tools::GetStopWatchTime());
  QPainter painter(&surface_);
  painter.setFont(textFont_);
  painter.setPen(textColor_);
  const QFontMetrics metrics(textFont_);
  // Right-aligned at x = 90: a text 50 pixels wide starts at 40. drawText expects the baseline, so
  // the ascent is added to put the top at 24.
  painter.drawText(90 - metrics.horizontalAdvance(text), 24 + metrics.ascent(), text);
}

void frmFigure::DrawNoteText() {
  QPainter painter(&surface_);
  painter.setFont(textFont_);
  painter.setPen(textColor_);
  painter.drawText(QRect(QPoint(30, 20), QPoint(96, 85)), Qt::TextWordWrap | Qt::TextExpandTabs, miniNoteText_);
}

void frmFigure::SetFigureCursor(long cursor) {
  // Callers may repeat a cursor freely; EndDrag notes -1 beforehand to get past this. Numbers
  // without a case are noted but leave the shape as it is.
  if (cursor == FigureCursor) return;
  FigureCursor = cursor;
  switch (cursor) {
    case 0: unsetCursor(); break;
    case 1: setCursor(shell::frmEmpty::instance().curHand()); break;
    case 5: setCursor(Qt::SizeAllCursor); break;
    default: break;
  }
}

void frmFigure::UpdateFigureCursor() {
  // No state shows a window of its own yet, so the top state never hides one.
  SetFigureCursor(IsModal() ? 0 : 1);
}

}  // namespace figure
