#pragma once
// Two programs on one calendar, for the tests: this process and another one (a calendar_peer)
// on the calendar every program starts on, or this process and a bare hub client of its own.
#include "CalendarFixture.h"
#include "PeerProcess.h"

#include "calendar_server/StepHook.h"
#include "calendar_server/modCalendar.h"
#include "platform/Paths.h"

#include <unistd.h>

#include <optional>
#include <utility>

namespace caltest {

// This process and another one (a calendar_peer) on one calendar: the one every program
// starts on, emptied first; this process is known to the other by its process ID.
class TwoOnOneCalendar : public CalendarTest {
 protected:
  void SetUp() override {
    CalendarTest::SetUp();
    const QString folder = platform::appDataFolder() + QStringLiteral("calendar");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    ownID = std::exchange(InstanceID, Long(::getpid()));
    calendar = std::make_shared<Calendar>();
    calendar->InitCalendarObject(folder);
    peer.emplace();
  }
  void TearDown() override {
    setStepHook({});
    peer.reset();
    calendar.reset();
    InstanceID = ownID;
    CalendarTest::TearDown();
  }
  CalendarPtr calendar;
  std::optional<PeerProcess> peer;
  Long ownID = 0;
};

// This process's calendar takes the events of a bare hub client of this process (RawClient)
// for another program's.
class OthersByRawClient : public CalendarTest {
 protected:
  void SetUp() override {
    CalendarTest::SetUp();
    ownID = std::exchange(InstanceID, 0);
  }
  void TearDown() override {
    InstanceID = ownID;
    CalendarTest::TearDown();
  }
  Long ownID = 0;
};

}  // namespace caltest
