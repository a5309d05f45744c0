// ctlOBList: layout of the items, the hour scale of the day schedule and hit testing.
#include <QFontMetrics>

#include "controls/ctlOBList.h"

namespace {
constexpr int kScheduleHeight = 582;  // 24 hours of 24 pixels plus 3 at each end
// CalcSizes spreads a style 1 list over the hour scale only while its stacked height is below
// this; a taller list keeps the plain stacking.
constexpr int kDayPixels = 576;
}  // namespace

int ctlOBList::indentOfStyle() const {
  switch (listStyle_) {
    case 1: return 39;
    case 2: return 11;
    case 3: return 3;
    case 4: return 24;
    default: return 15;
  }
}

int ctlOBList::textWidth(const QString& text, bool bold) const {
  QFont f = font_;
  f.setBold(bold);
  return QFontMetrics(f).horizontalAdvance(text);
}

int ctlOBList::RowWidthFor(const QString& Text) const {
  return indentOfStyle() + textWidth(Text, false) + 3 + (showScrollBar_ ? ScrollBarWidth : 0);
}

// Sets Height and Column of one item. A cell takes its column from the item before it, so items
// must be sized in ascending order, as CalcSizes does.
void ctlOBList::sizeItem(int i) {
  ListItem& it = Items[size_t(i)];
  if (it.Type == ListItemType::PictureCell || it.Type == ListItemType::IconCell) {
    it.Height = cellHeight_;
    const ListItem* prev = i > 1 ? &Items[size_t(i - 1)] : nullptr;
    if (!prev || (prev->Type != ListItemType::PictureCell && prev->Type != ListItemType::IconCell)) {
      it.Column = 0;
    } else {
      it.Column = prev->Column + 1;
      if (it.Column > LastColumn) it.Column = 0;
    }
    return;
  }
  if (it.Type == ListItemType::Separator && !lineLikeItem_) {
    it.Height = 7;
    it.Column = 0;
    return;
  }
  it.Column = 0;
  if (useTextPreview_) {
    const qsizetype p = it.Text.indexOf(QStringLiteral("\r\n"));
    if (p < 0) {
      it.Lines = 1;
      it.FirstLineLen = int(it.Text.size());
    } else {
      it.Lines = 2;
      it.FirstLineLen = int(p);
    }
  } else {
    int W = UsableWidth - indentOfStyle() - 3;
    if ((listStyle_ == 1 || listStyle_ == 2) && (it.LongTag & (8 | 16)) && hIcoRemind_ != 0) W -= 16;
    const int len = int(it.Text.size());
    int L = len;
    if (textWidth(it.Text, it.Bold) > W) {
      // Tries the break characters from right to left until the first line fits: "ab cd ef" gives
      // L = 8, then 6, then 3. If even the leftmost break is too wide it is still used; without a
      // break character L keeps the full length and the text stays on one line.
      for (;;) {
        // greatest 1-based position before L of a break character, 0 when none
        int p = 0;
        if (L - 2 >= 0) {
          for (QChar c : {QChar(' '), QChar('-'), QChar('\\'), QChar('.')}) {
            const qsizetype idx = it.Text.lastIndexOf(c, L - 2);
            if (idx >= 0) p = qMax(p, int(idx) + 1);
          }
        }
        if (p == 0) break;
        L = p;
        // Trailing spaces do not count for the width, but L still includes them in the first line.
        QString first = it.Text.left(L);
        while (first.endsWith(QLatin1Char(' '))) first.chop(1);
        if (textWidth(first, it.Bold) <= W) break;
      }
    }
    if (L >= len) {
      it.Lines = 1;
      it.FirstLineLen = 0;
    } else {
      it.Lines = 2;
      it.FirstLineLen = L;
    }
  }
  it.Height = LineHeight * it.Lines + 4;
  if (it.DayHeader && i != 1) it.Height += 10;
  if (listStyle_ == 4 && it.Height < 20) it.Height = 20;
}

void ctlOBList::syncStorage() {
  // Owners may have changed ListCount themselves: the records always cover it.
  if (listCount_ < 0) listCount_ = 0;
  if (int(Items.size()) < listCount_ + 1) Items.resize(size_t(listCount_) + 1);
}

void ctlOBList::CalcSizes() {
  syncStorage();
  updateSizes();
  if (listCount_ == 0) {
    if (listStyle_ == 1) {
      listHeight_ = kScheduleHeight;
    } else {
      listPos_ = 0;
      listHeight_ = 0;
    }
    return;
  }
  // Last zero-based column: a UsableWidth of 200 and cells of 60 give 2, so three cells a row. A
  // width below one cell gives -1, which puts each cell in column 0.
  LastColumn = cellWidth_ > 0 ? UsableWidth / cellWidth_ - 1 : 0;
  for (int i = 1; i <= listCount_; ++i) sizeItem(i);
  int y = 3;
  for (int i = 1; i <= listCount_; ++i) {
    ListItem& it = Items[size_t(i)];
    it.Top = y;
    // y stays while the next item has a Column other than 0, so the cells of a row share one Top.
    if (!(i < listCount_ && Items[size_t(i + 1)].Column != 0)) y += it.Height;
  }
  listHeight_ = y + 3;
  if (listStyle_ != 1 || listHeight_ >= kDayPixels) return;

  // Day schedule with little content: the items move to their times on the hour scale.
  const int shift = kScheduleHeight - listHeight_;
  // Packed against the end of the scale, each item is at the lowest place that still leaves room
  // for those after it: items of 100 pixels in all give a listHeight_ of 106 and a shift of 476.
  for (int i = 1; i <= listCount_; ++i) Items[size_t(i)].Top += shift;
  listHeight_ = kScheduleHeight;
  for (int i = 1; i <= listCount_; ++i) {
    ListItem& it = Items[size_t(i)];
    // This item belongs at or below its lowest place, so it and the items after it stay packed.
    if (it.WantedTop >= it.Top) break;
    it.Top = it.WantedTop;
    if (i > 1) {
      const ListItem& prev = Items[size_t(i - 1)];
      if (it.Top < prev.Top + prev.Height) it.Top = prev.Top + prev.Height;
    }
  }
  for (int i = 1; i <= listCount_; ++i) {
    ListItem& it = Items[size_t(i)];
    it.FullHeight = true;
    if (it.WantedHeight > it.Height) it.Height = it.WantedHeight;
    if (i == listCount_) {
      if (it.Top + it.Height > listHeight_) {
        it.Height = listHeight_ - it.Top;
        it.FullHeight = false;
      }
    } else {
      const int nextTop = Items[size_t(i + 1)].Top;
      // An item stretched to its wanted height is cut where the next one begins: Top 219 and
      // height 48 before a Top of 243 leave 24.
      if (it.Top + it.Height > nextTop) {
        it.Height = nextTop - it.Top;
        it.FullHeight = false;
      }
    }
  }
}

// Maps a time to the hour scale, 24 pixels an hour starting at 3: 9:30 gives 9 * 24 + 3 + 12 =
// 231. Times outside the day land on its ends.
void ctlOBList::GetTimePos(platform::Date DateTime, platform::Date Day, int& Out_Pos) const {
  if (DateTime < Day) {
    Out_Pos = 3;
  } else if (DateTime >= Day + 1) {
    Out_Pos = 579;
  } else {
    const double pos = platform::Hour(DateTime) * 24 + 3 + 24.0 * platform::Minute(DateTime) / 60.0;
    Out_Pos = int(platform::RoundEven(pos));
  }
}

// A half hour is 12 pixels and the integer division snaps down to one. With listPos_ 0, a Y of 240
// gives 237 / 12 = 19, and 19 / 48 of a day is 9:30.
platform::Date ctlOBList::TimeFromPos(int Y) const { return ((listPos_ + Y - 3) / 12) / 48.0; }

int ctlOBList::ItemFromPos(int X, int Y, bool AtDrag) const {
  bool firstHalf = false;
  return ItemFromPos(X, Y, AtDrag, firstHalf);
}

// Returns 0 when nothing is hit. Out_FirstHalf is then left as passed in, and also when the strip
// at X 18 to 24 finds an item, so callers initialise it.
int ctlOBList::ItemFromPos(int X, int Y, bool AtDrag, bool& Out_FirstHalf) const {
  const int n = qMin(listCount_, int(Items.size()) - 1);
  if (n <= 0 || X < 0 || X >= UsableWidth) return 0;
  const int y = listPos_ + Y;
  for (int i = 1; i <= n; ++i) {
    const ListItem& it = Items[size_t(i)];
    if (!(it.Top <= y && y < it.Top + it.Height)) continue;
    if (listStyle_ == 1 && X < 36) break;
    if (it.Type != ListItemType::PictureCell && it.Type != ListItemType::IconCell) {
      Out_FirstHalf = y < it.Top + it.Height / 2;
      return i;
    }
    const int c = it.Column;
    bool hit = c * cellWidth_ <= X && X < (c + 1) * cellWidth_;
    // In a drag the space to the right of a row's last cell counts as that cell.
    if (!hit && AtDrag && X >= c * cellWidth_ &&
        (i == n || Items[size_t(i + 1)].Column != c + 1))
      hit = true;
    if (hit) {
      Out_FirstHalf = X < c * cellWidth_ + cellWidth_ / 2;
      return i;
    }
  }
  // This strip follows the wanted times, not the places the items ended up in; on overlap the
  // later item wins.
  if (listStyle_ == 1 && X >= 18 && X <= 24) {
    for (int i = n; i >= 1; --i) {
      const ListItem& it = Items[size_t(i)];
      if (it.WantedTop <= y && y < it.WantedTop + it.WantedHeight) return i;
    }
  }
  // A drag that hits no item means before the first one when above it, otherwise after the last.
  if (AtDrag && n > 0) {
    if (y >= Items[1].Top) {
      Out_FirstHalf = false;
      return n;
    }
    Out_FirstHalf = true;
    return 1;
  }
  return 0;
}

bool ctlOBList::ItemVisible(int Item_) const {
  const ListItem& it = at(Item_);
  const int d = it.Top - listPos_;
  return d <= VisibleHeight && d + it.Height >= 1;
}

void ctlOBList::EnsureAppointmentVisible(const ListObject& Appmnt) {
  if (Appmnt.isNull()) return;
  syncStorage();
  for (int i = 1; i <= listCount_; ++i) {
    if (Items[size_t(i)].ObjectTag == Appmnt) {
      EnsureVisible(i);
      return;
    }
  }
}
