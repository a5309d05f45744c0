// ctlOBList: items, item properties, plain list methods and the control's life cycle.
#include "controls/ctlOBList.h"

#include <QFontMetrics>
#include <QPainter>
#include <stdexcept>

#include "controls/ListArt.h"
#include "platform/ui/Fonts.h"

// Holds the list's records and scroll offset and turns resize, show and paint events into an
// up-to-date picture. Items has one record more than listCount_, since record 0 is spare and rows
// count from 1. Adding, removing and moving rows end in CalcSizes, while the property setters and
// Clear only change stored values. Resize and show events run a fixed chain: view sizes, fade
// strip, layout, a clamp of listPos_, then DrawList, which fills surface_; painting copies that
// image to the widget.
ctlOBList::ctlOBList(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setMouseTracking(true);
  setAcceptDrops(true);
  setFocusPolicy(Qt::StrongFocus);
  font_ = platform::dialogFont();
  setFont(font_);
  LineHeight = QFontMetrics(font_).height();
  // The toolkit reports the pointer leaving at once (leaveEvent); the timer only backs
  // that up, so it need not ask the display server for the pointer a thousand times a second.
  tmrMouseOut.setInterval(50);
  tmrScrollStart.setInterval(200);
  tmrScroll.setInterval(10);
  connect(&tmrMouseOut, &QTimer::timeout, this, &ctlOBList::mouseOutTick);
  // A QTimer repeats by default, so the start timer stops itself on its first tick. Scrolling thus
  // begins 200 ms after it is started and then steps every 10 ms.
  connect(&tmrScrollStart, &QTimer::timeout, this, [this] {
    tmrScrollStart.stop();
    tmrScroll.start();
  });
  connect(&tmrScroll, &QTimer::timeout, this, &ctlOBList::scrollTick);
  updateSizes();
}

ctlOBList::~ctlOBList() = default;

// ---- items ---------------------------------------------------------------------------

ListItem& ctlOBList::at(int Item) {
  // Item 0 is let through and reaches the spare record. The test against Items.size() is needed as
  // well, because setListCount changes the count without resizing the vector.
  if (Item < 0 || Item > listCount_ || Item >= int(Items.size()))
    throw std::out_of_range("Listeneintrag außerhalb des Bereichs");
  return Items[size_t(Item)];
}

const ListItem& ctlOBList::at(int Item) const {
  if (Item < 0 || Item > listCount_ || Item >= int(Items.size()))
    throw std::out_of_range("Listeneintrag außerhalb des Bereichs");
  return Items[size_t(Item)];
}

void ctlOBList::resetItems(int count) {
  Items.assign(size_t(qMax(0, count)) + 1, ListItem{});
  listCount_ = qMax(0, count);
}

QString ctlOBList::ItemText(int Item) const { return at(Item).Text; }
void ctlOBList::setItemText(int Item, const QString& value) { at(Item).Text = value; }
qint32 ctlOBList::ItemLongTag(int Item) const { return at(Item).LongTag; }
void ctlOBList::setItemLongTag(int Item, qint32 value) { at(Item).LongTag = value; }
qint32 ctlOBList::ItemForeColor(int Item) const { return at(Item).ForeColor; }
void ctlOBList::setItemForeColor(int Item, qint32 value) { at(Item).ForeColor = value; }
bool ctlOBList::ItemBold(int Item) const { return at(Item).Bold; }
void ctlOBList::setItemBold(int Item, bool value) { at(Item).Bold = value; }
qint64 ctlOBList::ItemIcon(int Item) const { return at(Item).Icon; }
void ctlOBList::setItemIcon(int Item, qint64 value) { at(Item).Icon = value; }
int ctlOBList::ItemType(int Item) const { return at(Item).Type; }
void ctlOBList::setItemType(int Item, qint64 value) {
  ListItem& it = at(Item);
  // The range test comes before the cast because quint8 would wrap: 256 would be stored as 0. An
  // invalid item number is reported first, by at().
  if (value < 0 || value > 255) throw std::overflow_error("Überlauf");
  it.Type = quint8(value);
}
ListObject ctlOBList::ItemObjectTag(int Item) const { return at(Item).ObjectTag; }
void ctlOBList::setItemObjectTag(int Item, const ListObject& value) { at(Item).ObjectTag = value; }
QString ctlOBList::ItemStringTag(int Item) const { return at(Item).StringTag; }
void ctlOBList::setItemStringTag(int Item, const QString& value) { at(Item).StringTag = value; }
const ListItem& ctlOBList::Item(int Item) const { return at(Item); }

// Returns the number the row ended up with. NewPos 0 appends, and other values are clamped to the
// list: with three rows, NewPos 2 moves rows 3 and 2 to 4 and 3 and returns 2, while NewPos 9
// becomes 4.
int ctlOBList::AddItem(const QString& Text, int NewPos) {
  ++listCount_;
  Items.resize(size_t(listCount_) + 1);
  int pos = listCount_;
  if (NewPos != 0 && NewPos != listCount_) {
    pos = qBound(1, NewPos, listCount_);
    for (int i = listCount_; i > pos; --i) Items[size_t(i)] = std::move(Items[size_t(i - 1)]);
  }
  Items[size_t(pos)] = ListItem{};
  Items[size_t(pos)].Text = Text;
  CalcSizes();
  return pos;
}

void ctlOBList::RemoveItem(int Index) {
  // Unlike at(), this refuses 0: erasing the spare record would shift the numbering of the rows.
  if (Index < 1 || Index > listCount_) throw std::out_of_range("Listeneintrag außerhalb des Bereichs");
  Items.erase(Items.begin() + Index);
  --listCount_;
  CalcSizes();
}

void ctlOBList::MoveItem(int FromPos, int ToPos) {
  if (listCount_ < 1 || FromPos == ToPos) return;
  if (FromPos < 1 || FromPos > listCount_ || ToPos < 1 || ToPos > listCount_)
    throw std::out_of_range("Listeneintrag außerhalb des Bereichs");
  // For a move from 2 to 4, records 3 and 4 slide down to 2 and 3, then the saved record lands in
  // 4.
  ListItem moving = std::move(Items[size_t(FromPos)]);
  if (FromPos < ToPos) {
    for (int i = FromPos; i < ToPos; ++i) Items[size_t(i)] = std::move(Items[size_t(i + 1)]);
  } else {
    for (int i = FromPos; i > ToPos; --i) Items[size_t(i)] = std::move(Items[size_t(i - 1)]);
  }
  Items[size_t(ToPos)] = std::move(moving);
  CalcSizes();
  if (selectedItem_ == FromPos) selectedItem_ = ToPos;
}

void ctlOBList::Clear() {
  listPos_ = 0;
  resetItems(0);
  listHeight_ = 0;
}

void ctlOBList::EnsureVisible(int Index) {
  if (Index == 0 || listHeight_ < VisibleHeight) return;
  const ListItem& it = at(Index);
  // Puts the row near the middle, then clamps: with Top 500, Height 20, a view of 200 and content
  // of 600, 420 becomes 400. Top and Height must come from a current layout.
  listPos_ = it.Top - VisibleHeight / 2 + it.Height;
  listPos_ = qBound(0, listPos_, listHeight_ - VisibleHeight);
}

void ctlOBList::SetLargeFont() {
  font_ = platform::largeFont();
  setFont(font_);
  LineHeight = QFontMetrics(font_).height();
}

// ---- life cycle ------------------------------------------------------------------------

void ctlOBList::updateSizes() {
  VisibleHeight = height();
  ControlWidth = width();
  UsableWidth = showScrollBar_ ? ControlWidth - ScrollBarWidth : ControlWidth;
}

void ctlOBList::prepareFade() {
  // The usable width can fall below 1, for example 10 - 16 = -6 with the scroll bar shown, and
  // scaling to such a size gives a null image.
  const int w = qMax(1, UsableWidth);
  picVerl = controls::art::fadeStrip().scaled(w, 40, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void ctlOBList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateSizes();
  prepareFade();
  CalcSizes();
  // A list made taller, or placed while it was hidden, keeps no row scrolled out of sight
  // above while there is room below its last row.
  listPos_ = qBound(0, listPos_, qMax(0, listHeight_ - VisibleHeight));
  DrawList();
}

void ctlOBList::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updateSizes();
  prepareFade();
  CalcSizes();
  listPos_ = qBound(0, listPos_, qMax(0, listHeight_ - VisibleHeight));
  DrawList();
}

void ctlOBList::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (surface_.isNull() || surface_.size() != size()) {
    // Not drawn yet at this size: show what a fresh drawing gives.
    DrawList();
  }
  p.drawImage(0, 0, surface_);
}
