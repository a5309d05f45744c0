#pragma once
// A calendar of its own for each test: the library is started once per process, then
// every test gets a fresh Calendar on a fresh data folder, a pinned clock and recorded
// message boxes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include "TestSupport.h"
#include "cycalendar/cycalendar.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Runtime.h"

namespace calendartest {

using namespace cycalendar;

inline QDateTime when(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// The same value the clock gives for that moment.
inline Date at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return platform::dateTimeToOle(when(year, month, day, hour, minute, second));
}

inline QString text(Date d) { return platform::FormatDate(d, QStringLiteral("dd.mm.yyyy hh:nn")); }

inline QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static CalendarMain main;  // start-up of the library, once per process
    (void)main;
    static int counter = 0;
    folder = testsupport::sandboxDir() + QStringLiteral("/kalender-%1").arg(++counter);
    QDir().mkpath(folder);
    platform::Clock::setNow(when(2024, 5, 3, 8, 0));
    platform::setMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
      messages << r.text;
      return platform::IdOk;
    });
    calendar = open();
  }
  void TearDown() override {
    platform::setMessageBoxHandler({});
    platform::Clock::reset();
  }

  // Another calendar object on the same data folder (as a later start would make it).
  CalendarPtr open() const {
    auto c = std::make_shared<Calendar>();
    c->InitCalendarObject(folder);
    return c;
  }

  // A stored appointment of this test's calendar.
  AppointmentPtr appointment(Date start, Date end, const QString& title) const {
    AppointmentPtr a = calendar->Appointment(start, end, false, false);
    a->setTitle(title);
    a->AfterDateTimeChange();
    return a;
  }

  // A stored series appointment.
  AppointmentPtr series(const DateTimeSerialPtr& rule, const QString& title) const {
    auto a = std::make_shared<AppointmentReal>();
    a->setParentCalendar(calendar);
    a->setTitle(title);
    a->setDateTime(rule);
    a->AfterDateTimeChange();
    return a;
  }

  QString folder;
  CalendarPtr calendar;
  QStringList messages;
};

}  // namespace calendartest
