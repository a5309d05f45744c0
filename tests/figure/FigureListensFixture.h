#pragma once
// The real figure on the offscreen platform with the program's own pictures and command
// files, a pinned clock and the real calendar; the windows of the higher layers are plain
// widgets that count their uses.
#include <gtest/gtest.h>

#include <QDir>
#include <cmath>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "FindControl.h"
#include "TestSupport.h"
#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/CalendarActions.h"
#include "calendar_commands/CalendarViewQueries.h"
#include "calendar_server/modCalendar.h"
#include "tools/ToolsActions.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTime.h"
#include "cycalendar/SpecialRemindTime.h"
#include "engine/Interpreter.h"
#include "controls/BubbleWindow.h"
#include "figure/FigureBubbleKeys.h"
#include "figure/FigureEngineHost.h"
#include "figure/FigureSettings.h"
#include "figure/FigureWindows.h"
#include "figure/frmFigure.h"
#include "figure/frmHelp.h"
#include "figure/frmMsg.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"
#include "shell/modRegTools.h"
#include "shell/ui/modMain.h"

namespace figure {

struct FigureListenAccess {
  static void remindTick(frmFigure& f) { f.tmrRemind_Timer(); }
  static void unmarkTick(frmFigure& f) { f.tmrUnmark_Timer(); }
  static void closeInputTick(frmFigure& f) { f.tmrCloseInput_Timer(); }
  static bool clickTint(const frmFigure& f) { return f.ClickTint; }
  // As if a reminder had taken the figure away from this place.
  static void setSavedPlace(frmFigure& f, QPoint place) {
    f.savedLeft_ = place.x();
    f.savedTop_ = place.y();
  }
  static void autostart(frmFigure& f, bool on) { f.WriteAutostart(on); }
  // The top of the figure's contour in a frame, drawn or only measured.
  static int contourTopOf(frmFigure& f, long frame, bool draw = false) {
    f.DrawFigureFrame(frame, !draw, true, false);
    return f.ContourTop;
  }
};

}  // namespace figure

namespace figuretest {

using namespace figure;
using Access = FigureListenAccess;

inline const QString MainKey = QStringLiteral("Software\\Calyra\\Orbelin");
inline const QString HintKey = QStringLiteral("Software\\Calyra\\Orbelin\\DontShowAgain");
inline const QString RunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");

// Records the engine's and the figure's bubbles and answers them.
class RecordingHost : public FigureEngineHost {
 public:
  platform::MsgResult ShowMessage(const engine::MessageRequest& Request) override {
    messages << Request.Title + QStringLiteral(": ") + Request.Text;
    return answer;
  }
  QStringList messages;
  platform::MsgResult answer = platform::IdOk;
};

// The windows of the higher layers as plain widgets that count their uses.
class FakeWindows : public FigureWindows {
 public:
  QWidget* WelcomeWindow() override { return &welcome; }
  bool RemindLoaded() override { return remindOpen; }
  QWidget* RemindInit(const cycalendar::AppointmentCollection& Appmnts, bool) override {
    if (!remindAvailable) return nullptr;
    QStringList titles;
    for (const auto& a : Appmnts) titles << a->Title();
    reminders << titles.join(QLatin1Char(','));
    remindOpen = true;
    return remindWindow();
  }
  QWidget* RemindWindow() override { return remindAvailable ? remindWindow() : nullptr; }
  // The reminder window, made anew once its state unloaded it.
  QWidget* remindWindow() {
    if (!remind) remind = new QWidget;
    return remind;
  }
  QWidget* InputAssistantWindow() override {
    ++assistantOpened;
    return &assistant;
  }
  QWidget* MenuWindow(int MenuType) override {
    menusMade << MenuType;
    return menuAvailable ? &menu : nullptr;
  }
  bool menuAvailable = true;
  QWidget welcome, assistant, menu;
  QPointer<QWidget> remind;
  bool remindOpen = false;
  bool remindAvailable = true;
  QStringList reminders;
  int assistantOpened = 0;
  QList<int> menusMade;
};

// Types text as key presses that carry their characters (umlauts included).
inline void typeText(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
  }
}

class FigureListens : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Clock::setNow(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    platform::setProgramFolder(testsupport::programDir() + QStringLiteral("/"));
    shell::DeleteRegEntry(MainKey, QString());
    shell::SaveRegString(MainKey, QStringLiteral("FirstStart"), QStringLiteral("NO"));
    shell::SaveRegString(MainKey, QStringLiteral("WelcomeDlg"), QStringLiteral("0"));
    shell::SaveRegString(HintKey, QStringLiteral("WinStart"), QString());
    engine::setEngineHost(&host);
    setFigureWindows(&windows);
    calendar_commands::registerActions();
    tools::registerActions();
    figure = std::make_unique<frmFigure>();
    figure->Form_Load();
    figure->activateWindow();
    (void)QTest::qWaitForWindowActive(figure.get(), 2000);
    figure->Player().StopTicking();
    ticks(20);  // the intro, then the base pose
  }
  void TearDown() override {
    figure.reset();
    setFigureWindows(nullptr);
    engine::setEngineHost(nullptr);
    platform::Clock::reset();
  }

  void ticks(int n) {
    for (int i = 0; i < n && figure; ++i) figure->Player().tmrAni_Timer();
  }
  // One of the figure's timers, found by name.
  QTimer* timer(const char* name) { return testsupport::findControl<QTimer>(figure.get(), QString::fromLatin1(name)); }

  // Ticks until the condition holds (at most 200 frames).
  bool tickUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 200; ++i) {
      if (done()) return true;
      figure->Player().tmrAni_Timer();
    }
    return done();
  }
  // The pointer comes to rest over the figure at at (from beside it: a pointer that stays
  // where it is makes no move).
  void hover(QPoint at) {
    QTest::mouseMove(figure.get(), at + QPoint(1, 0));
    QTest::mouseMove(figure.get(), at);
  }
  // A click on the figure with button 1 (left), 2 (right) or 4 (middle).
  void click(int button, QPoint at = QPoint(62, 40)) {
    const Qt::MouseButton b = button == 2 ? Qt::RightButton : button == 4 ? Qt::MiddleButton : Qt::LeftButton;
    QTest::mouseClick(figure.get(), b, {}, at);
  }
  QStringList codes() const {
    QStringList out;
    for (int i = 1; i <= figure->StateCount(); ++i) out << figure->State(i).Code;
    return out;
  }
  void openInputLine() {
    click(1);
    ASSERT_TRUE(figure->StateLoaded(QStringLiteral("Input")));
    ASSERT_TRUE(tickUntil([&] { return figure->InputShown(); }));
  }

  // Answers the figure's next message bubble with its button `button` (0 = first) as soon
  // as it is shown, and keeps its title and text.
  void answerBubble(int button) {
    auto* t = new QTimer(figure.get());
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [this, t, button] {
      // (the state opens before its window shows: a click on it waits for the window)
      auto* m = qobject_cast<frmMsg*>(figure->CurrBubblhWnd());
      if (!m || !m->isVisible()) return;
      t->stop();
      t->deleteLater();
      bubbles << testsupport::findControl<QLabel>(m, "lblTitle")->text() + QStringLiteral(": ") +
                     testsupport::findControl<QLabel>(m, "lblMsg")->text();
      QTest::mouseClick(testsupport::findControl<ctlButton>(m, QStringLiteral("cmd%1").arg(button)), Qt::LeftButton, {},
                        QPoint(5, 5));
    });
    t->start();
  }

  RecordingHost host;
  FakeWindows windows;
  std::unique_ptr<frmFigure> figure;
  QStringList bubbles;
};

}  // namespace figuretest
