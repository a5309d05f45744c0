#include "tools/ui/frmClock.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <cmath>

#include "calendar_commands/CalendarWindows.h"
#include "controls/DialogParts.h"
#include "figure/HelpKey.h"
#include "figure/frmFigure.h"
#include "platform/Clock.h"
#include "platform/ui/Fonts.h"
#include "shell/ui/frmEmpty.h"

namespace tools {

frmClock::frmClock(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  SetUpDialogWindow(this, "frmClock");
  lblDate = DialogLabel(this, "lblDate", QString(), QRect(4, 4, 172, 16), false);
  lblDate->setAlignment(Qt::AlignHCenter);
  lblDate->setCursor(shell::frmEmpty::instance().curHand);
  lblDate->installEventFilter(this);
  lblTime = DialogLabel(this, "lblTime", QString(), QRect(4, 22, 172, 22), false);
  lblTime->setAlignment(Qt::AlignHCenter);
  lblTime->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 12, true));
  btnBack = DialogButton(this, "btnBack", QStringLiteral("Zurück"), QRect(52, 0, 76, 22));
  btnBack->setVisible(false);
  resize(180, lblTime->geometry().bottom() + 5);
  connect(btnBack, &ctlButton::Click, this, &frmClock::btnBack_Click);
  SetDateTime();
}

frmClock::~frmClock() = default;

frmClock* frmClock::instance() {
  static QPointer<frmClock> panel;
  if (!panel) panel = new frmClock;
  return panel;
}

void frmClock::SetDateTime() {
  const QDateTime now = platform::Clock::now();
  const QLocale german(QLocale::German, QLocale::Germany);
  const QString date = german.toString(now.date(), QLocale::LongFormat);
  const QString time = now.time().toString(QStringLiteral("HH:mm:ss"));
  if (lblDate->text() != date) lblDate->setText(date);
  if (lblTime->text() != time) lblTime->setText(time);
}

void frmClock::CloseOn() {
  if (!btnBack->isHidden()) return;
  btnBack->move(btnBack->x(), lblTime->geometry().bottom() + 1 + 5);
  resize(width(), height() + btnBack->height() + 5);
  btnBack->setVisible(true);
}

void frmClock::lblDate_Click() {
  // The day it is at the click, not the day the panel was opened on.
  calendar_commands::ShowCalendarDay(std::floor(platform::Clock::nowOle()));
}

void frmClock::btnBack_Click() {
  if (figure::frmFigure* f = figure::frmFigure::instance()) f->CloseStateByCode(QStringLiteral("ClockTemp"), true);
}

void frmClock::keyPressEvent(QKeyEvent* e) {
  if (!figure::HandleHelpKey(e->key(), e->modifiers())) QWidget::keyPressEvent(e);
}

bool frmClock::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblDate && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    lblDate_Click();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tools
