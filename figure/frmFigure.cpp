#include "figure/frmFigure.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "figure/FigureSettings.h"
#include "figure/ShowMenuStub.h"
#include "platform/ui/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Trace.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/frmEmpty.h"
#include "tools/DesktopLayersStub.h"

namespace figure {
namespace {
frmFigure* g_figure = nullptr;
}

FigureSettings& Settings() {
  static FigureSettings settings;
  return settings;
}

frmFigure::frmFigure(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool), player_(*this, this) {
  setObjectName(QStringLiteral("frmFigure"));
  setWindowTitle(QStringLiteral("Calyra Orbelin"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFixedSize(WindowWidth, WindowHeight);
  surface_ = QImage(WindowWidth, WindowHeight, QImage::Format_RGB32);
  surface_.fill(Qt::white);
  textFont_ = font();
  textColor_ = Qt::black;
  tmrHideLayers.setInterval(1400);
  connect(&player_.tmrNoAction, &QTimer::timeout, this, &frmFigure::tmrNoAction_Timer);
  connect(&tmrHideLayers, &QTimer::timeout, this, &frmFigure::tmrHideLayers_Timer);
  if (!g_figure) g_figure = this;
  ConnectHostWindow();
}

void frmFigure::ConnectHostWindow() {
  // The host window lies below the figure: it learns the shown layer and reports tray
  // clicks and layer ticks, and the figure answers them.
  shell::frmEmpty& host = shell::frmEmpty::instance();
  host.ShownLayer = [] { return Settings().StratadeskEnabled ? tools::CurrentLayer() : 0; };
  connect(&host, &shell::frmEmpty::TrayMouse, this, [this](int message) {
    if (g_figure != this) return;
    if (message == 514)
      DeMinimizeMain();
    else if (message == 517)
      ShowMenu();
  });
  connect(&host.tmrLayerCheck, &QTimer::timeout, this, [] { tools::CheckForegroundLayer(); });
}

frmFigure::~frmFigure() {
  Form_Unload();
  if (g_figure == this) g_figure = nullptr;
}

frmFigure* frmFigure::instance() { return g_figure; }

void frmFigure::Form_Load() {
  const QString appPath = platform::programFolder();
  // Frame table and sheet sizes come first: nothing can be drawn without them.
  if (!LoadAnimationFile(appPath + QStringLiteral("animation.obf")))
    platform::messageBox(QStringLiteral("Shape Initialization Error"), QStringLiteral("Calyra Orbelin"), platform::MbOk);
  SheetFrameCount = DefaultSheetFrameCount();
  ReadSettings();
  LoadBubbleGraph();
  animations_.BuildAnimations(Settings().FastMenu, Settings().RemindMessage);
  shell::frmEmpty::instance().Form_Load();

  // The first frame gives the window its first shape before it is placed and shown.
  player_.CurrentAnimation = FigureAnimations::StartFrameAnimation();
  player_.tmrAni_Timer();

  PlaceAtSavedPosition();
  QCoreApplication::processEvents();

  player_.tmrAni.start();
  LoadStandbyState();
  shell::frmEmpty::instance().tmrLayerCheck.setInterval(100);
  if (Settings().StratadeskEnabled) shell::frmEmpty::instance().tmrLayerCheck.start();
  show();
  platform::trace(QStringLiteral("figure shown"), QStringLiteral("%1,%2").arg(x()).arg(y()));

  if (!IsModal()) player_.CurrentAnimation = FigureAnimations::IntroAnimation(Settings().WelcomeDlg, false);
}

void frmFigure::LoadMenuAnimations() { animations_.LoadMenuAnimations(Settings().FastMenu); }

void frmFigure::LoadRemindAnimation() { animations_.LoadRemindAnimation(Settings().RemindMessage); }

void frmFigure::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  player_.tmrAni.stop();
  player_.tmrNoAction.stop();
  tmrHideLayers.stop();
  player_.CurrentAnimation.reset();
  player_.NextAnimation.reset();
  animations_.Release();
  States.clear();
  ModalCount = 0;
}

void frmFigure::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, surface_);
}

void frmFigure::closeEvent(QCloseEvent* event) {
  Form_Unload();
  event->accept();
}

void frmFigure::DoAction(const QString& action) {
  if (action.isEmpty()) return;
  const QString word = action.trimmed().toLower();
  if (word == QLatin1String("end")) {
    player_.tmrAni.stop();
    shell::frmEmpty::instance().Form_Unload();
    close();
    QCoreApplication::quit();
  } else if (word == QLatin1String("tickclock")) {
    DrawClock();
  } else if (word == QLatin1String("startstopwatch")) {
    textFont_ = platform::fontFor(QStringLiteral("MS Sans Serif"), 8);
    textColor_ = QColor(99, 115, 99);
    DrawStopWatchTime();
  } else if (word == QLatin1String("tickstopwatch")) {
    DrawStopWatchTime();
  } else if (word == QLatin1String("startnote")) {
    textFont_ = platform::fontFor(QStringLiteral("Small Fonts"), 7);
    textColor_ = QColor(0, 0, 153);
    DrawNoteText();
  } else if (word == QLatin1String("ticknote")) {
    DrawNoteText();
  } else if (word == QLatin1String("endnote")) {
    MiniNoteText.clear();
  } else if (word == QLatin1String("showlayerbubbles")) {
    if (Settings().StratadeskEnabled) ShowLayerBubbles = true;
  } else if (word == QLatin1String("hidelayerbubbles")) {
    if (Settings().StratadeskEnabled) ShowLayerBubbles = false;
  } else if (word == QLatin1String("showicon")) {
    const QPixmap icon = shell::IconPixmap(ShowIconHandle, 32);
    if (!icon.isNull()) {
      QPainter painter(&surface_);
      painter.drawPixmap(82, 7, icon);
    }
    shell::DestroyIcon(ShowIconHandle);
    ShowIconHandle = 0;
    update();
  } else if (word == QLatin1String("minimize")) {
    EnterMinimized();
  } else if (word == QLatin1String("deminimize")) {
    LeaveMinimized();
  }
}

}  // namespace figure
