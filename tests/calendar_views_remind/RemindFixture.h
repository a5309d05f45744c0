#pragma once
// The real figure with the program's own pictures and command files, the calendar views'
// windows installed, a pinned clock and the real calendar; the editors and views that
// the reminder window opens are recorded and answer as the test says.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include "FindControl.h"
#include "TestSupport.h"
#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/CalendarActions.h"
#include "calendar_commands/CalendarWindows.h"
#include "calendar_views/CalendarFigureWindows.h"
#include "calendar_views/CalendarViewsWindows.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTime.h"
#include "cycalendar/SpecialRemindTime.h"
#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "figure/FigureEngineHost.h"
#include "figure/FigureSettings.h"
#include "figure/frmFigure.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"
#include "shell/modRegTools.h"

namespace figure {
struct FigureListenAccess {
  static void remindTick(frmFigure& f) { f.tmrRemind_Timer(); }
  static void saveTick(frmFigure& f) { f.tmrSave_Timer(); }
};
}  // namespace figure

namespace remindtest {

// Records the message bubbles and answers them at once.
class RecordingHost : public figure::FigureEngineHost {
 public:
  platform::MsgResult ShowMessage(const engine::MessageRequest& Request) override {
    messages << Request.Text;
    return platform::IdOk;
  }
  QStringList messages;
};

// The openers the reminder window uses: recorded, answering as set. A window that does
// not open answers with the reason, as the real openers do.
class RecordingWindows : public calendar_views::CalendarViewsWindows {
 public:
  bool ShowCalendarDay(cycalendar::Date Day, const cycalendar::AppointmentPtr& Select) override {
    days << platform::FormatDate(Day, QStringLiteral("dd.mm.yyyy")) + u' ' + (Select ? Select->Title() : QString());
    return opens ? true : calendar_commands::CalendarWindows::ShowCalendarDay(Day, Select);
  }
  bool ShowAppointment(const cycalendar::AppointmentPtr& Apm, bool, bool OnModal, bool, bool) override {
    edited << Apm->Title() + (OnModal ? QStringLiteral(" modal") : QString());
    if (opens) return true;
    // An editor that cannot open answers why.
    engine::SetAnswer(QStringLiteral("der Termineditor kann gerade nicht geöffnet werden."), engine::IconWarning);
    return false;
  }
  QStringList days, edited;
  bool opens = true;
};

class RemindRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test on a day of its own: the calendar's clock only moves forward.
    static int run = 0;
    const QDate day = QDate(2026, 6, 1).addDays(run++);
    today = day.toString(QStringLiteral("dd.MM.yyyy"));
    platform::Clock::setNow(QDateTime(day, QTime(9, 0)));
    platform::setProgramFolder(testsupport::programDir() + QStringLiteral("/"));
    const QString main = QStringLiteral("Software\\Calyra\\Orbelin");
    shell::SaveRegString(main, QStringLiteral("FirstStart"), QStringLiteral("NO"));
    shell::SaveRegString(main, QStringLiteral("WelcomeDlg"), QStringLiteral("0"));
    engine::setEngineHost(&host);
    figure::setFigureWindows(&figureWindows);
    calendar_commands::setCalendarWindows(&calendarWindows);
    calendar_commands::registerActions();
    figure = std::make_unique<figure::frmFigure>();
    figure->Form_Load();
    figure->activateWindow();
    (void)QTest::qWaitForWindowActive(figure.get(), 2000);
    figure->Player().StopTicking();
    testsupport::findControl<QTimer>(figure.get(), QStringLiteral("tmrRemind"))->stop();
    for (int i = 0; i < 20; ++i) figure->Player().tmrAni_Timer();
    figure::FigureSettings& s = figure::Settings();
    s.RemindMessage = true;
    s.RemindAnimation = false;
    s.RemindScreenCenter = false;
    s.RemindSysSound = false;
    s.RemindSound = 0;
    s.RemindIcon = true;
    calendar = calendar_commands::CommandsCalendar();
    ASSERT_TRUE(calendar);
    // The process keeps one calendar while each test empties the sandbox: its folder is made
    // again, as the program's start makes it.
    QDir().mkpath(calendar->Path());
    // Nothing left over from an earlier test: no postponed reminders, reminders counted from now.
    calendar->SpecialRemindTimes().Clear();
    tick();
  }
  void TearDown() override {
    for (const cycalendar::AppointmentPtr& a : made) a->Remove();
    figure->CloseStateByIndex(2, true, false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    figure.reset();
    calendar_commands::setCalendarWindows(nullptr);
    figure::setFigureWindows(nullptr);
    engine::setEngineHost(nullptr);
    platform::Clock::reset();
  }

  // An appointment at now + seconds whose reminder falls due at its start.
  cycalendar::AppointmentPtr remindAt(int seconds, const QString& title, int length = 0) {
    const double start = platform::Clock::nowOle() + seconds / 86400.0;
    auto a = calendar->Appointment(start, start + length / 86400.0, false, false);
    a->setTitle(title);
    a->setRemind(true);
    a->setRemindAt(0);
    a->AfterDateTimeChange();
    made << a;
    return a;
  }
  int codesCount(const QString& code) const {
    int n = 0;
    for (int i = 1; i <= figure->StateCount(); ++i) n += figure->State(i).Code == code;
    return n;
  }
  void advance(int seconds) { platform::Clock::advance(qint64(seconds) * 1000); }
  void tick() { figure::FigureListenAccess::remindTick(*figure); }
  // Lets windows closed with deleteLater go.
  static void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QString today;  // the test's day, "dd.mm.yyyy"
  QVector<cycalendar::AppointmentPtr> made;
  RecordingHost host;
  calendar_views::CalendarFigureWindows figureWindows;
  RecordingWindows calendarWindows;
  std::unique_ptr<figure::frmFigure> figure;
  cycalendar::CalendarPtr calendar;
};

}  // namespace remindtest
