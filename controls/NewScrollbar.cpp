/*
 * Draws a scroll bar into an off-screen picture and turns mouse input into a value between Min and
 * Max. Layout splits the widget into two arrows and a track, RecalcBar clamps the value, places
 * the thumb and reports changes, and DrawBar and DrawArrows paint the parts that paintEvent merely
 * copies out. Held arrows and track presses repeat through two timers that call DoStep. Dragging
 * the thumb bypasses RecalcBar: it emits Scroll as it goes, and Change follows on release.
 */
#include "controls/NewScrollbar.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/ui/Marlett.h"
#include "shell/ui/frmEmpty.h"
#include "shell/ui/modBlend.h"

namespace {

int rnd(double x) { return int(platform::RoundEven(x)); }

// Sums are formed in 64 bits and cut to the int range here, so a step near INT_MAX stops there
// instead of overflowing.
int saturate(qint64 v) { return int(std::clamp<qint64>(v, INT_MIN, INT_MAX)); }

// The symbol font at 9.75 points draws its arrows in a cell of this many pixels.
constexpr int kGlyphCell = 13;

// The right and bottom edges are exclusive and fractions count: a part from 0 with width 10 holds
// 9.9 but not 10, so touching parts never both claim a point.
bool contains(const QRect& r, const QPointF& p) {
  return p.x() >= r.left() && p.x() < r.left() + r.width() && p.y() >= r.top() && p.y() < r.top() + r.height();
}

}  // namespace

NewScrollbar::NewScrollbar(QWidget* parent) : QWidget(parent) {
  // paintEvent covers the widget with the finished picture, so Qt need not erase the background
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, moves would arrive only while a button is held and the hover looks would not
  // work.
  setMouseTracking(true);
  tmrOut.setInterval(20);
  ScrollWaiter.setInterval(200);
  ScrollInterval.setInterval(20);
  connect(&tmrOut, &QTimer::timeout, this, &NewScrollbar::tmrOut_Timer);
  connect(&ScrollWaiter, &QTimer::timeout, this, &NewScrollbar::ScrollWaiter_Timer);
  connect(&ScrollInterval, &QTimer::timeout, this, &NewScrollbar::ScrollInterval_Timer);
}

void NewScrollbar::setOrientation(int v) {
  orientation_ = v;
  Layout();
}
// The value is clamped at once, so the order of the setters counts: with a range of 0 to 10,
// setting the value 50 before raising Max to 100 leaves it at 10. The range belongs first.
void NewScrollbar::setMin(int v) {
  min_ = v;
  RecalcBar(false);
}
void NewScrollbar::setMax(int v) {
  max_ = v;
  RecalcBar(false);
}
void NewScrollbar::setValue(int v) {
  value_ = v;
  RecalcBar(false);
}
void NewScrollbar::setSmallChange(int v) {
  smallChange_ = v;
  RecalcBar(false);
}
void NewScrollbar::setLargeChange(int v) {
  largeChange_ = v;
  RecalcBar(false);
}
void NewScrollbar::setEnabledValue(bool v) {
  enabled_ = v;
  RecalcBar(false);
}

// A new size means a new, blank picture: what was drawn is lost, so the arrows and the bar both
// have to be painted again. At zero width or height the old picture stays.
void NewScrollbar::ensureSurface() {
  if (surface_.size() != size() && width() > 0 && height() > 0) {
    surface_ = QImage(size(), QImage::Format_RGB32);
    surface_.fill(parentWidget() ? parentWidget()->palette().color(QPalette::Window) : QColor(Qt::white));
  }
}

// L runs along the bar and T across it. Each arrow is T + 1 long: a horizontal bar of 100 x 17
// gets arrows of 18 and a track of 64. When both don't fit they share the length, so 21 gives 11
// and 10 and no track.
void NewScrollbar::Layout() {
  const bool h = horizontal();
  const int L = h ? width() : height();
  const int T = h ? height() : width();
  int a1 = T + 1, a2 = T + 1;
  if (L < 2 * a1) {
    a1 = int(std::ceil(L / 2.0));
    a2 = L - a1;
  }
  a1 = qMax(a1, 3);
  a2 = qMax(a2, 3);
  trackLen_ = qMax(0, L - a1 - a2);
  if (h) {
    pfeil_[0] = QRect(0, 0, a1, T);
    pfeil_[1] = QRect(L - a2, 0, a2, T);
  } else {
    pfeil_[0] = QRect(0, 0, T, a1);
    pfeil_[1] = QRect(0, L - a2, T, a2);
  }
  // With no room left, the track is parked outside the widget, where painting can't show.
  if (trackLen_ > 0)
    scArea_ = h ? QRect(a1, 0, trackLen_, T) : QRect(0, a1, T, trackLen_);
  else
    scArea_ = QRect(-10, 0, 5, 5);
  // The thumb is at least 14 pixels long, so a track of 15 is the shortest that leaves it any
  // travel. Below that the area is still painted, but without a thumb. This must follow the
  // scArea_ step, which needs the real length.
  if (trackLen_ < 15) trackLen_ = 0;
  thumbVisible_ = trackLen_ > 0;
  RecalcBar(false);
  DrawArrows(-1);
}

// The common path after a change to range, value or layout. FirstStep is just passed on to Change,
// telling the first step of a press from its repeats.
void NewScrollbar::RecalcBar(bool FirstStep) {
  // Nothing is clamped, drawn or reported while LargeChange is 0; with Min equal to Max the share
  // below would be 0 / 0.
  if (largeChange_ == 0) return;
  // A Max below Min is repaired first, so the value always ends inside the range.
  if (max_ < min_) max_ = min_;
  if (value_ < min_) value_ = min_;
  if (value_ > max_) value_ = max_;
  ensureSurface();
  if (trackLen_ > 0) {
    // The thumb stands for one page out of the range plus that page. Min 0, Max 90 and LargeChange
    // 10 on a track of 200 give 10 / 100, a thumb of 20; the value 45 then puts it at half of the
    // remaining 180, at 90. Doubles keep Max - Min from overflowing.
    const double share = double(largeChange_) / (double(max_) - min_ + largeChange_);
    const double size = std::floor(share * trackLen_);
    // Infinite or undefined sizes, as when a negative LargeChange cancels out the range, fill the
    // track.
    thumbSize_ = std::isfinite(size) ? int(qBound<double>(14, size, trackLen_)) : trackLen_;
    thumbSize_ = qMax(thumbSize_, 14);
    thumbPos_ = max_ == min_ ? 0 : int(std::floor((double(value_) - min_) / (double(max_) - min_) * (trackLen_ - thumbSize_)));
    const int a = horizontal() ? pfeil_[0].width() : pfeil_[0].height();
    moveBar_ = horizontal() ? QRect(a + thumbPos_, 0, thumbSize_, height()) : QRect(0, a + thumbPos_, width(), thumbSize_);
    DrawBar();
  } else if (!surface_.isNull() && scArea_.width() > 0) {
    QPainter p(&surface_);
    p.fillRect(scArea_, Qt::white);
    p.end();
    update();
  }
  // Comparing with the last reported value keeps mere redraws silent, and lets the release of a
  // dragged thumb report the whole move at once.
  if (value_ != LastValue) {
    emit Change(FirstStep);
    LastValue = value_;
  }
}

void NewScrollbar::DrawBar() {
  ensureSurface();
  if (surface_.isNull()) return;
  QPainter p(&surface_);
  p.fillRect(scArea_, Qt::white);
  if (trackLen_ < 1) return;
  p.setPen(TrackFrame());
  p.drawRect(scArea_.adjusted(0, 0, -1, -1));
  // While the track is pressed, the stretch between the thumb and the arrow it moves towards is
  // shaded.
  if (TrackDown && StepSize != 0) {
    const int T = horizontal() ? height() : width();
    QRect page;
    if (horizontal())
      page = StepSize < 0 ? QRect(QPoint(pfeil_[0].width(), 0), QPoint(moveBar_.left(), T))
                          : QRect(QPoint(moveBar_.left() + moveBar_.width() - 1, 0), QPoint(pfeil_[1].left() - 1, T));
    else
      page = StepSize < 0 ? QRect(QPoint(0, pfeil_[0].height()), QPoint(T, moveBar_.top()))
                          : QRect(QPoint(0, moveBar_.top() + moveBar_.height() - 1), QPoint(T, pfeil_[1].top() - 1));
    // Rectangles made from two corner points include both, so the shading reaches one pixel under
    // the thumb, which is painted over it afterwards.
    p.fillRect(page, PageFill());
  }
  const QImage& strip = shell::frmEmpty::instance().picButtons();
  if (!noStyle_ && !strip.isNull()) {
    // The skin is drawn onto the picture itself, so this painter is closed first; Qt allows one
    // active painter per image.
    p.end();
    if (ThumbDown)
      shell::StretchBorderBlt(surface_, moveBar_.x(), moveBar_.y(), moveBar_.width(), moveBar_.height(), strip, 0, 30,
                              76, 30, 6, 8, 6, 6, shell::SRCCOPY, true);
    else
      shell::StretchBorderBlt(surface_, moveBar_.x(), moveBar_.y(), moveBar_.width(), moveBar_.height(), strip, 0,
                              ThumbHover ? 0 : 90, 76, 30, 6, 6, 6, 8, shell::SRCCOPY, true);
  } else {
    // flat look: without the skin, or before the host window's pictures are loaded
    p.fillRect(moveBar_.adjusted(1, 1, -1, -1), ThumbDown ? QColor(160, 160, 160) : QColor(200, 200, 200));
    p.end();
  }
  update();
}

// Paints both arrows each time. Pressed is the index of the one held down, or -1 for none; a
// pressed look wins over the hover look.
void NewScrollbar::DrawArrows(int Pressed) {
  ensureSurface();
  if (surface_.isNull()) return;
  const QColor back = parentWidget() ? parentWidget()->palette().color(QPalette::Window) : QColor(Qt::white);
  const QImage& strip = shell::frmEmpty::instance().picButtons();
  const bool h = horizontal();
  for (int i = 0; i < 2; ++i) {
    const QRect& r = pfeil_[i];
    // One pixel less along the bar: the second arrow is placed from the far end, so for both the
    // gap of background lies on the track side.
    const int W = h ? r.width() - 1 : r.width();
    const int H = h ? r.height() : r.height() - 1;
    const int X = i == 0 ? 0 : width() - W;
    const int Y = i == 0 ? 0 : height() - H;
    {
      QPainter p(&surface_);
      p.fillRect(r, back);
    }
    if (!noStyle_ && !strip.isNull()) {
      if (Pressed == i)
        shell::StretchBorderBlt(surface_, X, Y, W, H, strip, 0, 30, 76, 30, 6, 8, 6, 6, shell::SRCCOPY, true);
      else if (HoverArrow == i)
        shell::StretchBorderBlt(surface_, X, Y, W, H, strip, 0, 0, 76, 30, 6, 8, 6, 6, shell::SRCCOPY, true);
      else
        shell::StretchBorderBlt(surface_, X, Y, W, H, strip, 0, 90, 76, 30, 6, 6, 6, 8, shell::SRCCOPY, true);
    } else {
      QPainter p(&surface_);
      p.fillRect(QRect(X, Y, W, H), Pressed == i ? QColor(160, 160, 160) : QColor(220, 220, 220));
    }
    const platform::MarlettGlyph glyph = h ? (i == 0 ? platform::MarlettGlyph::ArrowLeft : platform::MarlettGlyph::ArrowRight)
                                           : (i == 0 ? platform::MarlettGlyph::ArrowUp : platform::MarlettGlyph::ArrowDown);
    // The symbol moves one pixel right and down with the press.
    const int shift = Pressed == i ? 1 : 0;
    const int gx = X + rnd(W - kGlyphCell) / 2 + shift;
    const int gy = Y + rnd(H - kGlyphCell) / 2 + shift;
    QPainter p(&surface_);
    platform::drawMarlett(p, QRectF(gx, gy, kGlyphCell, kGlyphCell), glyph, Qt::black);
  }
  update();
}

// An arrow press comes with its StepSize set. A track press starts at 0 and takes its direction
// from the side of the thumb the pointer is on; that direction then holds. Once the thumb reaches
// the pointer or passes it, steps stop, so the thumb doesn't swing back and forth around it.
void NewScrollbar::DoStep(bool FirstStep) {
  if (TrackDown) {
    const double p = horizontal() ? DownX + scArea_.left() : DownY + scArea_.top();
    const int start = horizontal() ? moveBar_.left() : moveBar_.top();
    const int end = horizontal() ? moveBar_.left() + moveBar_.width() : moveBar_.top() + moveBar_.height();
    if (p < start) {
      if (StepSize > 0) return;
      if (StepSize == 0) StepSize = -largeChange_;
    } else if (end <= p) {
      if (StepSize < 0) return;
      if (StepSize == 0) StepSize = largeChange_;
    } else {
      return;
    }
  }
  value_ = saturate(qint64(value_) + StepSize);
  RecalcBar(FirstStep);
}

NewScrollbar::Part NewScrollbar::partAt(const QPointF& p) const {
  // The thumb lies inside the track area, so it has to be tested first.
  if (thumbVisible_ && contains(moveBar_, p)) return Part::Thumb;
  if (contains(pfeil_[0], p)) return Part::Arrow0;
  if (contains(pfeil_[1], p)) return Part::Arrow1;
  if (thumbVisible_ && contains(scArea_, p)) return Part::Track;
  return Part::None;
}

void NewScrollbar::mousePressEvent(QMouseEvent* e) {
  // Sent for any button, though only the left one works the parts.
  emit Activated();
  const QPointF p = e->position();
  const Part part = partAt(p);
  if (e->button() != Qt::LeftButton) return;
  pressed_ = part;
  switch (part) {
    case Part::Arrow0: arrowDown(0); break;
    case Part::Arrow1: arrowDown(1); break;
    case Part::Track: trackDown(p); break;
    case Part::Thumb: thumbDown(p); break;
    case Part::None: break;
  }
}

void NewScrollbar::mouseMoveEvent(QMouseEvent* e) {
  emit MouseMove();
  const QPointF p = e->position();
  // While a button is held the part that took the press keeps the mouse.
  const Part part = (e->buttons() & Qt::LeftButton) && pressed_ != Part::None ? pressed_ : partAt(p);
  switch (part) {
    case Part::Arrow0: arrowMove(0, p, e->buttons()); break;
    case Part::Arrow1: arrowMove(1, p, e->buttons()); break;
    case Part::Track: trackMove(p, e->buttons()); break;
    case Part::Thumb: thumbMove(p, e->buttons()); break;
    case Part::None: break;
  }
}

void NewScrollbar::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const Part part = pressed_;
  pressed_ = Part::None;
  switch (part) {
    case Part::Arrow0:
    case Part::Arrow1: arrowUp(); break;
    case Part::Track: trackUp(); break;
    case Part::Thumb: thumbUp(); break;
    case Part::None: break;
  }
}

void NewScrollbar::arrowDown(int i) {
  // Set before DoStep, which adds it at once and again at each tick of the repeat timer.
  StepSize = i == 1 ? smallChange_ : -smallChange_;
  DrawArrows(i);
  ScrollWaiter.start();
  DoStep(true);
}

void NewScrollbar::arrowMove(int i, const QPointF& p, Qt::MouseButtons buttons) {
  if (buttons & Qt::LeftButton) {
    if (contains(pfeil_[i], p)) {
      // Back on the arrow after sliding off: repeating resumes without the first wait, with the
      // StepSize that was kept.
      if (!ScrollWaiter.isActive() && !ScrollInterval.isActive()) {
        ScrollInterval.start();
        DrawArrows(i);
      }
    } else {
      bool stopped = false;
      if (ScrollWaiter.isActive()) {
        ScrollWaiter.stop();
        stopped = true;
      } else if (ScrollInterval.isActive()) {
        ScrollInterval.stop();
        stopped = true;
      }
      if (stopped) DrawArrows(-1);
    }
  } else if (buttons == Qt::NoButton) {
    if (HoverArrow != i) {
      HoverArrow = i;
      DrawArrows(-1);
    }
    if (ThumbHover) {
      ThumbHover = false;
      DrawBar();
    }
    tmrOut.start();
  }
}

void NewScrollbar::arrowUp() {
  ScrollWaiter.stop();
  ScrollInterval.stop();
  StepSize = 0;
  DrawArrows(-1);
}

void NewScrollbar::trackDown(const QPointF& p) {
  TrackDown = true;
  // Zero lets DoStep choose the direction for this press.
  StepSize = 0;
  DownX = p.x() - scArea_.left();
  DownY = p.y() - scArea_.top();
  ScrollWaiter.start();
  DoStep(true);
}

void NewScrollbar::trackMove(const QPointF& p, Qt::MouseButtons buttons) {
  if (buttons & Qt::LeftButton) {
    if (contains(scArea_, p)) {
      // The target follows the held pointer, so paging goes on when it moves further ahead of the
      // thumb.
      DownX = p.x() - scArea_.left();
      DownY = p.y() - scArea_.top();
      if (!ScrollWaiter.isActive() && !ScrollInterval.isActive()) ScrollInterval.start();
    } else if (ScrollInterval.isActive()) {
      ScrollInterval.stop();
    }
  } else if (buttons == Qt::NoButton) {
    if (HoverArrow > -1) {
      HoverArrow = -1;
      DrawArrows(-1);
    }
    if (ThumbHover) {
      ThumbHover = false;
      DrawBar();
    }
  }
}

void NewScrollbar::trackUp() {
  TrackDown = false;
  ScrollWaiter.stop();
  ScrollInterval.stop();
  StepSize = 0;
  // Painted after TrackDown is cleared, which removes the page shading.
  DrawBar();
}

void NewScrollbar::thumbDown(const QPointF& p) {
  // Where the thumb was gripped; thumbMove subtracts it so the thumb doesn't jump to the pointer.
  DownX = p.x() - moveBar_.left();
  DownY = p.y() - moveBar_.top();
  ThumbDown = true;
  DrawBar();
}

void NewScrollbar::thumbMove(const QPointF& p, Qt::MouseButtons buttons) {
  if (buttons & Qt::LeftButton) {
    if (!ThumbDown) return;
    const bool h = horizontal();
    // The pointer relative to the thumb, plus the thumb's place, less the first arrow.
    int pos = h ? rnd(p.x() - DownX - pfeil_[0].width()) : rnd(p.y() - DownY - pfeil_[0].height());
    if (pos < 0) pos = 0;
    if (pos > trackLen_ - thumbSize_) pos = trackLen_ - thumbSize_;
    const int a = h ? pfeil_[0].width() : pfeil_[0].height();
    if (h)
      moveBar_.moveLeft(a + pos);
    else
      moveBar_.moveTop(a + pos);
    // Without travel there is no value to derive and the division would be by 0. With a travel of
    // 180 and a range of 0 to 90, position 60 gives 30. RecalcBar is left out so the thumb stays
    // under the pointer instead of snapping to the place of the rounded value.
    if (trackLen_ - thumbSize_ > 0) {
      value_ = saturate(qint64(platform::RoundEven(double(pos) / (trackLen_ - thumbSize_) * (double(max_) - min_) + min_)));
      DrawBar();
      emit Scroll();
    }
  } else if (buttons == Qt::NoButton) {
    tmrOut.start();
    if (HoverArrow > -1) {
      HoverArrow = -1;
      DrawArrows(-1);
    }
    if (!ThumbHover) {
      ThumbHover = true;
      DrawBar();
    }
  }
}

void NewScrollbar::thumbUp() {
  ThumbDown = false;
  // Snaps the thumb to its value and emits Change if the drag altered it. DrawBar follows because
  // RecalcBar returns early at LargeChange 0 and the pressed look must still go.
  RecalcBar(false);
  DrawBar();
}

// Ends the single wait of 200 ms and begins the 20 ms ticks, so the first repeat comes about 220
// ms after the press.
void NewScrollbar::ScrollWaiter_Timer() {
  ScrollWaiter.stop();
  ScrollInterval.start();
}

void NewScrollbar::ScrollInterval_Timer() { DoStep(false); }

// Polls the pointer while a hover look may be showing; the first tick outside the widget clears it
// and ends the polling.
void NewScrollbar::tmrOut_Timer() {
  const QPoint pos = mapFromGlobal(QCursor::pos());
  if (rect().contains(pos)) return;
  tmrOut.stop();
  HoverArrow = -1;
  ThumbHover = false;
  DrawBar();
  DrawArrows(-1);
}

void NewScrollbar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!surface_.isNull()) p.drawImage(0, 0, surface_);
}

void NewScrollbar::resizeEvent(QResizeEvent*) {
  // The picture must have the new size before Layout paints into it.
  ensureSurface();
  Layout();
}

void NewScrollbar::showEvent(QShowEvent*) { RecalcBar(false); }

void NewScrollbar::wheelEvent(QWheelEvent* e) {
  const QPoint angle = e->angleDelta();
  const int delta = angle.y() != 0 ? angle.y() : angle.x();
  if (delta == 0 || max_ <= min_ || largeChange_ == 0) {
    // Left to the parent when there is nothing to scroll.
    e->ignore();
    return;
  }
  // Fractions are carried over for fine wheels. With 3 lines per notch and SmallChange 1, a delta
  // of 30 gives -0.75 and no step; a second one makes -1.5, which steps by -1 and keeps -0.5.
  wheelRest_ += -delta / 120.0 * QApplication::wheelScrollLines() * smallChange_;
  const int step = int(wheelRest_);
  wheelRest_ -= step;
  if (step != 0) {
    value_ = saturate(qint64(value_) + step);
    RecalcBar(false);
  }
  e->accept();
}
