#include "app/CalendarWaitNotice.h"

#include "figure/frmFigure.h"
#include "platform/EndSaves.h"
#include "platform/MessageBox.h"
#include "platform/Trace.h"
#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QToolTip>
#include <utility>

namespace app {
namespace {

// From this long on the window answers while the calendar waits.
constexpr qint64 kAnswerAfterMs = 1000;

}  // namespace

CalendarWaitNotice::~CalendarWaitNotice() {
  cycalendar::setWaitHost(nullptr);
  if (qApp) delete notice_;  // (a window cannot go once the application went)
}

void CalendarWaitNotice::Waiting(qint64 elapsedMs) {
  // Not outside the window thread, not while the calendar itself is being made (nothing may
  // run then) and not while the program ends (the display may be gone).
  if (!qApp || QThread::currentThread() != qApp->thread() || platform::holdingMessages() ||
      platform::endSavesRunning())
    return;
  if (cycalendar::EndingWait::Tells()) {
    // The program ends and waits to keep the user's changes: told at once, and painted;
    // nothing else runs any more. (A wait that began before the user ended the program says
    // so from now on.)
    if (!notice_ || !notice_->isVisible() || notice_->text() != cycalendar::WaitNotice()) Show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::X11ExcludeTimers);
    return;
  }
  // The short waits of every day (the others handling a change) run nothing in between: what
  // an event would start meanwhile is refused, and it should rather come after.
  if (elapsedMs < kAnswerAfterMs) return;
  answered_ = true;
  if (elapsedMs >= cycalendar::kWaitNoticeMs && (!notice_ || !notice_->isVisible())) Show();
  // The keys typed meanwhile are held for the window each was typed into (a window or message
  // the operation opens next takes none of them); the clicks are dropped.
  if (figure::frmFigure* figure = figure::frmFigure::instance())
    figure->TakeInTypedKeys();
  else
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::X11ExcludeTimers);
}

void CalendarWaitNotice::WaitOver() {
  const bool answered = std::exchange(answered_, false);
  if (!qApp || QThread::currentThread() != qApp->thread() || platform::holdingMessages() ||
      platform::endSavesRunning())
    return;
  // What the user typed during a wait they noticed is for the window it was typed into.
  if (figure::frmFigure* figure = figure::frmFigure::instance(); figure && answered) figure->TakeInTypedKeys();
  if (!notice_ || !notice_->isVisible()) return;
  notice_->hide();
  platform::trace(QStringLiteral("calendar wait notice closed"), QString());
}

void CalendarWaitNotice::Show() {
  if (!notice_) {
    notice_ = new QLabel();
    notice_->setObjectName(QStringLiteral("CalendarWaitNotice"));
    notice_->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    notice_->setAttribute(Qt::WA_ShowWithoutActivating);
    notice_->setFont(platform::dialogFont());
    notice_->setPalette(QToolTip::palette());
    notice_->setAutoFillBackground(true);
    notice_->setFrameStyle(QFrame::Box | QFrame::Plain);
    notice_->setMargin(6);
  }
  notice_->setText(cycalendar::WaitNotice());
  notice_->setWindowTitle(cycalendar::WaitNotice());
  notice_->adjustSize();
  // Above the figure, or below it when it sits at the top of the screen.
  QRect near = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
  QPoint at = near.center() - QPoint(notice_->width() / 2, notice_->height() / 2);
  if (const figure::frmFigure* figure = figure::frmFigure::instance(); figure && figure->isVisible()) {
    const QRect f = figure->frameGeometry();
    at = QPoint(f.center().x() - notice_->width() / 2, f.top() - notice_->height() - 4);
    if (at.y() < near.top()) at.setY(f.bottom() + 4);
  }
  at.setX(qBound(near.left(), at.x(), qMax(near.left(), near.right() - notice_->width())));
  notice_->move(at);
  notice_->show();
  notice_->raise();
  platform::trace(QStringLiteral("calendar wait notice"), cycalendar::WaitNotice());
}

}  // namespace app
