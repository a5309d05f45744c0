// ctlOBList: painting of one item in every display style and item kind.
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include "controls/ListArt.h"
#include "controls/ListIcons.h"
#include "controls/ctlOBList.h"
#include "platform/ui/SysColors.h"

namespace {

QColor bgr(qint64 c) { return platform::colorFromBgr(c); }

void box(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c) {
  p.fillRect(QRect(QPoint(qMin(x1, x2), qMin(y1, y2)), QPoint(qMax(x1, x2), qMax(y1, y2))), c);
}

void frame(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c) {
  p.setPen(c);
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(qMin(x1, x2), qMin(y1, y2), qAbs(x2 - x1), qAbs(y2 - y1)));
}

void line(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c) {
  p.setPen(c);
  p.drawLine(x1, y1, x2, y2);
}

void icon(QPainter& p, qint64 handle, int x, int y, int size) {
  if (handle == 0) return;
  const QPixmap pm = controls::listIconPixmap(handle, size);
  if (!pm.isNull()) p.drawPixmap(x, y, pm);
}

// The picture an owner put into a picture cell, as an image; null when it holds none.
QImage pictureOf(const ListObject& o) {
  if (auto img = o.as<QImage>()) return *img;
  if (auto pm = o.as<QPixmap>()) return pm->toImage();
  return {};
}

}  // namespace

void ctlOBList::drawTextLine(QPainter& p, const QRect& r, const QString& text) const {
  const QFontMetrics fm(p.font());
  const int avail = r.width();
  QString shown = text;
  shown.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  if (fm.horizontalAdvance(shown) > avail) {
    // cut at a word boundary and end with an ellipsis; a single long word is cut anywhere
    const QString dots = QStringLiteral("...");
    QString cut;
    qsizetype pos = shown.lastIndexOf(QLatin1Char(' '));
    while (pos > 0) {
      const QString candidate = shown.left(pos).trimmed() + dots;
      if (fm.horizontalAdvance(candidate) <= avail) {
        cut = candidate;
        break;
      }
      pos = shown.lastIndexOf(QLatin1Char(' '), pos - 1);
    }
    if (cut.isEmpty()) {
      qsizetype n = shown.size();
      while (n > 0 && fm.horizontalAdvance(shown.left(n) + dots) > avail) --n;
      cut = shown.left(n) + dots;
    }
    shown = cut;
  }
  p.drawText(QRect(r.left(), r.top(), qMax(1, r.width()) + 200, r.height()),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
}

void ctlOBList::DrawItem(QPainter& p, int Index) {
  ListItem& it = Items[size_t(Index)];
  const int T = it.Top - ListPos, H = it.Height;
  const int WT = it.WantedTop - ListPos, WH = it.WantedHeight;
  const bool isCell = it.Type == ListItemType::PictureCell || it.Type == ListItemType::IconCell;
  const bool isCheck = it.Type == ListItemType::CheckUnchecked || it.Type == ListItemType::CheckTicked;
  const bool pressed = PressedItem == Index;
  const bool selected = SelectedItem == Index;

  // 1 bold
  QFont f = font_;
  f.setBold(it.Bold);

  // 2 text rectangle
  int left;
  if (ListStyle == 1)
    left = 39;
  else if (ListStyle == 2)
    left = it.Icon != -1 ? 11 : 5;
  else if (isCell)
    left = 0;
  else if (ListStyle == 3)
    left = 3;
  else if (ListStyle == 4)
    left = 24;
  else
    left = it.DayHeader ? 3 : 15;
  int top = T + 2;
  if (ListStyle == 4 && it.Lines == 1) top = T + (H - LineHeight) / 2;
  if (it.DayHeader && Index != 1) top += 10;
  int right = UsableWidth - 3;

  // 3 pressed look, 4 selection, 5 colours of plain items
  QColor textColor = Qt::black;
  if (pressed) {
    if (!selected) textColor = bgr(0x8F0000);
    f.setUnderline(true);
  }
  if (selected) {
    textColor = platform::sysColor(platform::SysColor::HighlightText);
    const QColor hl = platform::sysColor(platform::SysColor::Highlight);
    if (isCell)
      box(p, it.Column * CellWidth, T, (it.Column + 1) * CellWidth - 1, T + H - 1, hl);
    else if (ListStyle == 2)
      box(p, 0, T + 1, UsableWidth, T + H - 1, hl);
    else
      box(p, 0, T, UsableWidth, T + H - 1, hl);
  }
  // the keyboard highlight: a light fill with a frame, or a dotted frame on the selection
  if (showsHighlight(Index)) {
    QRect r;
    if (isCell)
      r = QRect(QPoint(it.Column * CellWidth, T), QPoint((it.Column + 1) * CellWidth - 1, T + H - 1));
    else if (ListStyle == 1)
      r = QRect(QPoint(37, T), QPoint(UsableWidth - 1, T + H - 1));
    else
      r = QRect(QPoint(0, T), QPoint(UsableWidth - 1, T + H - 1));
    if (selected) {
      p.setPen(QPen(platform::sysColor(platform::SysColor::HighlightText), 1, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(r.adjusted(1, 1, -2, -2));
    } else {
      p.fillRect(r, HighlightFill());
      frame(p, r.left(), r.top(), r.right(), r.bottom(), HighlightFrame());
    }
  }
  if (!pressed && !selected) {
    if (it.DayHeader)
      textColor = bgr(0xAF0000);
    else if (it.ForeColor != 0)
      textColor = bgr(it.ForeColor);
  }
  p.setFont(f);

  // 6 marks of the display style
  const QColor grey = bgr(0xC0C0C0);
  if (ListStyle == 1) {
    if (WH > 0) box(p, 18, WT + 1, 24, WT + WH - 1, bgr(it.Icon));
    line(p, 25, WT, 37, T, grey);
    line(p, 18, WT, 25, WT, grey);
    line(p, 37, T, UsableWidth, T, grey);
    if (it.FullHeight) {
      line(p, 37, T + H, UsableWidth, T + H, grey);
      if (WH > 0) {
        line(p, 18, WT + WH, 25, WT + WH, grey);
        line(p, 25, WT + WH, 37, T + H, grey);
      }
    }
  } else if (ListStyle == 2) {
    if (it.Icon != -1 && it.Icon != -2) {
      box(p, 0, T + 1, 6, T + H - 1, bgr(it.Icon));
      if (pressed) frame(p, 1, T + 2, 5, T + H - 2, Qt::white);
    }
    if (Index < ListCount) line(p, 0, T + H, UsableWidth, T + H, grey);
  } else if (ListStyle == 4) {
    if (it.Type == ListItemType::IconCell) {
      const int x = int(platform::RoundEven(it.Column * CellWidth + (CellWidth - 16) / 2.0));
      const int y = int(platform::RoundEven(T + (CellHeight - 16) / 2.0));
      icon(p, it.Icon, x, y, 16);
      if (it.IsLink) icon(p, hIcoLink, x, y, 16);
    } else if (isCheck) {
      frame(p, 5, T + 3, 17, T + 15, bgr(0xC36B35));
      if (it.Type == ListItemType::CheckTicked) p.drawImage(3, T + 2, controls::art::tickSprite());
    } else if (it.Type != ListItemType::PictureCell) {
      if (it.Icon != 0) {
        icon(p, it.Icon, 3, T + 2, 16);
        if (it.IsLink) icon(p, hIcoLink, 3, T + 2, 16);
      }
    }
  } else if (ListStyle != 3) {
    if (it.Type != ListItemType::Separator && it.Type != ListItemType::PictureCell && !it.DayHeader)
      p.drawImage(3, top + LineHeight / 2 - 3, controls::art::bulletSprite());
  }

  // 7 day heading underline
  if (it.DayHeader) line(p, 0, T + H, UsableWidth, T + H, bgr(0xAF0000));

  // 8 reminder icon
  int n = 0;
  if (ListStyle == 1 || ListStyle == 2) {
    qint64 ico = 0;
    if ((it.LongTag & 16) && hIcoOnlyRemind != 0)
      ico = hIcoOnlyRemind;
    else if ((it.LongTag & 8) && hIcoRemind != 0)
      ico = hIcoRemind;
    if (ico != 0) {
      icon(p, ico, UsableWidth - 3 - 16, T + H - 16, 16);
      n = 1;
    }
  }

  // 9 content by kind
  const QRect cellRect(it.Column * CellWidth, T, CellWidth, CellHeight);
  if (it.Type == ListItemType::PictureCell) {
    if (it.ObjectTag.isNull()) {
      emit GetItemPicture(Index);
      if (Index > ListCount) return;
      ListItem& again = Items[size_t(Index)];
      const QImage pic = pictureOf(again.ObjectTag);
      if (!pic.isNull()) {
        again.WantedHeight = int(platform::RoundEven(CellWidth - pic.width())) / 2;
        again.WantedTop = int(platform::RoundEven(CellHeight - pic.height())) / 2;
      }
    }
    ListItem& cell = Items[size_t(Index)];
    if (pressed) {
      p.fillRect(cellRect.adjusted(0, 0, -1, -1), Qt::white);
      frame(p, cellRect.left(), T, cellRect.left() + CellWidth - 1, T + CellHeight - 1, bgr(0x8F0000));
    }
    const QImage pic = pictureOf(cell.ObjectTag);
    if (!pic.isNull()) p.drawImage(cell.Column * CellWidth + cell.WantedHeight, T + cell.WantedTop, pic);
    if (cell.IsLink)
      icon(p, hLgIcoLink, cell.Column * CellWidth + cell.WantedHeight + 1, T + CellHeight - 33 - cell.WantedTop, 32);
  } else if (it.Type == ListItemType::IconCell) {
    if (pressed) frame(p, cellRect.left(), T, cellRect.left() + CellWidth - 1, T + CellHeight - 1, bgr(0x8F0000));
  } else if (it.Type == ListItemType::Separator) {
    if (!LineLikeItem) {
      line(p, 0, T + 3, UsableWidth - 1, T + 3, bgr(0x808080));
    } else {
      const int y = top + LineHeight / 2;
      line(p, 3, y, UsableWidth - 4, y,
           selected ? platform::sysColor(platform::SysColor::HighlightText) : bgr(0x808080));
    }
  } else {
    p.setPen(textColor);
    if (it.Lines <= 1) {
      right -= 16 * n;
      drawTextLine(p, QRect(QPoint(left, top), QPoint(right, top + LineHeight)), it.Text);
    } else {
      QString first = it.Text.left(it.FirstLineLen);
      while (first.endsWith(QLatin1Char(' '))) first.chop(1);
      drawTextLine(p, QRect(QPoint(left, top), QPoint(right, top + LineHeight)), first);
      top += LineHeight;
      right -= 16 * n;
      const QString second = it.Text.mid(it.FirstLineLen + (UseTextPreview ? 2 : 0));
      if (UseTextPreview && !selected) p.setPen(bgr(0xAF0000));
      drawTextLine(p, QRect(QPoint(left, top), QPoint(right, top + LineHeight)), second);
      p.setPen(Qt::black);
    }
  }

  // 10 drop marker
  if (DragOverItem == Index) {
    const ListItem& it = Items[size_t(Index)];  // the owner may have touched the items above
    if (isCell) {
      const int x = qMax(0, DragOverBefore ? it.Column * CellWidth - 1 : (it.Column + 1) * CellWidth - 1);
      box(p, x, T, x + 1, T + H - 1, Qt::black);
    } else {
      const int y = qMax(0, DragOverBefore ? it.Top - 1 : it.Top + it.Height - 1);
      box(p, 0, y - ListPos, UsableWidth - 1, y + 1 - ListPos, Qt::black);
    }
  }
}
