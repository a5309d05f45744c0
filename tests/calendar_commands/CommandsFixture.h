/*
 * Sets up the surroundings in which calendar commands run and can be checked afterwards. SetUp
 * hands a fresh calendar, the two recorders and a fixed time to global hooks; a test then adds
 * rules or moves the clock, runs commands and reads the outcome from the recorders, directly or
 * through period(). TearDown clears the hooks again, so a derived fixture that overrides either
 * method must call the base one too.
 */
#pragma once
// A calendar of its own for each test, a pinned clock, a recording figure and recording
// calendar windows.
#include <gtest/gtest.h>

#include <QDir>

#include "RecordingHost.h"
#include "TestSupport.h"
#include "calendar_commands/AppmntRules.h"
#include "calendar_commands/CalendarAccess.h"
#include "cycalendar/cycalendar.h"
#include "platform/Clock.h"
#include "platform/Runtime.h"

namespace calendartest {

inline platform::Date at(int y, int mo, int d, int h = 0, int mi = 0) {
  return platform::DateSerial(y, mo, d) + platform::TimeSerial(h, mi, 0);
}

inline QString show(platform::Date d) { return platform::FormatDate(d, QStringLiteral("yyyy-mm-dd hh:nn")); }

class CommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static cycalendar::CalendarMain main;  // start-up of the calendar library, once per process
    (void)main;
    static int counter = 0;
    // The counter outlives the single test: the first gets kalender-1, the second kalender-2, so
    // tests in one process don't share a folder.
    const QString folder = testsupport::sandboxDir() + QStringLiteral("/kalender-%1").arg(++counter);
    QDir().mkpath(folder);
    calendar = std::make_shared<cycalendar::Calendar>();
    calendar->InitCalendarObject(folder);
    calendar_commands::setCommandsCalendar(calendar);
    // The day context and the rules live outside the fixture and would otherwise carry over from
    // the previous test.
    calendar_commands::CalendarDayContext = 0;
    calendar_commands::SetAppmntRuleCount(0);
    setNow(2024, 5, 15, 10, 0);  // a Wednesday
    engine::setEngineHost(&host);
    calendar_commands::setCalendarWindows(&windows);
  }
  void TearDown() override {
    // The hooks hold the addresses of members, so they must be cleared before the fixture is
    // destroyed.
    calendar_commands::setCalendarWindows(nullptr);
    engine::setEngineHost(nullptr);
    calendar_commands::setCommandsCalendar(nullptr);
    platform::Clock::reset();
  }
  static void setNow(int y, int mo, int d, int h, int mi) {
    platform::Clock::setNow(QDateTime(QDate(y, mo, d), QTime(h, mi)));
  }
  // Start and end of the one appointment made, "yyyy-mm-dd hh:nn|yyyy-mm-dd hh:nn".
  QString period() const {
    // With two appointments this gives "2 made", so a failed comparison shows the count, and an
    // empty list is not indexed.
    if (windows.newAppointments.size() != 1) return QStringLiteral("%1 made").arg(windows.newAppointments.size());
    const auto dt = windows.newAppointments[0]->DateTime();
    return show(dt->StartDateTime()) + u'|' + show(dt->EndDateTime());
  }
  static calendar_commands::AppmntRulePtr addRule(int type, const QString& text, double duration) {
    auto r = std::make_shared<calendar_commands::CAppmntRule>();
    r->CriterionType = type;
    r->CriterionText = text;
    r->Duration = duration;
    // Rules count from 1: with none present n is 1, and the list grows to n before the rule is
    // stored there.
    const int n = calendar_commands::AppmntRuleCount() + 1;
    calendar_commands::GrowAppmntRules(n);
    calendar_commands::SetAppmntRule(n, r);
    return r;
  }

  cycalendar::CalendarPtr calendar;
  RecordingHost host;
  RecordingWindows windows;
};

}  // namespace calendartest
