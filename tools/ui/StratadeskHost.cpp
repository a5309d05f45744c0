/*
 * Carries out the visible side of a layer switch and ties the layers to the figure. BeginSwitch
 * covers the screen with a picture of itself, SlidePicture moves that picture sideways, and
 * EndSwitch hides it and turns the figure's focus watching back on, so a begun switch must also be
 * ended. The label is made at the first animated switch and then reused.
 */
#include "tools/ui/StratadeskHost.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "figure/FigureSettings.h"
#include "figure/frmFigure.h"
#include "shell/ui/frmEmpty.h"
#include "tools/modStratadesk.h"
#include "tools/ui/frmSDWindow.h"

namespace tools {

StratadeskHost::StratadeskHost() = default;

StratadeskHost::~StratadeskHost() {
  // A window can only go while the application object still exists.
  if (slide_ && QCoreApplication::instance()) delete slide_.data();
}

bool StratadeskHost::StratadeskEnabled() { return figure::Settings().StratadeskEnabled; }

void StratadeskHost::ApplyStratadesk(bool on) {
  // Stored before LayerCheck runs, because LayerCheck reads the setting back and would otherwise
  // refuse to start the timer.
  figure::Settings().StratadeskEnabled = on;
  LayerCheck(on);
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!on && f && f->ShowLayerBubbles()) {
    f->setShowLayerBubbles(false);
    f->RefreshView();
  }
}

void StratadeskHost::LayerCheck(bool on) {
  QTimer& timer = shell::frmEmpty::instance().tmrLayerCheck();
  // A wish to start is not enough: with the setting off or no usable desktop, the timer is stopped
  // instead.
  if (on && StratadeskEnabled() && LayersAvailable())
    timer.start();
  else
    timer.stop();
}

void StratadeskHost::BeginSwitch(bool Animate) {
  if (figure::frmFigure* f = figure::frmFigure::instance()) {
    f->DrawLayerBubbles(true);
    f->WatchFocus(false);
    f->LoseFocus();
  }
  // Lets pending repaints of the figure happen before the screen is grabbed below.
  QCoreApplication::processEvents();
  if (!Animate) return;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QSize size = layerDesktop().ScreenSize();
  if (!slide_) {
    slide_ = new QLabel(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                     Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus);
    slide_->setObjectName(QStringLiteral("LayerSlide"));
    slide_->setAttribute(Qt::WA_ShowWithoutActivating);
  }
  slide_->setPixmap(screen->grabWindow(0, 0, 0, size.width(), size.height()));
  // One row shorter than the screen: at 1080 rows the label covers rows 0 to 1078.
  slide_->setGeometry(0, 0, size.width(), size.height() - 1);
  slide_->show();
  slide_->raise();
  // Gives the label a chance to paint before the caller goes on with the switch.
  QCoreApplication::processEvents();
}

void StratadeskHost::SlidePicture(int Left) {
  if (slide_) slide_->move(Left, 0);
}

void StratadeskHost::EndSwitch(bool) {
  if (slide_) slide_->hide();
  if (figure::frmFigure* f = figure::frmFigure::instance()) f->WatchFocus(true);
}

void StratadeskHost::LayerChanged() { shell::frmEmpty::instance().LayerChanged(); }

void StratadeskHost::AfterLayerAction() {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return;
  f->CloseStateByCode(QStringLiteral("Input"), true);
  f->Player().setNextAnimation(f->Animations().FilmAnimation);
  f->GoToNextAnimation();
}

void StratadeskHost::ShowLayerPrompt(LayerWindowId Handle, int Layer, const QString& Title) {
  auto* prompt = new frmSDWindow;
  prompt->SetTarget(Handle, Layer);
  prompt->SetName(Title);
  // Calling an empty std::function throws, so an unset WindowIcon counts as no icon.
  const QImage icon = WindowIcon ? WindowIcon(Handle) : QImage();
  if (icon.isNull())
    prompt->NoIcon();
  else
    prompt->SetIcon(icon);
  prompt->show();
  prompt->raise();
}

void StratadeskHost::FocusFigure() {
  if (figure::frmFigure* f = figure::frmFigure::instance()) {
    f->activateWindow();
    f->raise();
  }
}

}  // namespace tools
