/*
 * Draws a drop-down of completions at the text caret and reports the full text of the one clicked.
 * Init finds the caret and the screen, InitAt measures the rows, places the window and paints
 * everything into picture_, and paintEvent merely copies that image. ItemFromY reverses the same
 * row geometry for clicks, so a change to the layout in one needs the same change in the other.
 * Rows count from 1, with an empty entry at index 0 of completions_.
 */
#include "engine/ui/frmICList.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "figure/frmFigure.h"

namespace engine {

namespace {
const QColor kGrey(128, 128, 128);
const QColor kHighlight(230, 232, 255);
constexpr int kMaxTypedWidth = 200;
constexpr int kLargeCount = 25;
}  // namespace

frmICList::frmICList(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("frmICList"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  completions_ << QString();
}

frmICList::~frmICList() = default;

void frmICList::Init(const CICWordList& List, int MaxCount, const QString& RealText) {
  QPoint caret(0, 0);
  figure::frmFigure* f = figure::frmFigure::instance();
  if (f) caret = f->txtInput()->mapToGlobal(f->txtInput()->inputMethodQuery(Qt::ImCursorRectangle).toRect().topLeft());
  QScreen* screen = QGuiApplication::screenAt(caret);
  if (!screen) screen = QGuiApplication::primaryScreen();
  InitAt(List, MaxCount, RealText, caret, screen ? screen->geometry() : QRect(0, 0, 1024, 768));
}

void frmICList::InitAt(const CICWordList& List, int MaxCount, const QString& RealText, QPoint Caret, QRect Screen) {
  if (&List != &list_) list_ = List;
  typed_ = RealText;
  caret_ = Caret;
  screen_ = Screen;
  const QFontMetrics fm(font());
  rowHeight_ = fm.boundingRect(QStringLiteral("a")).height();
  if (rowHeight_ < 1) rowHeight_ = fm.height();
  showAbove_ = false;
  moreOffset_ = 0;
  const int n = list_.Count();
  int H = 0;
  if (n <= MaxCount) {
    visibleRows_ = n;
    H = rowHeight_ * n + 5;
  } else {
    visibleRows_ = MaxCount;
    // 10 more make the strip for the dots. With rows 15 high, 12 words and a MaxCount of 10 give
    // 150 + 5 + 10 = 165; at kLargeCount there is no strip and further words are left out.
    H = rowHeight_ * MaxCount + 5 + (MaxCount != kLargeCount ? 10 : 0);
  }
  const bool more = n > visibleRows_ && MaxCount != kLargeCount;
  completions_ = QStringList{QString()};
  QStringList typedParts{QString()};
  int typedMax = 0;
  int restMax = 0;
  for (int i = 1; i <= visibleRows_; ++i) {
    const int before = list_.ItemLenBefore(i);
    // The end of the typed text is the start of the word. For "open cal" and the word "calendar"
    // with before 3, part is "cal" and rest "endar"; MouseDownAt joins typed_ and rest to "open
    // calendar".
    const QString part = typed_.right(before);
    typedParts << part;
    typedMax = qMax(typedMax, fm.horizontalAdvance(part));
    const QString rest = list_.ItemText(i).mid(before);
    completions_ << rest;
    restMax = qMax(restMax, fm.horizontalAdvance(rest));
  }
  typedMax = qMin(typedMax, kMaxTypedWidth);
  int top = Caret.y() + rowHeight_;
  // QRect::bottom() is the last pixel row inside, hence the + 1. On a screen 768 high at 0, with
  // the caret at 700, rows of 15 and H 80, 715 + 80 passes 768 and the list moves up to 620.
  if (top + H > Screen.bottom() + 1) {
    top = Caret.y() - H;
    showAbove_ = true;
    if (more) moreOffset_ = 10;
  }
  const int W = typedMax + restMax + 5;
  // The typed part stands under the caret; near the screen's edge the list moves inwards
  // so that every completion shows whole.
  const int left = qMax(Screen.left(), qMin(Caret.x() - (typedMax + 2), Screen.right() + 1 - W));
  setGeometry(left, top, W, H);

  picture_ = QImage(W, H, QImage::Format_RGB32);
  picture_.fill(Qt::white);
  QPainter p(&picture_);
  p.setFont(font());
  const int w = W, h = H;
  if (visibleRows_ == 1 && !more)
    p.fillRect(QRect(QPoint(1, 1), QPoint(w - 2, h - 2)), kHighlight);
  else if (showAbove_)
    p.fillRect(QRect(QPoint(1, h - 3 - rowHeight_), QPoint(w - 2, h - 2)), kHighlight);
  else
    p.fillRect(QRect(QPoint(1, 1), QPoint(w - 2, rowHeight_ + 1)), kHighlight);
  for (int i = 1; i <= visibleRows_; ++i) {
    // Above the caret the order turns round, so that item 1 stays next to the typed line: of five
    // rows it takes the lowest.
    const int y = (showAbove_ ? (visibleRows_ - i) : (i - 1)) * rowHeight_ + 2 + moreOffset_;
    const QString& part = typedParts[i];
    p.setPen(kGrey);
    p.drawText(typedMax + 2 - fm.horizontalAdvance(part), y + fm.ascent(), part);
    p.setPen(Qt::black);
    p.drawText(typedMax + 2, y + fm.ascent(), completions_[i]);
  }
  if (more) {
    const QString dots = QStringLiteral("...");
    const int dotsHeight = fm.boundingRect(dots).height();
    p.setPen(Qt::black);
    p.drawText(2, (showAbove_ ? -1 : h - 3 - dotsHeight) + fm.ascent(), dots);
  }
  p.setPen(kGrey);
  p.drawRect(0, 0, w - 1, h - 1);
  p.end();
  update();
}

int frmICList::ItemFromY(int Y) const {
  if (rowHeight_ <= 0 || Y < moreOffset_ + 2) return 0;
  const int d = Y - 2 - moreOffset_;
  // With rows 15 high and no offset, Y 20 gives 18 / 15 + 1 = item 2. Above the caret, with five
  // rows and an offset of 10, it gives 5 - 8 / 15 = item 5.
  const int index = showAbove_ ? visibleRows_ - d / rowHeight_ : d / rowHeight_ + 1;
  return index < 0 || index > visibleRows_ ? 0 : index;
}

void frmICList::MouseDownAt(int Y) {
  const int index = ItemFromY(Y);
  // A press outside the rows, such as on the dots, rebuilds the list at the same caret with up to
  // 25 rows.
  if (index == 0) {
    InitAt(list_, kLargeCount, typed_, caret_, screen_);
    return;
  }
  const QString text = typed_ + completions_.value(index);
  hide();
  emit Accepted(text);
}

void frmICList::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture_);
}

void frmICList::mousePressEvent(QMouseEvent* e) { MouseDownAt(int(e->position().y())); }

}  // namespace engine
