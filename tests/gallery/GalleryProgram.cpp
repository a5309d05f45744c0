#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QThread>

#include "Gallery.h"
#include "TestSupport.h"
#include "app/AppWiring.h"
#include "controls/ctlButton.h"
#include "figure/FigureEngineHost.h"
#include "figure/FigureState.h"
#include "figure/frmFigure.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "shell/modRegTools.h"
#include "shell/ui/modMain.h"
#include "shell/ui/modPopup.h"
#include "controls/ctlOBCombo.h"

namespace gallery {

namespace {

const QString MainKey = QStringLiteral("Software\\Calyra\\Orbelin");
// A plain grey desktop, as a window manager without a wallpaper shows it.
const QColor kDesktop(0x6e, 0x77, 0x80);
// How long a window is left to settle before it is looked at, and how long it may take to open.
constexpr int kSettleMs = 200;
constexpr int kOpenMs = 5000;

}  // namespace

struct GalleryProgram::Parts {
  // The desktop behind every window: the bubbles' corners show it, as on a real screen.
  std::unique_ptr<QWidget> desktop;
  std::unique_ptr<figure::frmFigure> figure;

  QList<QWidget*> shownWith(QWidget* Window) const;
};

GalleryProgram::GalleryProgram() : parts_(std::make_unique<Parts>()) {
  platform::Clock::setNow(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  platform::setProgramFolder(testsupport::programDir() + QStringLiteral("/"));
  shell::SaveRegString(MainKey, QStringLiteral("FirstStart"), QStringLiteral("NO"));
  shell::SaveRegString(MainKey, QStringLiteral("WelcomeDlg"), QStringLiteral("0"));
  // Questions are answered with their first button; nothing waits for a person.
  platform::setMessageBoxHandler([](const platform::MessageBoxRequest& r) {
    return platform::defaultMessageBoxResult(r.buttons);
  });
  // Offscreen there is no desktop: a grey window stands in for it. A real display has its own.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
    parts_->desktop = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
    QPalette desk = parts_->desktop->palette();
    desk.setColor(QPalette::Window, kDesktop);
    parts_->desktop->setPalette(desk);
    parts_->desktop->setAutoFillBackground(true);
    parts_->desktop->setGeometry(QGuiApplication::primaryScreen()->geometry());
    parts_->desktop->show();
  }
  shell::InitProgramGlobals();
  app::WireProgram();
  figure::installFigureEngineHost();
  parts_->figure = std::make_unique<figure::frmFigure>();
  parts_->figure->Form_Load();
  parts_->figure->show();
  parts_->figure->activateWindow();
  Settle(200);
}

GalleryProgram::~GalleryProgram() {
  CloseAll();
  parts_->figure.reset();
  platform::setMessageBoxHandler({});
  platform::Clock::reset();
}

figure::frmFigure& GalleryProgram::Figure() const { return *parts_->figure; }

void GalleryProgram::Settle(int ms) {
  QDeadlineTimer deadline(ms);
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents();
    if (!deadline.hasExpired()) QThread::msleep(5);
  } while (!deadline.hasExpired());
}

bool GalleryProgram::Type(const QString& Sentence) {
  figure::frmFigure& f = Figure();
  f.activateWindow();
  Settle(20);
  f.StartInput(true);
  Settle(20);
  f.txtInput()->setText(Sentence);
  const qsizetype before = f.History().LastTyped().size();
  f.ExecInput();
  Settle(100);
  return f.History().LastTyped().size() > before;
}

bool GalleryProgram::Show(const GalleryWindow& Row, const std::function<void(QWidget*)>& Inspect) {
  figure::frmFigure& f = Figure();
  bool shown = false;
  QElapsedTimer seen;
  QTimer poll;
  poll.setInterval(20);
  // Modal windows wait in a loop of their own until they close: the window is looked at
  // from there, then its state is closed, which ends the wait.
  QElapsedTimer opening;
  opening.start();
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (opening.elapsed() > kOpenMs) {
      // Something else opened (a question, an answer): close it so that nothing waits.
      poll.stop();
      CloseAll();
      return;
    }
    const int i = f.GetStateIndex(Row.State);
    // A row of the figure itself looks at it once its input line is in sight.
    const bool onFigure = Row.WindowClass == QLatin1String("frmFigure");
    QWidget* w = i <= 0 ? nullptr : onFigure ? &f : f.State(i).BubbleForm.data();
    if (!w || !w->isVisible() || (onFigure && !f.txtInput()->isVisible())) return;
    if (!seen.isValid()) seen.start();
    if (seen.elapsed() < kSettleMs) return;
    poll.stop();
    if (!Row.DropDown.isEmpty()) openDropDown(w, Row.DropDown);
    Inspect(w);
    shown = true;
    // Return or Escape may have closed it already.
    if (const int open = f.GetStateIndex(Row.State); open > 0) f.CloseStateByIndex(open, true, false);
  });
  poll.start();
  Row.Open(*this);
  QDeadlineTimer deadline(kOpenMs);
  while (!shown && !deadline.hasExpired()) Settle(20);
  poll.stop();
  CloseAll();
  return shown;
}

void GalleryProgram::openDropDown(QWidget* Window, const QString& Field) {
  ctlOBCombo* field = nullptr;
  for (ctlOBCombo* c : Window->findChildren<ctlOBCombo*>(Field))
    if (c->isVisibleTo(Window)) field = c;
  if (!field) return;
  Window->activateWindow();
  Settle(20);
  field->OpenDropDown();
  for (int waited = 0; waited < kOpenMs && !(shell::FreeBubbleFrm() && shell::FreeBubbleFrm()->isVisible());
       waited += 20)
    Settle(20);
  Settle(50);
}

void GalleryProgram::CloseAll() {
  if (QWidget* popup = shell::FreeBubbleFrm()) shell::ClosePopupForm(popup);
  figure::frmFigure* f = parts_->figure.get();
  if (!f) return;
  for (int guard = 0; guard < 20 && f->StateCount() > 1; ++guard) {
    f->CloseStateByIndex(f->StateCount(), true, false);
    Settle(20);
  }
}

// The window, the drop-down open over it, and for the figure what lies beside it: its bubbles
// and the completion list.
QList<QWidget*> GalleryProgram::Parts::shownWith(QWidget* Window) const {
  QList<QWidget*> shown{Window};
  if (Window == figure.get()) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != Window && w != desktop.get() && w->isVisible()) shown << w;
  } else if (QWidget* popup = shell::FreeBubbleFrm(); popup && popup->isVisible()) {
    shown << popup;
  }
  return shown;
}

QImage GalleryProgram::Picture(QWidget* Window) const {
  const QList<QWidget*> shown = parts_->shownWith(Window);
  QRect all;
  for (const QWidget* w : shown) all |= w->frameGeometry();
  QImage out(all.size() + QSize(24, 24), QImage::Format_RGB32);
  out.fill(kDesktop);
  QPainter p(&out);
  for (QWidget* w : shown) p.drawImage(w->pos() - all.topLeft() + QPoint(12, 12), w->grab().toImage());
  return out;
}

QImage GalleryProgram::ScreenPicture(QWidget* Window) const {
  QScreen* screen = QGuiApplication::primaryScreen();
  QRect shown = Figure().frameGeometry();
  for (const QWidget* w : parts_->shownWith(Window)) shown |= w->frameGeometry();
  shown.adjust(-12, -12, 12, 12);
  const QRect part = shown.intersected(screen->geometry());
  return screen->grabWindow(0, part.x(), part.y(), part.width(), part.height()).toImage();
}

void PressButton(const QWidget* Window, const char* Button) {
  if (auto* b = Window ? Window->findChild<ctlButton*>(QString::fromLatin1(Button)) : nullptr)
    QTest::mouseClick(b, Qt::LeftButton);
}

}  // namespace gallery
