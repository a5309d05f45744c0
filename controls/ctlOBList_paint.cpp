// ctlOBList: painting of the whole list: background, hour grid, items, fades, scroll
// marks and the scroll bar.
#include <QPainter>
#include <QPixmap>
#include <QtWidgets/qdrawutil.h>
#include <exception>

#include "controls/BubbleWindow.h"
#include "controls/ListArt.h"
#include "controls/ctlOBList.h"
#include "platform/ui/SysColors.h"

namespace {

QColor bgr(qint64 c) { return platform::colorFromBgr(c); }

// result = (picture * m + back * (255 - m)) / 255 with m the mask's blue value
void blendMask(QImage& dest, int x, int y, int w, int h, const QImage& picture, int px, int py, const QImage& mask,
               int mx, int my) {
  for (int row = 0; row < h; ++row) {
    const int dy = y + row;
    if (dy < 0 || dy >= dest.height()) continue;
    auto* d = reinterpret_cast<QRgb*>(dest.scanLine(dy));
    const int sy = py + row, ty = my + row;
    if (sy < 0 || sy >= picture.height() || ty < 0 || ty >= mask.height()) continue;
    const auto* s = reinterpret_cast<const QRgb*>(picture.constScanLine(sy));
    const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(ty));
    for (int col = 0; col < w; ++col) {
      const int dx = x + col, sx = px + col, tx = mx + col;
      if (dx < 0 || dx >= dest.width() || sx < 0 || sx >= picture.width() || tx < 0 || tx >= mask.width()) continue;
      const int mv = qBlue(m[tx]);
      const QRgb p = s[sx], b = d[dx];
      d[dx] = qRgb((qRed(p) * mv + qRed(b) * (255 - mv)) / 255, (qGreen(p) * mv + qGreen(b) * (255 - mv)) / 255,
                   (qBlue(p) * mv + qBlue(b) * (255 - mv)) / 255);
    }
  }
}

}  // namespace

void ctlOBList::copyContainerBackground() {
  background_ = QImage(size(), QImage::Format_RGB32);
  background_.fill(platform::sysColor(platform::SysColor::Window));
  // The window's own background under the control, without any of its child controls.
  const QImage under = controls::BackgroundUnder(this);
  if (!under.isNull()) background_ = under;
}

void ctlOBList::DrawList() {
  // Copying the container may deliver this control's pending resize, which draws again.
  if (drawing_) return;
  drawing_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{drawing_};
  drawnLines_.clear();
  drawnPictures_.clear();
  updateSizes();
  if (picVerl.width() != qMax(1, UsableWidth)) prepareFade();
  if (width() <= 0 || height() <= 0) {
    surface_ = QImage();
    return;
  }
  copyContainerBackground();
  if (background_.size() != size()) copyContainerBackground();
  updateSizes();
  surface_ = background_.copy();
  bool itemAbove = false, itemBelow = false;
  paintItems(itemAbove, itemBelow);
  paintEdges(itemAbove, itemBelow);
  if (showScrollBar_) {
    QPainter p(&surface_);
    DrawScrollBar(p);
  }
  update();
}

void ctlOBList::paintItems(bool& ItemAbove, bool& ItemBelow) {
  QPainter p(&surface_);
  p.setFont(font_);
  if (listStyle_ == 1) {
    for (int h = 0; h < 24; ++h) {
      if ((h + 1) * 24 + 3 - listPos_ < 0 || h * 24 + 3 - listPos_ >= VisibleHeight) continue;
      DrawHour(p, h);
    }
    for (int i = 1; i <= listCount_; ++i) {
      const ListItem& it = Items[size_t(i)];
      if (it.Top + it.Height - listPos_ > VisibleHeight) ItemBelow = true;
      if (it.Top - listPos_ < 0) ItemAbove = true;
    }
  }
  for (int i = 1; i <= listCount_; ++i) {
    const ListItem& it = Items[size_t(i)];
    bool visible = !(it.Top + it.Height - listPos_ < 0 || it.Top - listPos_ >= VisibleHeight);
    if (!visible && listStyle_ == 1)
      visible = !(it.WantedTop + it.WantedHeight - listPos_ < 0 || it.WantedTop - listPos_ >= VisibleHeight);
    if (!visible) continue;
    p.save();
    try {
      DrawItem(p, i);
    } catch (const std::exception&) {
      // Out of memory for a picture or a text, or an owner failing to hand its picture over.
      // Painting changes no item: the failed one stays as it is and is painted whole by the
      // next DrawList, and the items after it still show now.
    }
    p.restore();
  }
  // The pressed appointment's bar of its wanted time, drawn over its neighbours'.
  if (listStyle_ == 1 && PressedItem > 0 && PressedItem <= listCount_ && Items[size_t(PressedItem)].WantedHeight > 0) {
    const ListItem& it = Items[size_t(PressedItem)];
    const int WT = it.WantedTop - listPos_, WH = it.WantedHeight;
    const QRect r(QPoint(19, WT + 2), QPoint(23, WT + WH - 2));
    p.fillRect(r, bgr(it.Icon));
    p.setPen(Qt::white);
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
}

void ctlOBList::paintEdges(bool ItemAbove, bool ItemBelow) {
  const int markX = UsableWidth / 2 - 7;
  // bottom edge
  if (listHeight_ - listPos_ > VisibleHeight) {
    const int d = qMin(20, listHeight_ - listPos_ - VisibleHeight);
    blendMask(surface_, 0, VisibleHeight - d, UsableWidth, d, background_, 0, VisibleHeight - d, picVerl, 0, 20);
    DownMarkShown = true;
    QPainter p(&surface_);
    blendMarks(p, controls::art::downMarkSprite(), markX, VisibleHeight - 8, ItemBelow, VisibleHeight - 12, d);
  } else {
    if (ScrollDirection == 1) ScrollDirection = 0;
    DownMarkShown = false;
  }
  // top edge
  if (listPos_ > 0) {
    const int d = qMin(20, listPos_);
    blendMask(surface_, 0, 0, UsableWidth, d, background_, 0, 0, picVerl, 0, 20 - d);
    UpMarkShown = true;
    QPainter p(&surface_);
    blendMarks(p, controls::art::upMarkSprite(), markX, 0, ItemAbove, 4, d);
  } else {
    if (ScrollDirection == -1) ScrollDirection = 0;
    UpMarkShown = false;
  }
}

void ctlOBList::blendMarks(QPainter& p, const QImage& mark, int x, int y, bool second, int secondY, int d) {
  // the second mark (more items beyond the view) goes first, the main mark over it
  p.setOpacity(d >= 20 ? 1.0 : double(d * 255 / 20) / 255.0);
  if (second) p.drawImage(x, secondY, mark);
  p.drawImage(x, y, mark);
  p.setOpacity(1.0);
}

void ctlOBList::DrawHour(QPainter& p, int Hour) {
  const int y = GetHourPos(Hour) - listPos_;
  p.setPen(bgr(0xAF0000));
  p.drawText(QRect(0, y + 2, 40, LineHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
             QStringLiteral("%1").arg(Hour, 2, 10, QLatin1Char('0')));
  p.setPen(bgr(0xC0C0C0));
  p.drawLine(0, y, 18, y);
}

void ctlOBList::DrawScrollBar(QPainter& p) {
  if (listHeight_ > VisibleHeight) {
    ScrollBarShown = true;
    ThumbHeight = qMax(ScrollBarWidth, int(double(VisibleHeight) / listHeight_ * VisibleHeight));
    ThumbTop = int(platform::RoundEven(double(listPos_) / (listHeight_ - VisibleHeight) * (VisibleHeight - ThumbHeight)));
    ThumbTop = qBound(0, ThumbTop, qMax(0, VisibleHeight - ThumbHeight));
    p.setPen(bgr(0xE2E2E2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(UsableWidth, 0, ControlWidth - 1 - UsableWidth, VisibleHeight - 1));
    int sy = 90;
    QMargins m(6, 6, 6, 8);
    if (ThumbDragging) {
      sy = 30;
      m = QMargins(6, 8, 6, 6);
    } else if (ThumbHover) {
      sy = 0;
    }
    const QPixmap cell = QPixmap::fromImage(controls::art::buttonCell(sy));
    qDrawBorderPixmap(&p, QRect(UsableWidth, ThumbTop, ScrollBarWidth, ThumbHeight), m, cell, cell.rect(), m);
  } else {
    ScrollBarShown = false;
  }
}
