/*
 * Shows a month calendar that drops down from another window and hands back a picked day or, with
 * wholeWeek_ set, the Monday of a picked week. The page on view (curMonth_, curYear_) and the
 * selection (selDay_, selMonth_, selYear_) are kept apart, so paging leaves the selection alone.
 * Each change ends in DrawMonth, which renders the grid into surface_; the event filter copies
 * that image onto picList_ and turns mouse events there into selections. Form_BeforeShow has to
 * run before Form_Show, because it refreshes the measurements from which the grid is placed. A
 * pick ends in Finish, which calls the owner and closes the popup.
 */
#include "controls/frmDTPicker.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "controls/ctlButton.h"
#include "platform/Clock.h"
#include "platform/DateTexts.h"
#include "platform/Runtime.h"
#include "platform/ui/Fonts.h"
#include "shell/ui/modPopup.h"

namespace {

constexpr int kDesignWidth = 200;

// "Juni 2025": the month and year of the program's date text "1. Juni 2025".
QString monthTitle(const QDate& month) {
  return platform::DayMonthYear(platform::dateToOle(month)).section(QLatin1Char(' '), 1);
}

// "Mo": a weekday's name shortened to its first two letters, as German shortens them.
QString shortWeekdayName(const QDate& day) { return platform::WeekdayName(platform::dateToOle(day)).left(2); }

}  // namespace

frmDTPicker::frmDTPicker(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picList_(new QWidget(this)),
      btnBack_(new ctlButton(this)),
      btnFwd_(new ctlButton(this)),
      cmdToday_(new ctlButton(this)) {
  setObjectName(QStringLiteral("frmDTPicker"));
  picList_->setObjectName(QStringLiteral("picList"));
  btnBack_->setObjectName(QStringLiteral("btnBack"));
  btnFwd_->setObjectName(QStringLiteral("btnFwd"));
  cmdToday_->setObjectName(QStringLiteral("cmdToday"));
  // Leaves the corners outside the rounded bubble of paintEvent transparent.
  setAttribute(Qt::WA_TranslucentBackground, true);
  setFont(platform::dialogFont());
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  picList_->setAttribute(Qt::WA_OpaquePaintEvent);
  // picList_ is a plain QWidget, so its painting and mouse handling take place in eventFilter.
  picList_->installEventFilter(this);
  btnBack_->setCaption(QStringLiteral("\\L"));
  btnFwd_->setCaption(QStringLiteral("\\R"));
  cmdToday_->setCaption(QStringLiteral("Heute"));
  btnBack_->resize(18, 18);
  btnFwd_->resize(18, 18);
  cmdToday_->resize(81, 22);
  setFocusPolicy(Qt::StrongFocus);
  // The buttons take no focus, so after a click on one the arrow keys still reach keyPressEvent of
  // the picker.
  for (ctlButton* b : {btnBack_, btnFwd_, cmdToday_}) b->setFocusPolicy(Qt::NoFocus);
  resize(kDesignWidth, 200);
  Timer1.setInterval(1);
  connect(&Timer1, &QTimer::timeout, this, [this] { shell::CheckPopupFocus(this); });
  connect(btnBack_, &ctlButton::Click, this, &frmDTPicker::btnBack_Click);
  connect(btnFwd_, &ctlButton::Click, this, &frmDTPicker::btnFwd_Click);
  connect(cmdToday_, &ctlButton::Click, this, &frmDTPicker::cmdToday_Click);
  Form_Load();
  loaded_ = false;  // open from the placement until it closes
}

frmDTPicker::~frmDTPicker() = default;

frmDTPicker& frmDTPicker::Shared() {
  // Lives until the process ends, like the other shared windows.
  static frmDTPicker* picker = new frmDTPicker();
  return *picker;
}

// Derives the cell sizes from the font and reads today's date. closeEvent clears loaded_, so this
// runs again at the next opening and the mark for today does not go stale in a long session.
void frmDTPicker::Form_Load() {
  const QFontMetrics fm(font());
  FontHeight = fm.height();
  RowHeight = FontHeight + 3;
  HeaderHeight = FontHeight + 6;
  ColumnWidth = fm.horizontalAdvance(QStringLiteral("AA")) + 5;
  // A column includes the one-pixel line at its right; the last column needs none, hence the -1.
  // Columns of 25 pixels give a grid of 174.
  GridWidth = 7 * ColumnWidth - 1;
  // Seven rows are the weekday names plus six weeks. A font height of 15 gives rows of 18, a
  // header of 21 and a grid height of 7 * 18 + 21 + 3 = 150.
  GridHeight = 7 * RowHeight + HeaderHeight + 3;
  const QDate today = platform::Clock::now().date();
  TodayDay = today.day();
  TodayMonth = today.month();
  TodayYear = today.year();
  loaded_ = true;
}

// Gives 29 for February 2024, and 0 when month and year form no valid date, such as month 13.
int frmDTPicker::LastDayOfMonth(int Month, int Year) {
  const QDate first(Year, Month, 1);
  return first.isValid() ? first.daysInMonth() : 0;
}

// wholeWeek_ must be set before this call, since the button's caption is chosen here and
// closeEvent resets the flag.
void frmDTPicker::Form_BeforeShow() {
  if (!loaded_) Form_Load();
  GridHeight = 7 * RowHeight + HeaderHeight + 3;
  resize(width(), border_ + 5 + GridHeight + 3 + cmdToday_->height() + 9);
  cmdToday_->setCaption(wholeWeek_ ? QStringLiteral("Diese Woche") : QStringLiteral("Heute"));
}

void frmDTPicker::Form_Show() {
  // GridTop and GridLeft must be known before DrawMonth, which places the two arrow buttons by
  // them.
  GridTop = border_ >= 0 ? border_ + 5 : 9;
  GridLeft = (width() - GridWidth) / 2;
  picList_->setGeometry(GridLeft, GridTop, GridWidth, GridHeight);
  cmdToday_->move((GridWidth - cmdToday_->width()) / 2 + GridLeft, GridTop + GridHeight + 3);
  DrawMonth();
  Timer1.start();
  setFocus(Qt::PopupFocusReason);
}

// Invalid while no month has been set; DrawMonth relies on that to fall back to the current month.
QDate frmDTPicker::shownMonth() const { return QDate(curYear_, curMonth_, 1); }

// Finds the Monday in the top left cell. 1 June 2025 is a Sunday (7), so the page starts six days
// earlier, on 26 May; 1 September 2025 is a Monday, so its page starts on 25 August. At most 7 +
// 31 = 38 of the 42 cells are needed, so six rows hold any month.
QDate frmDTPicker::firstCellDate() const {
  const QDate d = shownMonth();
  if (!d.isValid()) return QDate();
  const int w = d.dayOfWeek();  // Monday = 1
  // The first row always shows at least one day of the month before.
  return w == 1 ? d.addDays(-7) : d.addDays(-(w - 1));
}

// Row and column count from 1, and the result is relative to picList_. The same arithmetic is
// repeated in drawDays and DayFromXY, so a change to the layout has to be made in all three.
QPoint frmDTPicker::cellOrigin(int row, int column) const {
  const int y0 = HeaderHeight + 3 + RowHeight;
  return QPoint((column - 1) * ColumnWidth, y0 + (row - 1) * RowHeight);
}

void frmDTPicker::DrawMonth() {
  // Without a preset month the picker shows the current one.
  if (!shownMonth().isValid()) {
    curMonth_ = TodayMonth;
    curYear_ = TodayYear;
  }
  if (GridWidth <= 0 || GridHeight <= 0) return;
  surface_ = QImage(GridWidth, GridHeight, QImage::Format_RGB32);
  surface_.fill(palette().color(QPalette::Window));  // the popup's own background

  btnBack_->setGeometry(GridLeft - 2, GridTop, 18, 18);
  btnFwd_->setGeometry(GridLeft + GridWidth - 16, GridTop, 18, 18);

  QPainter p(&surface_);
  p.setFont(font());
  p.setPen(Blue());
  p.drawLine(0, 20, GridWidth, 20);
  drawTitle(p);
  drawWeekdayNames(p);
  drawDays(p);
  // Drawn after the days because their grey column lines cross this height; drawn earlier, the
  // blue line would be cut by them.
  p.setPen(Blue());
  p.drawLine(0, HeaderHeight + 3 + RowHeight - 1, GridWidth, HeaderHeight + 3 + RowHeight - 1);
  p.end();
  picList_->update();
  update();
}

void frmDTPicker::drawTitle(QPainter& p) {
  // Month name and year, bold.
  const QString title = monthTitle(shownMonth());
  QFont bold = font();
  bold.setBold(true);
  p.setFont(bold);
  // Bold text is wider, so the title is centred with the metrics of the bold font. drawText takes
  // a baseline, hence the added ascent.
  const QFontMetrics bfm(bold);
  p.setPen(Qt::black);
  p.drawText((GridWidth - bfm.horizontalAdvance(title)) / 2, 3 + bfm.ascent(), title);
  p.setFont(font());
}

void frmDTPicker::drawWeekdayNames(QPainter& p) {
  // Monday first; the first row of days always holds one Monday to Sunday.
  const QFontMetrics fm(font());
  const QDate monday = firstCellDate();
  p.setPen(Blue());
  for (int i = 1; i <= 7; ++i) {
    const QString name = shortWeekdayName(monday.addDays(i - 1));
    const int x = (i - 1) * ColumnWidth + (ColumnWidth - 1 - fm.horizontalAdvance(name)) / 2;
    p.drawText(x, HeaderHeight + 3 + fm.ascent(), name);
  }
}

void frmDTPicker::drawDays(QPainter& p) {
  const QFontMetrics fm(font());
  const QDate first = firstCellDate();
  FirstCellDay = first.day();
  // With no selection this date is invalid and no cell is filled.
  const QDate selected(selYear_, selMonth_, selDay_);
  const QDate today(TodayYear, TodayMonth, TodayDay);
  const int y0 = HeaderHeight + 3 + RowHeight;
  QDate n = first;
  for (int r = 1; r <= 6; ++r) {
    // In week mode the selection is a Monday, so the mark starts in the first column and runs to
    // Sunday. It is reset for each row, so it never spills into the next week.
    bool WeekMark = false;
    for (int c = 1; c <= 7; ++c) {
      // One pixel is left free at the right and the bottom for the grid lines, so a filled cell
      // does not cover them.
      const QRect cell((c - 1) * ColumnWidth, y0 + (r - 1) * RowHeight, ColumnWidth - 1, RowHeight - 1);
      QColor colour = n.month() == curMonth_ ? QColor(Qt::black) : Grey();
      if (WeekMark || (selected.isValid() && n == selected)) {
        if (wholeWeek_) WeekMark = true;
        colour = Qt::white;
        p.fillRect(cell, Blue());
      }
      // Today's frame comes after the fill, so it still shows when today is selected.
      if (n == today) {
        p.setPen(Red());
        p.setBrush(Qt::NoBrush);
        p.drawRect(cell.adjusted(0, 0, -1, -1));
      }
      const QString number = QString::number(n.day());
      p.setPen(colour);
      p.drawText(cell.left() + (ColumnWidth - 1 - fm.horizontalAdvance(number)) / 2, cell.top() + 1 + fm.ascent(),
                 number);
      // The column lines span all the rows, so one pass during the first row is enough.
      if (r == 1) {
        p.setPen(Grey());
        p.drawLine(c * ColumnWidth - 1, HeaderHeight + 3, c * ColumnWidth - 1, GridHeight - 1);
      }
      n = n.addDays(1);
    }
    if (r <= 5) {
      p.setPen(Grey());
      p.drawLine(0, y0 + r * RowHeight - 1, GridWidth, y0 + r * RowHeight - 1);
    }
  }
}

// Maps a point in picList_ to a date and leaves the outputs untouched when it misses the day
// cells. With columns of 25, rows of 18 and y0 = 42, the point (60, 70) is column 3, row 2, thus 9
// days after the first cell: 4 June on the page of June 2025. In week mode the column is dropped,
// which gives Monday, 2 June.
bool frmDTPicker::DayFromXY(int X, int Y, int& Out_Day, int& Out_Month, int& Out_Year) const {
  const int y0 = HeaderHeight + 3 + RowHeight;
  if (Y < y0 || X < 0 || X >= GridWidth || Y >= GridHeight) return false;
  const int c = X / ColumnWidth + 1;
  const int r = (Y - y0) / RowHeight + 1;
  if (c < 1 || c > 7 || r < 1 || r > 6) return false;
  const QDate first = firstCellDate();
  if (!first.isValid()) return false;
  const QDate d = first.addDays((r - 1) * 7 + (wholeWeek_ ? 0 : c - 1));
  Out_Day = d.day();
  Out_Month = d.month();
  Out_Year = d.year();
  return true;
}

// Turns the page only, with January going to December of the year before; the selection stays.
void frmDTPicker::btnBack_Click() {
  if (--curMonth_ < 1) {
    curMonth_ = 12;
    --curYear_;
  }
  DrawMonth();
}

void frmDTPicker::btnFwd_Click() {
  if (++curMonth_ > 12) {
    curMonth_ = 1;
    ++curYear_;
  }
  DrawMonth();
}

void frmDTPicker::cmdToday_Click() {
  const QDate today = platform::Clock::now().date();
  // For Sunday, 8 June 2025, six days are taken off, which gives Monday, 2 June.
  const QDate picked = wholeWeek_ ? today.addDays(-(today.dayOfWeek() - 1)) : today;
  selDay_ = picked.day();
  selMonth_ = picked.month();
  selYear_ = picked.year();
  curMonth_ = selMonth_;
  curYear_ = selYear_;
  DrawMonth();
  Finish();
}

void frmDTPicker::Finish() {
  // The slot called next may destroy the owner; the QPointer copy then turns null and
  // returnKeyboard does nothing.
  const QPointer<QObject> owner = destinationObject_;
  // The direct call returns only after the owner's slot has run, so the slot still finds the
  // picker open with its selection in place.
  if (destinationObject_) QMetaObject::invokeMethod(destinationObject_, "DTPickerFinished", Qt::DirectConnection);
  // The keyboard goes back before the picker goes, never to no window in between.
  returnKeyboard(owner);
  shell::ClosePopupForm(this);
}

void frmDTPicker::returnKeyboard(QObject* Owner) {
  auto* w = qobject_cast<QWidget*>(Owner);
  if (w && w->isVisible()) w->window()->activateWindow();
}

// Moves the selection by days, then months, and redraws. With nothing selected, the first key only
// places the selection and does not move it.
void frmDTPicker::moveSelection(int Days, int Months) {
  QDate sel(selYear_, selMonth_, selDay_);
  if (!sel.isValid()) {
    // Nothing picked yet: the keys start at today in its month, else at the shown month's 1st.
    const QDate today(TodayYear, TodayMonth, TodayDay);
    sel = today.month() == curMonth_ && today.year() == curYear_ ? today : shownMonth();
    if (!sel.isValid()) sel = today;
  } else {
    // addMonths keeps to the end of a shorter month: 31 January 2025 plus one month is 28
    // February.
    sel = sel.addDays(Days).addMonths(Months);
  }
  // A month step rarely lands on a Monday: 2 June 2025 plus one month is Wednesday, 2 July, which
  // goes back to Monday, 30 June.
  if (wholeWeek_) sel = sel.addDays(-(sel.dayOfWeek() - 1));
  selDay_ = sel.day();
  selMonth_ = sel.month();
  selYear_ = sel.year();
  if (!wholeWeek_) {
    curMonth_ = selMonth_;
    curYear_ = selYear_;
  } else {
    // A week stays on the shown page while the grid holds it; else the page of its Thursday.
    const QDate first = firstCellDate();
    // first + 35 is the Monday of the sixth and last row. Thursday decides the new page because
    // its month holds most of the week: the week of 29 September 2025 has its Thursday on 2
    // October and so belongs to October.
    if (!first.isValid() || sel < first || sel > first.addDays(35)) {
      const QDate thursday = sel.addDays(3);
      curMonth_ = thursday.month();
      curYear_ = thursday.year();
    }
  }
  DrawMonth();
}

void frmDTPicker::keyPressEvent(QKeyEvent* e) {
  // F1 asks for the help of the window the picker drops from.
  if (e->key() == Qt::Key_F1) {
    if (auto* owner = qobject_cast<QWidget*>(destinationObject_.data())) {
      QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text());
      QCoreApplication::sendEvent(owner, &copy);
      return;
    }
  }
  // Keys from the number pad carry KeypadModifier and must still work; any other modifier passes
  // the key on to the base class.
  if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    QWidget::keyPressEvent(e);
    return;
  }
  const int week = 7;
  switch (e->key()) {
    case Qt::Key_Escape: {
      // Escape closes without calling DTPickerFinished, so the owner is told of no pick.
      const QPointer<QObject> owner = destinationObject_;
      shell::ClosePopupForm(this);
      returnKeyboard(owner);
      break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (QDate(selYear_, selMonth_, selDay_).isValid()) Finish();
      break;
    // Left and right step a whole week in week mode, as a single day would be pulled back to its
    // Monday.
    case Qt::Key_Left: moveSelection(wholeWeek_ ? -week : -1, 0); break;
    case Qt::Key_Right: moveSelection(wholeWeek_ ? week : 1, 0); break;
    case Qt::Key_Up: moveSelection(-week, 0); break;
    case Qt::Key_Down: moveSelection(week, 0); break;
    case Qt::Key_PageUp: moveSelection(0, -1); break;
    case Qt::Key_PageDown: moveSelection(0, 1); break;
    default: QWidget::keyPressEvent(e);
  }
}

// DayFromXY writes straight into the selection fields, so a miss keeps the last day hit and saves
// the redraw.
void frmDTPicker::gridMove(const QPointF& pos) {
  if (DayFromXY(int(platform::RoundEven(pos.x())), int(platform::RoundEven(pos.y())), selDay_, selMonth_, selYear_))
    DrawMonth();
}

// In day mode, releasing on a day of a neighbouring month only turns the page, and another click
// is needed to finish. In week mode the release always finishes, since a week may begin in the
// month before.
void frmDTPicker::gridUp() {
  if (!wholeWeek_ && (selMonth_ != curMonth_ || selYear_ != curYear_) && QDate(selYear_, selMonth_, 1).isValid()) {
    // A day of a neighbouring month turns the picker to that month.
    curMonth_ = selMonth_;
    curYear_ = selYear_;
    DrawMonth();
  } else {
    // Cleared before Finish, because the owner's slot and the closing run inside that call.
    GridMouseDown = false;
    Finish();
  }
  GridMouseDown = false;
}

bool frmDTPicker::eventFilter(QObject* watched, QEvent* e) {
  if (watched != picList_) return QWidget::eventFilter(watched, e);
  switch (e->type()) {
    case QEvent::Paint: {
      QPainter p(picList_);
      if (!surface_.isNull()) p.drawImage(0, 0, surface_);
      return true;
    }
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() == Qt::LeftButton) {
        GridMouseDown = true;
        gridMove(m->position());
      }
      return true;
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(e);
      // A drag counts only if it began with a press on the grid.
      if ((m->buttons() & Qt::LeftButton) && GridMouseDown) gridMove(m->position());
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() == Qt::LeftButton && GridMouseDown) gridUp();
      return true;
    }
    default: return QWidget::eventFilter(watched, e);
  }
}

void frmDTPicker::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const int y = int(e->position().y());
  // a click on the copied anchor strip
  if ((border_ >= 0 && y < border_) || (border_ < 0 && y > height() + border_)) shell::ClosePopupForm(this);
}

void frmDTPicker::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  QPainterPath bubble;
  // The half-pixel offset centres the one-pixel outline on whole pixels, which keeps its straight
  // edges sharp.
  bubble.addRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 6, 6);
  p.fillPath(bubble, palette().color(QPalette::Window));
  p.setPen(QPen(QColor(120, 140, 170), 1));
  p.drawPath(bubble);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QVariant anchor = property("AnchorPicture");
  if (anchor.isValid()) p.drawPixmap(property("AnchorPos").toPoint(), anchor.value<QPixmap>());
  if (border_ > 10) {
    // separator under the copied anchor
    p.setPen(Grey());
    p.drawLine(GridLeft, border_ + 2, GridLeft + GridWidth, border_ + 2);
  }
}

// Stops the focus check and returns to day mode, so a caller wanting weeks has to ask for them at
// each opening. The selection and the shown month are left as they are.
void frmDTPicker::closeEvent(QCloseEvent* e) {
  Timer1.stop();
  GridMouseDown = false;
  wholeWeek_ = false;
  loaded_ = false;
  QWidget::closeEvent(e);
}
