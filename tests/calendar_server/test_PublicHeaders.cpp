// The library's interface as a client sees it: this file includes nothing but the public
// headers (and the test framework), so they must stand on their own.
#include "cycalendar/cycalendar.h"

#include <gtest/gtest.h>

TEST(PublicHeaders, ClientsCanMakeAndUseTheCreatableClasses) {
  using namespace cycalendar;
  static_assert(calWeekdayInYear2 == 8 && calOnlyAtOne == 128 && calTask == 16);
  auto period = New<DateTimeNormal>();
  period->setEndDateTime(1);
  auto rule = New<DateTimeSerial>();
  rule->setRepetitionMode(calWeekly);
  auto a = New<AppointmentReal>();
  a->setDateTime(period);
  a->AddTag(QStringLiteral("n"), QStringLiteral("t"), QStringLiteral("d"));
  QStringList names, types, data;
  EXPECT_EQ(a->GetTags(names, types, data), 1);
  auto list = New<Appointments>();
  EXPECT_EQ(list->Count(), 0);
  auto reminder = New<SpecialRemindTime>();
  reminder->setAppointment(a);
  EXPECT_EQ(reminder->Appointment(), a);
  EXPECT_EQ(rule->DateTimeType(), 2);
  EXPECT_TRUE(period->OverLapsWith(DateTimeNormal(0.5, 2)));
}
