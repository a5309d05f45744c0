// ctlOBList: painting of one item in every display style and item kind.
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include "controls/ListArt.h"
#include "controls/ListIcons.h"
#include "controls/ctlOBList.h"
#include "platform/ui/SysColors.h"

namespace {

// Paints a single row or grid cell for each DrawItem call, from back to front: selection and
// highlight, the marks of the display style, the reminder icon, the content and last the drop
// marker. Vertical positions are content coordinates from the layout minus listPos_, so the layout
// must be current. drawItemState settles the text colour and underline that the later steps use.
// Text lines and grid pictures are also logged in drawnLines_ and drawnPictures_ as they are
// painted. Only the picture cell step calls out to the owner, who may change the items meanwhile.
QColor bgr(qint64 c) { return platform::colorFromBgr(c); }

// Fills a rectangle that includes both corners, given in either order: x from 0 to 6 covers seven
// pixels.
void box(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c) {
  p.fillRect(QRect(QPoint(qMin(x1, x2), qMin(y1, y2)), QPoint(qMax(x1, x2), qMax(y1, y2))), c);
}

void frame(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c) {
  p.setPen(c);
  p.setBrush(Qt::NoBrush);
  // A one-pixel outline reaches one pixel past the rectangle's width and height, so the plain
  // differences make it end exactly on x2 and y2.
  p.drawRect(QRect(qMin(x1, x2), qMin(y1, y2), qAbs(x2 - x1), qAbs(y2 - y1)));
}

void line(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c) {
  p.setPen(c);
  p.drawLine(x1, y1, x2, y2);
}

// Draws an icon; where it stands, empty when there was none.
QRect icon(QPainter& p, qint64 handle, int x, int y, int size) {
  if (handle == 0) return {};
  const QPixmap pm = controls::listIconPixmap(handle, size);
  if (pm.isNull()) return {};
  p.drawPixmap(x, y, pm);
  // Reports the size in device-independent pixels, the unit the painter's coordinates use, so that
  // a high-resolution pixmap is not recorded too large.
  return QRect(QPoint(x, y), pm.deviceIndependentSize().toSize());
}

// The picture an owner put into a picture cell, as an image; null when it holds none.
QImage pictureOf(const ListObject& o) {
  if (auto img = o.as<QImage>()) return *img;
  if (auto pm = o.as<QPixmap>()) return pm->toImage();
  return {};
}

}  // namespace

void ctlOBList::drawTextLine(QPainter& p, const QRect& r, const QString& text, int Index) {
  const QFontMetrics fm(p.font());
  const int avail = r.width();
  QString shown = text;
  shown.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  const bool shortened = fm.horizontalAdvance(shown) > avail;
  if (shortened) {
    // cut at a word boundary and end with an ellipsis; a single long word is cut anywhere
    const QString dots = QStringLiteral("...");
    QString cut;
    // Tries ever shorter texts from the last space backwards: "Besuch beim Zahnarzt morgen"
    // becomes "Besuch beim Zahnarzt..." if that fits, otherwise "Besuch beim...".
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
      // Drops one character at a time until the rest fits with its dots. If nothing fits, n
      // reaches 0 and the dots alone are drawn.
      qsizetype n = shown.size();
      while (n > 0 && fm.horizontalAdvance(shown.left(n) + dots) > avail) --n;
      cut = shown.left(n) + dots;
    }
    shown = cut;
  }
  // The text has already been cut to fit; the extra 200 pixels keep drawText from clipping glyphs
  // that reach past their measured width.
  p.drawText(QRect(r.left(), r.top(), qMax(1, r.width()) + 200, r.height()),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
  const QRect at(r.left(), r.top(), qMin(fm.horizontalAdvance(shown), qMax(0, r.width())), fm.height());
  drawnLines_.push_back({Index, shown, shortened, at, p.pen().color()});
}

int ctlOBList::itemTextLeft(const ListItem& it) const {
  const bool isCell = it.Type == ListItemType::PictureCell || it.Type == ListItemType::IconCell;
  if (listStyle_ == 1) return 39;
  // Only -1 gives up the room for the colour bar. An Icon of -2 draws no bar either, but its text
  // still lines up at 11 with rows that have one.
  if (listStyle_ == 2) return it.Icon != -1 ? 11 : 5;
  if (isCell) return 0;
  if (listStyle_ == 3) return 3;
  if (listStyle_ == 4) return 24;
  return it.DayHeader ? 3 : 15;
}

// Returns the text colour and underlines f for a pressed item, so the caller must set the font on
// the painter afterwards. Selection overrides the pressed colour, and both override the item's own
// colour.
QColor ctlOBList::drawItemState(QPainter& p, int Index, QFont& f) {
  const ListItem& it = Items[size_t(Index)];
  const int T = it.Top - listPos_, H = it.Height;
  const bool isCell = it.Type == ListItemType::PictureCell || it.Type == ListItemType::IconCell;
  const bool pressed = PressedItem == Index;
  const bool selected = selectedItem_ == Index;
  QColor textColor = Qt::black;
  if (pressed) {
    if (!selected) textColor = bgr(0x8F0000);
    f.setUnderline(true);
  }
  if (selected) {
    textColor = platform::sysColor(platform::SysColor::HighlightText);
    const QColor hl = platform::sysColor(platform::SysColor::Highlight);
    // A cell fills only its own column, other items the usable width. Style 2 starts one pixel
    // lower, which spares the grey line the row above draws at its lower edge when the rows touch.
    if (isCell)
      box(p, it.Column * cellWidth_, T, (it.Column + 1) * cellWidth_ - 1, T + H - 1, hl);
    else if (listStyle_ == 2)
      box(p, 0, T + 1, UsableWidth, T + H - 1, hl);
    else
      box(p, 0, T, UsableWidth, T + H - 1, hl);
  }
  // the keyboard highlight: a light fill with a frame, or a dotted frame on the selection
  if (showsHighlight(Index)) {
    QRect r;
    if (isCell)
      r = QRect(QPoint(it.Column * cellWidth_, T), QPoint((it.Column + 1) * cellWidth_ - 1, T + H - 1));
    else if (listStyle_ == 1)
      r = QRect(QPoint(37, T), QPoint(UsableWidth - 1, T + H - 1));
    else
      r = QRect(QPoint(0, T), QPoint(UsableWidth - 1, T + H - 1));
    if (selected) {
      p.setPen(QPen(platform::sysColor(platform::SysColor::HighlightText), 1, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      // Since drawRect paints one pixel beyond the rectangle, taking 2 off the right and bottom
      // leaves the dotted frame one pixel inside the selection on all sides.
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
  return textColor;
}

void ctlOBList::drawScheduleLines(QPainter& p, const ListItem& it) {
  const int T = it.Top - listPos_, H = it.Height;
  const int WT = it.WantedTop - listPos_, WH = it.WantedHeight;
  const QColor grey = bgr(0xC0C0C0);
  // The bar shows the real time span and stays between its grey end lines: with WT 100 and WH 48
  // it fills 101 to 147, and the lines stand at 100 and 148.
  if (WH > 0) box(p, 18, WT + 1, 24, WT + WH - 1, bgr(it.Icon));
  // Links the time on the left to the row on the right; the line slants when the layout moved the
  // row, for example from 100 at x 25 to 120 at x 37.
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
}

void ctlOBList::drawCellMarks(QPainter& p, int Index) {
  const ListItem& it = Items[size_t(Index)];
  const int T = it.Top - listPos_;
  if (it.Type == ListItemType::IconCell) {
    // Dividing by 2.0 keeps a half pixel for RoundEven to settle: a cell 33 wide gives 8.5 in
    // column 0.
    const int x = int(platform::RoundEven(it.Column * cellWidth_ + (cellWidth_ - 16) / 2.0));
    const int y = int(platform::RoundEven(T + (cellHeight_ - 16) / 2.0));
    if (const QRect at = icon(p, it.Icon, x, y, 16); !at.isEmpty())
      drawnPictures_.push_back({Index, at, QRect(it.Column * cellWidth_, T, cellWidth_, cellHeight_)});
    if (it.IsLink) icon(p, hIcoLink_, x, y, 16);
  } else if (it.Type == ListItemType::CheckUnchecked || it.Type == ListItemType::CheckTicked) {
    frame(p, 5, T + 3, 17, T + 15, bgr(0xC36B35));
    if (it.Type == ListItemType::CheckTicked) p.drawImage(3, T + 2, controls::art::tickSprite());
  } else if (it.Type != ListItemType::PictureCell && it.Icon != 0) {
    icon(p, it.Icon, 3, T + 2, 16);
    if (it.IsLink) icon(p, hIcoLink_, 3, T + 2, 16);
  }
}

void ctlOBList::drawStyleMarks(QPainter& p, int Index, int TextTop) {
  const ListItem& it = Items[size_t(Index)];
  const int T = it.Top - listPos_, H = it.Height;
  if (listStyle_ == 1) {
    drawScheduleLines(p, it);
  } else if (listStyle_ == 2) {
    if (it.Icon != -1 && it.Icon != -2) {
      box(p, 0, T + 1, 6, T + H - 1, bgr(it.Icon));
      if (PressedItem == Index) frame(p, 1, T + 2, 5, T + H - 2, Qt::white);
    }
    if (Index < listCount_) line(p, 0, T + H, UsableWidth, T + H, bgr(0xC0C0C0));
  } else if (listStyle_ == 4) {
    drawCellMarks(p, Index);
  } else if (listStyle_ != 3) {
    // Bullets belong to the plain style. They follow TextTop instead of the row's middle, so in a
    // row of two lines the bullet stands beside the first one.
    if (it.Type != ListItemType::Separator && it.Type != ListItemType::PictureCell && !it.DayHeader)
      p.drawImage(3, TextTop + LineHeight / 2 - 3, controls::art::bulletSprite());
  }
  // the day heading's underline
  if (it.DayHeader) line(p, 0, T + H, UsableWidth, T + H, bgr(0xAF0000));
}

int ctlOBList::drawReminderIcon(QPainter& p, const ListItem& it) {
  if (listStyle_ != 1 && listStyle_ != 2) return 0;
  qint64 ico = 0;
  // Without a reminder-only icon an entry with both bits falls back to the plain reminder icon.
  // The caller turns the returned 0 or 1 into 16 pixels less room for the text.
  if ((it.LongTag & 16) && hIcoOnlyRemind_ != 0)
    ico = hIcoOnlyRemind_;
  else if ((it.LongTag & 8) && hIcoRemind_ != 0)
    ico = hIcoRemind_;
  if (ico == 0) return 0;
  const int T = it.Top - listPos_;
  icon(p, ico, UsableWidth - 3 - 16, T + it.Height - 16, 16);
  return 1;
}

bool ctlOBList::drawPictureCell(QPainter& p, int Index) {
  if (Items[size_t(Index)].ObjectTag.isNull()) {
    // The owner hands the picture over on the first paint; it may change the items.
    emit GetItemPicture(Index);
    // The handler may have removed rows or made the vector reallocate, so the index is checked
    // again and the record is fetched anew.
    if (Index > listCount_) return false;
    ListItem& again = Items[size_t(Index)];
    const QImage pic = pictureOf(again.ObjectTag);
    if (!pic.isNull()) {
      // In a picture cell these two fields hold offsets instead of times: WantedHeight from the
      // left, WantedTop from the top. A picture 60 wide in a cell of 100 gets (100 - 60) / 2 = 20.
      again.WantedHeight = int(platform::RoundEven(cellWidth_ - pic.width())) / 2;
      again.WantedTop = int(platform::RoundEven(cellHeight_ - pic.height())) / 2;
    }
  }
  const ListItem& cell = Items[size_t(Index)];
  const int T = cell.Top - listPos_;
  const QRect cellRect(cell.Column * cellWidth_, T, cellWidth_, cellHeight_);
  if (PressedItem == Index) {
    p.fillRect(cellRect.adjusted(0, 0, -1, -1), Qt::white);
    frame(p, cellRect.left(), T, cellRect.left() + cellWidth_ - 1, T + cellHeight_ - 1, bgr(0x8F0000));
  }
  const QImage pic = pictureOf(cell.ObjectTag);
  if (!pic.isNull()) {
    const QPoint at(cell.Column * cellWidth_ + cell.WantedHeight, T + cell.WantedTop);
    p.drawImage(at, pic);
    drawnPictures_.push_back({Index, QRect(at, pic.size()), cellRect});
  }
  // The link mark sits in the picture's lower left corner: with a cell 100 high and WantedTop 20
  // the picture ends at 80, and the mark starts at 100 - 33 - 20 = 47 and is 32 high.
  if (cell.IsLink)
    icon(p, hLgIcoLink_, cell.Column * cellWidth_ + cell.WantedHeight + 1, T + cellHeight_ - 33 - cell.WantedTop, 32);
  return true;
}

void ctlOBList::drawItemText(QPainter& p, int Index, QPoint TopLeft, int Right, bool Selected) {
  const ListItem& it = Items[size_t(Index)];
  int top = TopLeft.y();
  const int left = TopLeft.x();
  if (it.Lines <= 1) {
    drawTextLine(p, QRect(QPoint(left, top), QPoint(Right, top + LineHeight)), it.Text, Index);
    return;
  }
  // Two lines: the first one the full width, the second one (a preview in its own colour)
  // left of the reminder icon.
  QString first = it.Text.left(it.FirstLineLen);
  while (first.endsWith(QLatin1Char(' '))) first.chop(1);
  drawTextLine(p, QRect(QPoint(left, top), QPoint(UsableWidth - 3, top + LineHeight)), first, Index);
  top += LineHeight;
  // In preview mode two characters between the lines are skipped: with FirstLineLen 10 the second
  // line starts at index 12, otherwise at 10.
  const QString second = it.Text.mid(it.FirstLineLen + (useTextPreview_ ? 2 : 0));
  // A selected row keeps its highlight text colour, as the preview colour is meant for the
  // unselected background.
  if (useTextPreview_ && !Selected) p.setPen(bgr(0xAF0000));
  drawTextLine(p, QRect(QPoint(left, top), QPoint(Right, top + LineHeight)), second, Index);
  p.setPen(Qt::black);
}

void ctlOBList::drawDropMarker(QPainter& p, int Index, bool IsCell) {
  const ListItem& it = Items[size_t(Index)];
  const int T = it.Top - listPos_;
  if (IsCell) {
    // The marker is two pixels wide and straddles the cell's edge: for column 2 at width 50 it
    // covers 99 and 100 before the cell, 149 and 150 after it. The clamp keeps it visible at
    // column 0.
    const int x = qMax(0, dragOverBefore_ ? it.Column * cellWidth_ - 1 : (it.Column + 1) * cellWidth_ - 1);
    box(p, x, T, x + 1, T + it.Height - 1, Qt::black);
  } else {
    // The clamp works on content coordinates, before listPos_ is taken off, so the marker above
    // the first row lands at 0 and still scrolls with the list.
    const int y = qMax(0, dragOverBefore_ ? it.Top - 1 : it.Top + it.Height - 1);
    box(p, 0, y - listPos_, UsableWidth - 1, y + 1 - listPos_, Qt::black);
  }
}

void ctlOBList::DrawItem(QPainter& p, int Index) {
  const ListItem& it = Items[size_t(Index)];
  const int T = it.Top - listPos_, H = it.Height;
  // Kept as a value because the reference above may dangle once drawPictureCell has let the owner
  // change the items; the drop marker still needs it.
  const bool isCell = it.Type == ListItemType::PictureCell || it.Type == ListItemType::IconCell;
  const bool selected = selectedItem_ == Index;
  int top = T + 2;
  if (listStyle_ == 4 && it.Lines == 1) top = T + (H - LineHeight) / 2;
  // Headings after the first item carry 10 pixels of space above their text.
  if (it.DayHeader && Index != 1) top += 10;

  QFont f = font_;
  f.setBold(it.Bold);
  const QColor textColor = drawItemState(p, Index, f);
  p.setFont(f);
  drawStyleMarks(p, Index, top);
  const int reminderIcons = drawReminderIcon(p, it);

  if (it.Type == ListItemType::PictureCell) {
    // False means the item is gone, so its drop marker must not be painted either.
    if (!drawPictureCell(p, Index)) return;
  } else if (it.Type == ListItemType::IconCell) {
    if (PressedItem == Index)
      frame(p, it.Column * cellWidth_, T, it.Column * cellWidth_ + cellWidth_ - 1, T + cellHeight_ - 1, bgr(0x8F0000));
  } else if (it.Type == ListItemType::Separator) {
    if (!lineLikeItem_) {
      line(p, 0, T + 3, UsableWidth - 1, T + 3, bgr(0x808080));
    } else {
      const int y = top + LineHeight / 2;
      line(p, 3, y, UsableWidth - 4, y, selected ? platform::sysColor(platform::SysColor::HighlightText) : bgr(0x808080));
    }
  } else {
    p.setPen(textColor);
    // With a usable width of 200 the text may run to 197, or to 181 beside a reminder icon, which
    // is where that icon starts.
    drawItemText(p, Index, QPoint(itemTextLeft(it), top), UsableWidth - 3 - 16 * reminderIcons, selected);
  }

  // The owner may have touched the items while handing a picture over.
  if (dragOverItem_ == Index) drawDropMarker(p, Index, isCell);
}
