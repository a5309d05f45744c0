#pragma once
// A calendar of its own for each test, a pinned clock (Thursday 5 March 2026, 10:00), the
// delivered command blocks for the date fields, and calendar windows that record what the
// views ask for of each other and which hints they show.
#include <gtest/gtest.h>

#include <QDir>

#include "TestSupport.h"
#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/CalendarActions.h"
#include "calendar_commands/TaskCriteria.h"
#include "calendar_views/CalendarViewsWindows.h"
#include "cycalendar/cycalendar.h"
#include "engine/EngineHost.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"

namespace viewstest {

using cycalendar::Date;

inline Date at(int y, int mo, int d, int h = 0, int mi = 0) {
  return platform::DateSerial(y, mo, d) + platform::TimeSerial(h, mi, 0);
}

// The program's windows, with the openers between views and the hints recorded.
class RecordingWindows : public calendar_views::CalendarViewsWindows {
 public:
  bool ShowCalendarDay(Date Day, const cycalendar::AppointmentPtr& Select) override {
    if (!real) {
      daysShown << Day;
      return true;
    }
    return CalendarViewsWindows::ShowCalendarDay(Day, Select);
  }
  bool ShowCalendarWeek(Date Day, const cycalendar::AppointmentPtr& Select) override {
    if (!real) {
      weeksShown << Day;
      return true;
    }
    return CalendarViewsWindows::ShowCalendarWeek(Day, Select);
  }
  bool ShowTask(const cycalendar::TaskPtr& Tsk, bool DontClosePrevious, bool OnModal, bool IsNew) override {
    if (!real) {
      tasksShown << Tsk;
      return true;
    }
    return CalendarViewsWindows::ShowTask(Tsk, DontClosePrevious, OnModal, IsNew);
  }
  bool ShowAppointment(const cycalendar::AppointmentPtr& Apm, bool DontClosePrevious, bool OnModal, bool IsNew,
                       bool NoPicture) override {
    if (!real) {
      appointmentsShown << Apm;
      keptBelow << DontClosePrevious;
      return true;
    }
    return CalendarViewsWindows::ShowAppointment(Apm, DontClosePrevious, OnModal, IsNew, NoPicture);
  }
  void ShowHint(const QString& Text, const QString&, const QString&, bool, bool) override { hints << Text; }
  bool real = false;  // true: the real windows open as figure states
  QList<Date> daysShown, weeksShown;
  QList<cycalendar::TaskPtr> tasksShown;
  QList<cycalendar::AppointmentPtr> appointmentsShown;
  QList<bool> keptBelow;
  QStringList hints;
};

// Answers the blocking bubbles with a chosen button and keeps their texts.
class AnsweringHost : public engine::QuietEngineHost {
 public:
  platform::MsgResult ShowMessage(const engine::MessageRequest& Request) override {
    messages << Request.Title + QStringLiteral(": ") + Request.Text;
    return answer;
  }
  QStringList messages;
  platform::MsgResult answer = platform::IdYes;
};

class ViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static cycalendar::CalendarMain main;  // start-up of the calendar library, once per process
    (void)main;
    static int counter = 0;
    const QString folder = testsupport::sandboxDir() + QStringLiteral("/kalender-%1").arg(++counter);
    QDir().mkpath(folder);
    platform::Clock::setNow(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    calendar = std::make_shared<cycalendar::Calendar>();
    calendar->InitCalendarObject(folder);
    calendar_commands::setCommandsCalendar(calendar);
    calendar_commands::CalendarDayContext = 0;
    calendar_commands::TasksCriteria() = calendar_commands::TaskCriteria();
    // The date fields read their texts with the delivered blocks.
    calendar_commands::registerActions();
    platform::setProgramFolder(testsupport::sourceDir() + QStringLiteral("/data/"));
    calendar_commands::setCalendarWindows(&windows);
    engine::setEngineHost(&host);
  }
  void TearDown() override {
    engine::setEngineHost(nullptr);
    calendar_commands::setCalendarWindows(nullptr);
    calendar_commands::setCommandsCalendar(nullptr);
    platform::Clock::reset();
  }

  // An all-day appointment runs from the start day to the end day, both included.
  cycalendar::AppointmentPtr appointment(Date start, Date end, const QString& title, bool allDay = false) const {
    cycalendar::AppointmentPtr a = calendar->Appointment(start, end, allDay, false);
    a->setTitle(title);
    a->AfterDateTimeChange();
    return a;
  }
  cycalendar::TaskPtr task(Date start, Date end, const QString& title) const {
    cycalendar::TaskPtr t = calendar->Task(false);
    t->DateTime()->setStartDateTime(start);
    t->DateTime()->setEndDateTime(end);
    t->setTitle(title);
    t->NotifyChange();
    return t;
  }
  // A task completed at that moment.
  cycalendar::TaskPtr completedTask(Date start, Date end, const QString& title, const QDateTime& doneAt) const {
    cycalendar::TaskPtr t = task(start, end, title);
    const QDateTime now = platform::Clock::now();
    platform::Clock::setNow(doneAt);
    t->Complete();
    platform::Clock::setNow(now);
    return t;
  }

  cycalendar::CalendarPtr calendar;
  RecordingWindows windows;
  AnsweringHost host;
};

// The titles of a query's appointments or tasks, joined for a readable comparison.
template <class Collection>
std::string titles(const Collection& items) {
  QStringList out;
  for (const auto& item : items) out << item->Title();
  return out.join(QStringLiteral(", ")).toStdString();
}
inline std::string joined(const QStringList& list) { return list.join(QStringLiteral(", ")).toStdString(); }

}  // namespace viewstest
