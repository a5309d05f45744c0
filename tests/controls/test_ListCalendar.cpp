// Filling the list straight from the calendar library's own objects.
#include <gtest/gtest.h>

#include "ListFakes.h"
#include "controls/ctlOBList.h"
#include "cycalendar/AppointmentReal.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/Factory.h"
#include "cycalendar/Task.h"
#include "platform/Clock.h"

namespace {

// Times are day numbers with the time of day as the fraction, so day + 1 is the following
// midnight. An all-day appointment ends there, as "Messe" does below.
cycalendar::AppointmentPtr calendarAppointment(const QString& title, double start, double end, bool allDay = false) {
  auto a = cycalendar::New<cycalendar::AppointmentReal>();
  a->setTitle(title);
  a->setAllDay(allDay);
  a->setDateTime(std::make_shared<cycalendar::DateTimeNormal>(start, end));
  return a;
}

}  // namespace

TEST(ListCalendar, AppointmentsAndTasksOfTheCalendarLibrary) {
  const double day = at(2026, 3, 2);
  cycalendar::Appointments apps;
  const auto lunch = calendarAppointment("Mittagessen", at(2026, 3, 2, 12), at(2026, 3, 2, 13));
  lunch->setRemind(true);
  apps.Add(lunch);
  // Added second but expected as item 1, because all-day appointments go ahead of timed ones.
  apps.Add(calendarAppointment("Messe", day, day + 1, true));
  ctlOBList l;
  l.resize(300, 200);
  // Style 1 is the day schedule, which gives the items the hour positions checked below.
  l.setListStyle(1);
  l.SetAppointments(apps, day);
  ASSERT_EQ(l.ListCount(), 2);
  EXPECT_EQ(l.ItemText(1), "Messe");
  EXPECT_TRUE(l.ItemBold(1));
  EXPECT_EQ(l.ItemText(2), "12:00 Mittagessen");
  // An hour is 24 pixels below a margin of 3, so 12:00 wants 12 * 24 + 3 = 291 and one hour is 24
  // high.
  EXPECT_EQ(l.Item(2).WantedTop, 12 * 24 + 3);
  EXPECT_EQ(l.Item(2).WantedHeight, 24);
  EXPECT_EQ(l.ItemLongTag(2), 8);
  EXPECT_EQ(l.ItemIcon(2), 0xAF0000);
  EXPECT_EQ(l.ItemObjectTag(2), ListObject(lunch)) << "the item holds the very appointment";
  l.setListPos(0);
  l.EnsureAppointmentVisible(lunch);
  // The view is 200 high. The item's bottom edge goes to its middle, 100, and the result is held
  // between 0 and the last scroll position.
  EXPECT_EQ(l.ListPos(), qBound(0, l.Item(2).Top - 100 + l.Item(2).Height, l.ListHeight() - 200));

  // Whether a task is overdue depends on the current time, so the clock is fixed. The task ended
  // on 27 February and is late on 2 March.
  platform::Clock::setNow(QDateTime(QDate(2026, 3, 2), QTime(15, 0)));
  cycalendar::TaskCollection open;
  auto t = cycalendar::New<cycalendar::Task>();
  t->setTitle("Angebot schreiben");
  t->setDateTime(std::make_shared<cycalendar::DateTimeNormal>(at(2026, 2, 27, 9), at(2026, 2, 27, 10)));
  open.Add(t);
  l.setListStyle(4);
  // The null second list adds nothing, so the open task is the only item.
  l.SetTasks(&open, static_cast<const cycalendar::TaskCollection*>(nullptr));
  ASSERT_EQ(l.ListCount(), 1);
  EXPECT_EQ(l.ItemText(1), "Überfällig: Angebot schreiben");
  EXPECT_EQ(l.ItemType(1), ListItemType::CheckUnchecked);
  platform::Clock::reset();
}
