#include "figure/frmFigure.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <exception>

#include "calendar_commands/CalendarSaves.h"
#include "calendar_commands/DateExpr.h"
#include "calendar_server/CalendarWait.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/Calendar.h"
#include "engine/CommandBlocks.h"
#include "engine/QAMenu.h"
#include "figure/FigureSettings.h"
#include "figure/FirstStartTexts.h"
#include "figure/frmHelp.h"
#include "notes/NotesStore.h"
#include "platform/Clock.h"
#include "shell/modRegTools.h"
#include "platform/ui/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Trace.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/frmEmpty.h"
#include "tools/modStratadesk.h"

namespace figure {
namespace {
frmFigure* g_figure = nullptr;
const QString MainKey = QStringLiteral("Software\\Calyra\\Orbelin");
const QString DontShowAgainKey = QStringLiteral("Software\\Calyra\\Orbelin\\DontShowAgain");
// The rest of the load waits for the first paint at most this long.
constexpr int kRestAfterShowMs = 400;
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
  connect(&player_, &AnimationPlayer::NoActionElapsed, this, &frmFigure::tmrNoAction_Timer);
  connect(&tmrHideLayers, &QTimer::timeout, this, &frmFigure::tmrHideLayers_Timer);
  if (!g_figure) g_figure = this;
  ConnectHostWindow();
  SetUpInputLine();
  SetUpHeldKeys();
  SetUpTypingOn();
  SetUpKeyboardBack();
  SetUpTimers();
  setAcceptDrops(true);
  setMouseTracking(true);
}

void frmFigure::ConnectHostWindow() {
  // The host window lies below the figure: it learns the shown layer and reports tray
  // clicks and layer ticks, and the figure answers them.
  shell::frmEmpty& host = shell::frmEmpty::instance();
  host.setShownLayer([] { return Settings().StratadeskEnabled ? tools::CurrentLayer() : 0; });
  connect(&host, &shell::frmEmpty::TrayMouse, this, [this](int message) {
    if (g_figure != this) return;
    if (message == 514)
      DeMinimizeMain();
    else if (message == 517)
      ShowMenu();
  });
  connect(&host.tmrLayerCheck(), &QTimer::timeout, this, [] { tools::CheckForegroundLayer(); });
}

frmFigure::~frmFigure() {
  Form_Unload();
  if (g_figure == this) {
    g_figure = nullptr;
    platform::setMessageBoxKeyboard({});
  }
}

frmFigure* frmFigure::instance() { return g_figure; }

QTimer* frmFigure::namedTimer(const char* name) {
  auto* timer = new QTimer(this);
  timer->setObjectName(QString::fromLatin1(name));
  return timer;
}

void frmFigure::Form_Load(WhenRest rest) {
  // Every step runs on its own: a missing file or an unreachable calendar leaves only its
  // step undone.
  const QString appPath = platform::programFolder();
  savedLeft_ = -1000;
  savedTop_ = -1000;
  notes::InitNotes();
  // Frame table and sheet sizes come first: nothing can be drawn without them.
  if (!LoadAnimationFile(appPath + QStringLiteral("animation.obf")))
    platform::messageBox(QStringLiteral("Shape Initialization Error"), QStringLiteral("Calyra Orbelin"), platform::MbOk);
  SheetFrameCount = DefaultSheetFrameCount();
  ReadSettings();
  DownX = -1000;
  DownY = -1000;
  history_ = InputHistory();
  animations_.BuildAnimations(Settings().FastMenu, Settings().RemindMessage);
  shell::SaveRegString(MainKey, QStringLiteral("AppPath"), appPath);

  // The first frame gives the window its first shape before it is placed and shown.
  player_.setCurrentAnimation(FigureAnimations::StartFrameAnimation());
  player_.tmrAni_Timer();

  PlaceAtSavedPosition();
  QCoreApplication::processEvents();

  player_.StartTicking();
  LoadStandbyState();
  shell::frmEmpty::instance().tmrLayerCheck().setInterval(100);
  if (Settings().StratadeskEnabled) shell::frmEmpty::instance().tmrLayerCheck().start();
  show();
  loaded_ = true;
  platform::trace(QStringLiteral("figure shown"), QStringLiteral("%1,%2").arg(x()).arg(y()));

  if (rest == WhenRest::AtOnce) {
    LoadRest();
    return;
  }
  // Right after the first paint; should no paint come (the window is not exposed), soon.
  restPending_ = true;
  QTimer::singleShot(kRestAfterShowMs, this, &frmFigure::LoadRest);
}

void frmFigure::LoadRest() {
  if (restLoaded_ || unloaded_ || ending_) return;
  restLoaded_ = true;
  restPending_ = false;
  LoadBubbleGraph();
  shell::frmEmpty::instance().Form_Load();
  engine::LoadCommandBlocks();
  engine::LoadQAMenu();
  tmrSave->start();

  const bool firstStart = shell::GetRegString(MainKey, QStringLiteral("FirstStart")).isEmpty();
  if (!IsModal()) player_.setCurrentAnimation(FigureAnimations::IntroAnimation(Settings().WelcomeDlg, firstStart));
  if (firstStart) FirstStartSetup();

  tmrRemind->start();
  RefreshRemindIcon();
  CompletionTextLen = -1;
  WatchFocus(true);
}

void frmFigure::FirstStartSetup() {
  shell::SaveRegString(MainKey, QStringLiteral("FirstStart"), QStringLiteral("NO"));
  WriteAutostart(true);
  for (const HintNote& note : FirstStartHintNotes()) notes::AddTextNote(note.CategoryID, note.Text);
  const cycalendar::CalendarPtr calendar = ReachCalendar();
  if (!calendar) return;
  try {
    // An all-day entry runs from the start of its first day to the start of the day after its
    // last: from today to five days later, both whole (the time of day would stretch it over
    // a seventh day in the views).
    const double today = calendar_commands::DateOnly(platform::Clock::nowOle());
    const cycalendar::AppointmentPtr hint = calendar->Appointment(today, today + 5, true, false);
    hint->setTitle(QStringLiteral("Möchten Sie einen neuen Termin erstellen?"));
    hint->setNotes(FirstStartHintAppointmentNotes());
    hint->AddTag(QString(), QStringLiteral("OrbelinFlags"), QStringLiteral("1"));
    hint->AfterDateTimeChange();
  } catch (const std::exception&) {
    // The first start's sample appointment is only a hint: without it nothing of the
    // user's is missing, and the first start goes on.
  }
}

void frmFigure::Quit() {
  platform::trace(QStringLiteral("quit"));
  // From here on the calendar's waits are the end's, also a save that waits for another
  // program right now (the figure may be closed from inside that wait): the end keeps what
  // cannot be written and says where, and the wait says that it is to keep the changes.
  const cycalendar::CalendarPtr calendar = calendarReached_ ? ReachCalendar() : nullptr;
  cycalendar::EndingWait::Announce(calendar && calendar->LeftUnsaved());
  // An open help window goes first, without the welcome screen it may have been asked for.
  if (frmHelp* help = frmHelp::Existing()) {
    help->setShowWelcomeAfterClose(false);
    help->close();
  }
  tmrRemind->stop();
  tmrSave->stop();
  tmrCloseInput->stop();
  CloseStateByIndex(2, true, true);
  QuitMessage();
  auto goodbye = FigureAnimations::GoodbyeAnimation(QRandomGenerator::global()->generateDouble());
  player_.setNextAnimation(goodbye);
  player_.GoToNextAnimation();
}

bool frmFigure::QuitMessage() {
  if (shell::GetRegString(DontShowAgainKey, QStringLiteral("WinStart"), QStringLiteral("INV")) != u"INV")
    return false;
  const int answer = AskAutostart();
  if (answer == platform::IdYes)
    WriteAutostart(true);
  else if (answer == platform::IdNo)
    WriteAutostart(false);
  return false;
}

void frmFigure::BeforeUnload() {
  setEnabled(false);
  shell::frmEmpty::instance().tmrLayerCheck().stop();
  Hide3Dots();
  tools::GatherAllLayers();
}

void frmFigure::EndWithoutQuestions() {
  if (ending_ || unloaded_) return;
  platform::trace(QStringLiteral("end without questions"));
  if (frmHelp* help = frmHelp::Existing()) {
    help->setShowWelcomeAfterClose(false);
    help->close();
  }
  BeforeUnload();
  EndProgram();
}

void frmFigure::EndProgram() {
  player_.StopTicking();
  shell::frmEmpty::instance().Form_Unload();
  ending_ = true;
  Form_Unload();
  close();
  QCoreApplication::quit();
}

void frmFigure::LoadMenuAnimations() { animations_.LoadMenuAnimations(Settings().FastMenu); }

void frmFigure::LoadRemindAnimation() { animations_.LoadRemindAnimation(Settings().RemindMessage); }

void frmFigure::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  player_.StopTicking();
  player_.StopIdleWait();
  tmrRemind->stop();
  tmrSave->stop();
  tmrCloseInput->stop();
  tmr3Dots->stop();
  tmrUnmark->stop();
  tmrHideLayers.stop();
  notes::SaveChangedNoteCategories();
  player_.setCurrentAnimation(nullptr);
  player_.setNextAnimation(nullptr);
  animations_.Release();
  WatchFocus(false);
  Stack.Clear();
  SaveKeptData();
  platform::trace(QStringLiteral("figure unloaded"));
}

void frmFigure::SaveKeptData() {
  notes::SaveChangedNoteCategories();
  if (loaded_) {
    SavePosition();
    SaveSettings();
  }
  // A calendar the figure never reached is not started for this; the release tells what it
  // could not write (while ending: in the log).
  if (!calendarReached_ || calendarReleased_) return;
  if (const cycalendar::CalendarPtr calendar = ReachCalendar()) {
    calendarReleased_ = true;
    calendar_commands::ReleaseCalendar(*calendar);
  }
}

void frmFigure::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, surface_);
  if (!painted_) {
    painted_ = true;
    platform::trace(QStringLiteral("figure painted"));
    if (restPending_) QTimer::singleShot(0, this, &frmFigure::LoadRest);
  }
}

void frmFigure::closeEvent(QCloseEvent* event) {
  // Closed through the window manager (or at a session end): quit as the menu does. The
  // good-bye's last action closes the window again, and then it goes.
  if (ending_ || unloaded_ || !loaded_) {
    Form_Unload();
    event->accept();
    return;
  }
  event->ignore();
  if (!quitting_) {
    quitting_ = true;
    Quit();
  }
}

void frmFigure::hideEvent(QHideEvent* event) {
  // A hidden figure shows no frames: the player rests until the figure is shown or asked
  // to move on.
  player_.Suspend();
  QWidget::hideEvent(event);
}

void frmFigure::showEvent(QShowEvent* event) {
  player_.Resume();
  QWidget::showEvent(event);
}

bool frmFigure::eventFilter(QObject* watched, QEvent* event) {
  if (txtInput_ && watched == static_cast<QObject*>(txtInput_)) return InputLineEvent(event);
  return QWidget::eventFilter(watched, event);
}

}  // namespace figure
