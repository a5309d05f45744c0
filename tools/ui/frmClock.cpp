/*
 * Shows the current date and time in a bubble whose width is fixed once for the widest date. The
 * panel runs no timer of its own: the texts change when SetDateTime is called. A left click on the
 * date opens that day's calendar, and CloseOn adds a button that closes the figure's "ClockTemp"
 * state.
 */
#include "tools/ui/frmClock.h"

#include <QLocale>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "controls/DialogParts.h"
#include "calendar_commands/CalendarWindows.h"
#include "figure/frmFigure.h"
#include "platform/Clock.h"
#include "platform/DateTexts.h"
#include "platform/ui/Fonts.h"
#include "shell/ui/frmEmpty.h"

namespace tools {

namespace {

constexpr int kBackGap = 5;

// The width the longest long date needs: the widest weekday and month names with two-digit
// day and four-digit year, so that the panel keeps its size from day to day.
int widestDate(const QFont& font) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const QFontMetrics fm(font);
  int weekday = 0, month = 0;
  for (int d = 1; d <= 7; ++d) weekday = std::max(weekday, fm.horizontalAdvance(german.dayName(d)));
  for (int m = 1; m <= 12; ++m) month = std::max(month, fm.horizontalAdvance(german.monthName(m)));
  // Adds the parts around the names: comma, day, full stop, blanks and year. Weekday and month are
  // maximised separately, so their sum covers every pairing.
  return weekday + month + fm.horizontalAdvance(QStringLiteral(", 00.  0000"));
}

}  // namespace

frmClock::frmClock(QWidget* parent) : BubbleWindow("frmClock", parent) {
  QWidget* body = Body();
  lblDate = DialogLabel(body, "lblDate", QString(), QRect(), false);
  lblDate->setAlignment(Qt::AlignCenter);
  lblDate->setCursor(shell::frmEmpty::instance().curHand());
  // QLabel has no click signal, so eventFilter picks the mouse release out of the label's events.
  lblDate->installEventFilter(this);
  lblTime = DialogLabel(body, "lblTime", QString(), QRect(), false);
  lblTime->setAlignment(Qt::AlignCenter);
  lblTime->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 12, true));
  btnBack = new ctlButton(body);
  btnBack->setObjectName(QStringLiteral("btnBack"));
  btnBack->setCaption(QStringLiteral("Zurück"));
  btnBack->setVisible(false);

  // Taken after setFont, so the width is measured with the time's own font.
  const QFontMetrics timeMetrics(lblTime->font());
  const int width = std::max(widestDate(lblDate->font()), timeMetrics.horizontalAdvance(QStringLiteral("00:00:00"))) + 4;
  const int dateH = lblDate->fontMetrics().height() + 2;
  const int timeH = timeMetrics.height() + 2;
  lblDate->setGeometry(0, 0, width, dateH);
  lblTime->setGeometry(0, dateH + 2, width, timeH);
  // Only the horizontal place is final, 62 for a width of 200; CloseOn sets the vertical one.
  btnBack->setGeometry((width - 76) / 2, 0, 76, 22);
  connect(btnBack, &ctlButton::Click, this, &frmClock::btnBack_Click);
  SetDateTime();
  FitBody();
}

frmClock::~frmClock() = default;

void frmClock::SetDateTime() {
  const platform::Date now = platform::Clock::nowOle();
  const QString date = platform::LongDate(now);
  const QString time = platform::LongTime(now);
  // Setting only changed texts spares the labels needless updates.
  if (lblDate->text() != date) lblDate->setText(date);
  if (lblTime->text() != time) lblTime->setText(time);
}

void frmClock::CloseOn() {
  // isVisible() would also be false while the panel itself is not shown; isHidden() tells whether
  // the button was already turned on, so a repeated call does nothing.
  if (!btnBack->isHidden()) return;
  // QRect::bottom() is the last row inside the label, hence the + 1: a label at 20 with height 22
  // ends at row 41, and the button starts at 47.
  btnBack->move(btnBack->x(), lblTime->geometry().bottom() + 1 + kBackGap);
  btnBack->setVisible(true);
  FitBody();
}

// floor cuts the time of day off the day number: 45000.75, six in the evening, becomes 45000.
void frmClock::lblDate_Click() {
  // The day it is at the click, not the day the panel was opened on.
  calendar_commands::ShowCalendarDay(std::floor(platform::Clock::nowOle()));
}

void frmClock::btnBack_Click() {
  if (figure::frmFigure* f = figure::frmFigure::instance()) f->CloseStateByCode(QStringLiteral("ClockTemp"), true);
}

bool frmClock::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblDate && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    lblDate_Click();
    // True ends the handling here, so the label itself does not receive the release.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tools
