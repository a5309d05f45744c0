/*
 * Loads a picture, works out where it sits at the current zoom, and renders it into an off-screen
 * image that picDest_ copies whenever it paints. Both ways of loading end in loaded(), which turns
 * fit mode on and runs DestResize. Arrange settles zoom, position and scroll bars, CalcRects turns
 * that into source and target rectangles, and DrawPic paints from them, so DrawPic has to come
 * last. Resizing and zoom clicks go through Arrange again, while scrolling changes only the
 * position and repeats CalcRects and DrawPic.
 */
#include "controls/CYPicView.h"

#include <QDragEnterEvent>
#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QWheelEvent>
#include <cmath>

#include "controls/BubbleWindow.h"
#include "controls/Metafile.h"
#include "platform/Runtime.h"

namespace {

int rnd(double x) { return int(platform::RoundEven(x)); }

constexpr int kKeep = -1000;  // an anchor argument that keeps the current position

// The pointer over the view: a magnifying glass with a plus sign, hot spot on the glass.
QCursor zoomCursor() {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(12, 12), QPointF(19, 19));
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(7.5, 7.5), 6.5, 6.5);
  p.setPen(QPen(Qt::black, 1.5));
  p.drawLine(QPointF(4.5, 7.5), QPointF(10.5, 7.5));
  p.drawLine(QPointF(7.5, 4.5), QPointF(7.5, 10.5));
  p.end();
  return QCursor(pm, 7, 7);
}

}  // namespace

QImage CYPicView::NoPictureImage() {
  // A framed empty picture crossed out in red.
  QImage img(48, 40, QImage::Format_RGB32);
  img.fill(QColor(245, 245, 245));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(150, 150, 150), 1));
  // The half-pixel offset puts the one-pixel pen on whole pixels: from 0.5 to 47.5 the frame
  // covers columns 0 and 47 of the 48.
  p.drawRect(QRectF(0.5, 0.5, 47, 39));
  // a small landscape: sun and hill
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 200, 60));
  p.drawEllipse(QPointF(12, 12), 4, 4);
  p.setBrush(QColor(140, 180, 120));
  QPainterPath hill;
  hill.moveTo(2, 38);
  hill.quadTo(20, 18, 46, 38);
  p.drawPath(hill);
  p.setPen(QPen(QColor(220, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(14, 10), QPointF(34, 30));
  p.drawLine(QPointF(34, 10), QPointF(14, 30));
  return img;
}

CYPicView::CYPicView(QWidget* parent)
    : QWidget(parent), picDest_(new QWidget(this)), hScroll_(new NewScrollbar(this)), vScroll_(new NewScrollbar(this)) {
  picDest_->setObjectName(QStringLiteral("picDest"));
  // Qt does not erase the widget before a paint. DrawPic makes surface_ exactly as large as
  // LayoutParts makes picDest_, so the copy covers it all.
  picDest_->setAttribute(Qt::WA_OpaquePaintEvent);
  picDest_->setCursor(zoomCursor());
  picDest_->setAcceptDrops(true);
  // picDest_ is a plain QWidget: its painting, clicks, drags and wheel turns are all handled in
  // eventFilter.
  picDest_->installEventFilter(this);
  hScroll_->setObjectName(QStringLiteral("HScroll"));
  vScroll_->setObjectName(QStringLiteral("VScroll"));
  hScroll_->setOrientation(1);
  hScroll_->hide();
  vScroll_->hide();
  const int extent = qMax(16, style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  vBarWidth_ = extent;
  hBarHeight_ = extent;
  // While a scroll bar is being dragged the picture is redrawn at most about twice a second.
  ScrollTimer.setInterval(500);
  connect(&ScrollTimer, &QTimer::timeout, this, &CYPicView::ScrollTimer_Timer);
  connect(hScroll_, &NewScrollbar::Change, this, &CYPicView::HScroll_Change);
  connect(vScroll_, &NewScrollbar::Change, this, &CYPicView::VScroll_Change);
  connect(hScroll_, &NewScrollbar::Scroll, this, &CYPicView::HScroll_Scroll);
  connect(vScroll_, &NewScrollbar::Scroll, this, &CYPicView::VScroll_Scroll);
}

CYPicView::~CYPicView() = default;

// The ending of the name alone decides between metafile and bitmap. The old picture is dropped
// before reading, so a failed load ends with the no-picture image and not with the former one.
void CYPicView::SetFile(const QString& NewFile) {
  aFile_ = NewFile;
  const QString name = NewFile.trimmed().toLower();
  isMeta_ = name.endsWith(QLatin1String(".emf")) || name.endsWith(QLatin1String(".wmf"));
  meta_.clear();
  picLoaded_ = QImage();
  bool ok = false;
  if (isMeta_) {
    QFile f(NewFile);
    if (f.open(QIODevice::ReadOnly)) {
      const QByteArray svg = controls::metafileToSvg(f.readAll());
      metaSize_ = svg.isEmpty() ? QSize() : controls::svgSize(svg);
      // isEmpty is also true when just one side is zero, so a metafile without a usable size
      // counts as failed.
      if (!metaSize_.isEmpty()) {
        meta_ = svg;
        ok = true;
      }
    }
  } else {
    QImageReader reader(NewFile);
    // Applies the orientation stored in the file, so a turned photo stands upright and its width
    // and height are those of the turned picture.
    reader.setAutoTransform(true);
    picLoaded_ = reader.read();
    ok = !picLoaded_.isNull();
  }
  loaded(ok);
}

void CYPicView::SetPicture(const QImage& Pict) {
  aFile_.clear();
  isMeta_ = false;
  meta_.clear();
  picLoaded_ = Pict;
  loaded(!Pict.isNull());
}

// Common end of both loading paths. On failure isMeta_ is reset as well, so that drawing takes the
// bitmap branch. Afterwards width and height are above zero, which the divisions in FitZoom rely
// on.
void CYPicView::loaded(bool ok) {
  if (!ok) {
    meta_.clear();
    picLoaded_ = NoPictureImage();
    isMeta_ = false;
  }
  const QSize size = isMeta_ ? metaSize_ : picLoaded_.size();
  picWidth_ = size.width();
  picHeight_ = size.height();
  adjSize_ = true;
  DestResize();
}

QImage CYPicView::GetPicture() const {
  if (!isMeta_ || meta_.isEmpty()) return picLoaded_;
  QImage img(picWidth_, picHeight_, QImage::Format_ARGB32_Premultiplied);
  // Parts the metafile leaves undrawn come out white instead of transparent.
  img.fill(Qt::white);
  QPainter p(&img);
  p.drawImage(0, 0, controls::svgImage(meta_, img.size()));
  return img;
}

void CYPicView::DestResize() {
  Arrange(kKeep, kKeep, kKeep, kKeep);
  DrawPic();
}

// Places the picture so that its point (PicX, PicY), in zoomed pixels, lies at (DestX, DestY) in
// the view. With kKeep, the first pair becomes the present centre of the picture and the second
// its new middle. An axis on which the picture fits is centred whatever the arguments say.
void CYPicView::Arrange(int DestX, int DestY, int PicX, int PicY) {
  viewW_ = width();
  viewH_ = height();
  if (adjSize_) FitZoom();
  // Written as a negated comparison so that NaN is caught too. Fitting into a tiny view gives a
  // negative zoom: a 100 x 100 picture in an 8 x 8 view yields (8 - 12) / 100 = -0.04, which
  // becomes 0.001.
  if (!(zoomFactor_ >= 0.001)) zoomFactor_ = 0.001;
  // A width of 0 means nothing has been arranged yet, or the last zoom rounded to nothing;
  // viewLeft_ and viewTop_ then give no usable centre. Otherwise zoomW_ and zoomH_ still hold the
  // old size here, so this must run before they are recomputed below.
  if (zoomW_ == 0) {
    DestX = rnd(viewW_ / 2.0);
    DestY = rnd(viewH_ / 2.0);
  } else {
    if (DestX == kKeep) DestX = rnd(viewLeft_ + zoomW_ / 2.0);
    if (DestY == kKeep) DestY = rnd(viewTop_ + zoomH_ / 2.0);
  }
  zoomW_ = rnd(picWidth_ * zoomFactor_);
  zoomH_ = rnd(picHeight_ * zoomFactor_);
  if (PicX == kKeep) PicX = rnd(zoomW_ / 2.0);
  if (PicY == kKeep) PicY = rnd(zoomH_ / 2.0);

  // Placement; a second run with the view less the bars that the first one needed.
  for (int run = 0; run < 2; ++run) {
    // A bar on one axis takes room from the other. With 16-pixel bars, a 190 x 150 picture in a
    // 200 x 100 view first needs only the vertical bar; that leaves 184 across, so the second run
    // adds the horizontal one. The view only shrinks between runs, so a bar once needed stays
    // needed. Fit mode never shows bars.
    const bool fitsAcross = zoomW_ <= viewW_ || adjSize_;
    const bool fitsDown = zoomH_ <= viewH_ || adjSize_;
    if (fitsAcross) {
      DestX = rnd(viewW_ / 2.0);
      PicX = rnd(zoomW_ / 2.0);
    }
    if (fitsDown) {
      DestY = rnd(viewH_ / 2.0);
      PicY = rnd(zoomH_ / 2.0);
    }
    viewLeft_ = DestX - PicX;
    viewTop_ = DestY - PicY;
    hBarOn_ = !fitsAcross;
    if (hBarOn_) {
      // Keeps the picture from leaving a gap at either edge: 300 zoomed pixels in a view of 100
      // allow viewLeft_ from -200 to 0.
      if (viewLeft_ > 0) viewLeft_ = 0;
      if (viewLeft_ + zoomW_ < viewW_) viewLeft_ = viewW_ - zoomW_;
    }
    vBarOn_ = !fitsDown;
    if (vBarOn_) {
      if (viewTop_ > 0) viewTop_ = 0;
      if (viewTop_ + zoomH_ < viewH_) viewTop_ = viewH_ - zoomH_;
    }
    if (!hBarOn_ && !vBarOn_) break;
    viewW_ = width() - (vBarOn_ ? vBarWidth_ : 0);
    viewH_ = height() - (hBarOn_ ? hBarHeight_ : 0);
  }

  // Should the setters below send Change or Scroll, the handlers return at once and do not
  // overwrite the position from a half-configured bar.
  InLayout = true;
  CalcRects();
  if (hBarOn_) {
    // The bar counts the pixels scrolled out of view, so its value is the negated viewLeft_; the
    // scroll handlers turn it back.
    hScroll_->setMax(zoomW_ - viewW_);
    hScroll_->setValue(-viewLeft_);
    hScroll_->show();
    hScroll_->setLargeChange(viewW_);
  } else {
    hScroll_->hide();
  }
  if (vBarOn_) {
    vScroll_->setMax(zoomH_ - viewH_);
    vScroll_->setValue(-viewTop_);
    vScroll_->show();
    vScroll_->setLargeChange(viewH_);
  } else {
    vScroll_->hide();
  }
  // From zoom 10 on, a small step is about one picture pixel, such as 24 screen pixels at zoom 24.
  const int small = zoomFactor_ < 10 ? 10 : rnd(zoomFactor_);
  vScroll_->setSmallChange(small);
  hScroll_->setSmallChange(small);
  InLayout = false;
  LayoutParts();
}

// The axis with less room decides, with 12 pixels left over on it. An 800 x 400 picture in a 412 x
// 312 view gets 400 / 800 = 0.5. A bitmap smaller than the view both ways stays at 1.0, while a
// metafile is also enlarged. Uses viewW_ and viewH_ as Arrange has just set them, before any bar
// is deducted.
void CYPicView::FitZoom() {
  if (isMeta_ || picWidth_ >= viewW_ || picHeight_ >= viewH_) {
    if (double(viewW_) / viewH_ <= double(picWidth_) / picHeight_)
      zoomFactor_ = (viewW_ - 12.0) / picWidth_;
    else
      zoomFactor_ = (viewH_ - 12.0) / picHeight_;
  } else {
    zoomFactor_ = 1.0;
  }
}

// Works out, for each axis, which picture pixels go to which view pixels. Without a bar that is
// the whole picture at its place; with a bar it is the part in view, starting at 0. Metafiles are
// drawn from the position and zoomed size instead.
void CYPicView::CalcRects() {
  auto axis = [this](bool barOn, int viewPos, int zoom, int view, int pic, int& dx, int& dw, int& sx, int& sw) {
    if (barOn) {
      dx = 0;
      // Rounds up to whole picture pixels: at zoom 3 a view of 100 takes 34 of them, 102 on
      // screen, and the surface cuts off the excess.
      dw = rnd(std::ceil(view / zoomFactor_) * zoomFactor_);
      sx = rnd(-viewPos / zoomFactor_);
      sw = rnd(dw / zoomFactor_);
    } else {
      dx = viewPos;
      dw = zoom;
      sx = 0;
      sw = pic;
    }
    if (sx < 0) sx = 0;
    // Near the far end fewer pixels remain. With 100 picture pixels at zoom 3 and viewPos -200, sx
    // is 67 and sw drops from 34 to 33, dw to 99, so the scale stays the same.
    if (sx + sw > pic) {
      sw = pic - sx;
      dw = rnd(sw * zoomFactor_);
    }
  };
  int dx, dw, sx, sw, dy, dh, sy, sh;
  axis(hBarOn_, viewLeft_, zoomW_, viewW_, picWidth_, dx, dw, sx, sw);
  axis(vBarOn_, viewTop_, zoomH_, viewH_, picHeight_, dy, dh, sy, sh);
  dstRect_ = QRect(dx, dy, dw, dh);
  srcRect_ = QRect(sx, sy, sw, sh);
}

void CYPicView::LayoutParts() {
  // The view size turns negative when the control is narrower than a bar, hence the lower limit of
  // 0.
  picDest_->setGeometry(0, 0, qMax(0, viewW_), qMax(0, viewH_));
  if (hBarOn_) hScroll_->setGeometry(0, viewH_, qMax(0, viewW_), hBarHeight_);
  if (vBarOn_) vScroll_->setGeometry(viewW_, 0, vBarWidth_, qMax(0, viewH_));
}

void CYPicView::DrawPic() {
  if (viewW_ <= 0 || viewH_ <= 0) return;
  surface_ = QImage(viewW_, viewH_, QImage::Format_RGB32);
  surface_.fill(Qt::white);
  QPainter p(&surface_);
  // The container's background behind the control.
  const QImage under = controls::BackgroundUnder(this);
  if (!under.isNull()) p.drawImage(0, 0, under);
  if (isMeta_ && !meta_.isEmpty()) {
    // Only the part in view is drawn, at any zoom.
    const QRect whole(viewLeft_, viewTop_, zoomW_, zoomH_);
    // In surface coordinates; subtracting the corner of whole gives the same part within the
    // zoomed drawing. With viewLeft_ at -500, surface column 0 is drawing column 500.
    const QRect shown = whole.intersected(surface_.rect());
    if (!shown.isEmpty())
      p.drawImage(shown.topLeft(), controls::svgImage(meta_, whole.size(), shown.translated(-whole.topLeft())));
  } else if (!picLoaded_.isNull() && !srcRect_.isEmpty() && !dstRect_.isEmpty()) {
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(dstRect_, picLoaded_, srcRect_);
  }
  p.end();
  picDest_->update();
}

// Zooms around the clicked point. The picture point under the pointer is taken at the old zoom and
// handed to Arrange at the new one: a click at 120 with viewLeft_ 20 and zoom 0.5 is picture
// column 200, so zoom 1 puts viewLeft_ at -80 if that axis scrolls.
void CYPicView::zoomClick(const QPointF& pos, Qt::MouseButton button) {
  if (button != Qt::LeftButton && button != Qt::RightButton) return;
  const float px = float((pos.x() - viewLeft_) / zoomFactor_);
  const float py = float((pos.y() - viewTop_) / zoomFactor_);
  // Otherwise Arrange would call FitZoom and replace the new factor.
  adjSize_ = false;
  // Doubles below 1 and adds 1 from there on: 0.25, 0.5, 1, 2, 3. Zooming out takes the same steps
  // back.
  if (button == Qt::LeftButton)
    zoomFactor_ = zoomFactor_ < 1 ? zoomFactor_ * 2 : zoomFactor_ + 1;
  else
    zoomFactor_ = zoomFactor_ < 2 ? zoomFactor_ / 2 : zoomFactor_ - 1;
  Arrange(rnd(pos.x()), rnd(pos.y()), rnd(px * zoomFactor_), rnd(py * zoomFactor_));
  DrawPic();
}

void CYPicView::HScroll_Change() {
  if (InLayout) return;
  viewLeft_ = -hScroll_->Value();
  CalcRects();
  DrawPic();
  // This draw already shows the latest position, so a redraw still waiting from dragging is
  // dropped.
  ScrollTimer.stop();
}

void CYPicView::VScroll_Change() {
  if (InLayout) return;
  viewTop_ = -vScroll_->Value();
  CalcRects();
  DrawPic();
  ScrollTimer.stop();
}

void CYPicView::HScroll_Scroll() {
  if (InLayout) return;
  viewLeft_ = -hScroll_->Value();
  // A running timer is not restarted; otherwise steady dragging would put the redraw off again and
  // again.
  if (!ScrollTimer.isActive()) ScrollTimer.start();
}

void CYPicView::VScroll_Scroll() {
  if (InLayout) return;
  viewTop_ = -vScroll_->Value();
  if (!ScrollTimer.isActive()) ScrollTimer.start();
}

void CYPicView::ScrollTimer_Timer() {
  CalcRects();
  DrawPic();
  // The timer repeats by itself; stopping it here makes each start give one redraw.
  ScrollTimer.stop();
}

void CYPicView::resizeEvent(QResizeEvent*) { DestResize(); }

bool CYPicView::eventFilter(QObject* watched, QEvent* e) {
  if (watched != picDest_) return QWidget::eventFilter(watched, e);
  switch (e->type()) {
    case QEvent::Paint: {
      QPainter p(picDest_);
      if (!surface_.isNull()) p.drawImage(0, 0, surface_);
      return true;
    }
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(e);
      zoomClick(m->position(), m->button());
      return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* d = static_cast<QDragMoveEvent*>(e);
      // The owner answers by changing effect through the reference, so its slot has to run during
      // the emit; a queued connection would be too late. The last argument is 0 on entering, 2 on
      // moving and 1 on leaving.
      Qt::DropAction effect = d->proposedAction();
      emit OLEDragOver(d->mimeData(), effect, d->buttons(), d->modifiers(), d->position(),
                       e->type() == QEvent::DragEnter ? 0 : 2);
      if (effect == Qt::IgnoreAction) {
        d->ignore();
      } else {
        d->setDropAction(effect);
        d->accept();
      }
      return true;
    }
    case QEvent::DragLeave: {
      Qt::DropAction effect = Qt::IgnoreAction;
      // On leaving there is no data: slots receive a null pointer.
      emit OLEDragOver(nullptr, effect, Qt::NoButton, Qt::NoModifier, QPointF(), 1);
      return true;
    }
    case QEvent::Drop: {
      auto* d = static_cast<QDropEvent*>(e);
      Qt::DropAction effect = d->proposedAction();
      emit OLEDragDrop(d->mimeData(), effect, d->buttons(), d->modifiers(), d->position());
      d->setDropAction(effect);
      d->accept();
      return true;
    }
    case QEvent::Wheel: {
      // The wheel scrolls a larger picture: up and down, sideways with Shift or when only
      // the horizontal bar is shown.
      auto* w = static_cast<QWheelEvent*>(e);
      const bool sideways = (w->modifiers() & Qt::ShiftModifier) || !vBarOn_;
      NewScrollbar* bar = sideways ? (hBarOn_ ? hScroll_ : nullptr) : vScroll_;
      // Without a bar to turn, the event stays unhandled here, so a scrolling parent can take it.
      if (!bar) return false;
      // Shift has done its work in choosing the bar and is not passed on.
      QWheelEvent turn(QPointF(), w->globalPosition(), w->pixelDelta(), w->angleDelta(), w->buttons(),
                       Qt::NoModifier, w->phase(), w->inverted());
      QCoreApplication::sendEvent(bar, &turn);
      w->setAccepted(turn.isAccepted());
      return turn.isAccepted();
    }
    default: return QWidget::eventFilter(watched, e);
  }
}
