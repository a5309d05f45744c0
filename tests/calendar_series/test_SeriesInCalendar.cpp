// Series as the calendar holds them: the DateTimeSerial object and series in period
// queries.
#include "CalendarFixture.h"

using namespace calendartest;

namespace {

using SeriesInCalendar = CalendarTest;

// Times are fractions of a day added to the occurrence's day, so endHour may pass 24: with 22 and
// 26 the end is 26/24, about 1.083, which is 02:00 on the following day.
DateTimeSerialPtr dailyRule(Date seriesStart, int startHour, int endHour) {
  auto rule = std::make_shared<DateTimeSerial>();
  rule->setRepetitionMode(calDaily);
  rule->setN(1);
  rule->setSeriesStartDateTime(seriesStart);
  rule->setStartDateTime(startHour / 24.0);
  rule->setEndDateTime(endHour / 24.0);
  rule->setEternal(true);
  return rule;
}

QStringList periods(const AppointmentsPtr& found) {
  QStringList list;
  for (const AppointmentPtr& a : *found)
    list << text(a->DateTime()->StartDateTime()) + QStringLiteral(" - ") + text(a->DateTime()->EndDateTime());
  return list;
}

}  // namespace

TEST_F(SeriesInCalendar, RuleObject) {
  auto rule = std::make_shared<DateTimeSerial>();
  EXPECT_EQ(rule->DateTimeType(), 2);
  // A rule that has been given no repetition mode has no first occurrence and answers 0.0, which
  // callers can tell from a real date. It also overlaps nothing, even in a window of two
  // centuries.
  EXPECT_EQ(rule->FirstOccurency(), 0.0);
  EXPECT_EQ(rule->Series(), rule);
  EXPECT_FALSE(rule->OverLapsWith(DateTimeNormal(at(1899, 12, 1), at(2100, 1, 1))));

  // An interval below 1 counts as 1.
  for (Long n : {0, -7}) {
    rule->setN(n);
    EXPECT_EQ(rule->n(), 1);
  }

  rule->setRepetitionMode(calWeekly);
  rule->setWeekdays(calMonday | calThursday);
  rule->setN(2);
  rule->setSeriesStartDateTime(at(2024, 5, 1));
  rule->setSeriesEndDateTime(at(2024, 6, 30));
  rule->setStartDateTime(9 / 24.0);
  rule->setEndDateTime(10 / 24.0);
  // 1 May 2024 is a Wednesday, so the first Monday or Thursday from there on is Thursday 2 May.
  // FirstOccurency only reports that day; it takes AdjustStartDate to move the stored series start
  // onto it.
  EXPECT_EQ(text(rule->FirstOccurency()), QStringLiteral("02.05.2024 09:00"));
  rule->AdjustStartDate();
  EXPECT_EQ(text(rule->SeriesStartDateTime()), QStringLiteral("02.05.2024 00:00"));
  EXPECT_EQ(text(rule->GetFirstDate()), QStringLiteral("02.05.2024 09:00"));
  // The last date is the series end plus the end time, a bound rather than an occurrence: 30 June
  // 2024 is a Sunday, which this Monday and Thursday rule never meets.
  EXPECT_EQ(text(rule->GetLastDate()), QStringLiteral("30.06.2024 10:00"));

  // With the list: a new collection of new periods; without: the collection stays.
  PeriodCollection out;
  // This blank entry must be gone after the call. If the list were appended to instead of
  // replaced, a sixth day would stand in front of the five expected ones.
  out.Add(std::make_shared<DateTimeNormal>());
  ASSERT_TRUE(rule->OverLapsWith(DateTimeNormal(at(2024, 5, 1), at(2024, 6, 1)), &out, true));
  QStringList days;
  for (const DateTimeNormalPtr& p : out) days << text(p->StartDateTime());
  EXPECT_EQ(days, (QStringList{"02.05.2024 09:00", "13.05.2024 09:00", "16.05.2024 09:00", "27.05.2024 09:00",
                               "30.05.2024 09:00"}));
  PeriodCollection kept;
  kept.Add(std::make_shared<DateTimeNormal>());
  // The answer is the same as with the list wanted, but the placeholder has to survive with its
  // start of 0.0, which shows that the collection was neither cleared nor filled.
  EXPECT_TRUE(rule->OverLapsWith(DateTimeNormal(at(2024, 5, 1), at(2024, 6, 1)), &kept, false));
  EXPECT_EQ(kept.Count(), 1);
  EXPECT_EQ(kept.Item(1)->StartDateTime(), 0.0);

  auto copy = std::make_shared<DateTimeSerial>();
  copy->CopyFrom(*rule);
  // The original is changed only after the copy was taken. If CopyFrom shared any state with it,
  // the copy would now turn eternal or show Sunday.
  rule->setEternal(true);
  rule->setWeekdays(calSunday);
  EXPECT_EQ(copy->RepetitionMode(), calWeekly);
  EXPECT_EQ(copy->Weekdays(), calMonday | calThursday);
  EXPECT_EQ(copy->n(), 2);
  EXPECT_FALSE(copy->Eternal());
  EXPECT_EQ(copy->SeriesStartDateTime(), rule->SeriesStartDateTime());
  EXPECT_EQ(copy->SeriesEndDateTime(), rule->SeriesEndDateTime());
  EXPECT_EQ(copy->EndDateTime(), 10 / 24.0);
}

// A daily 08:00-09:00 series asked from 08:30 includes that morning.
TEST_F(SeriesInCalendar, QueryListsOccurrenceThatBeganBeforeThePeriod) {
  const AppointmentPtr s = series(dailyRule(at(2024, 5, 1), 8, 9), QStringLiteral("Zeitung"));
  // The window opens in the middle of the 08:00 occurrence, so comparing start times alone would
  // miss it. It closes at midnight, before the next morning's occurrence.
  const AppointmentsPtr found =
      calendar->AllAppointmentsInPeriod(DateTimeNormal(at(2024, 5, 10, 8, 30), at(2024, 5, 11)));
  ASSERT_EQ(found->Count(), 1);
  EXPECT_EQ(found->Item(1)->AppointmentType(), 3);
  // The found entry is an occurrence (type 3), not the stored appointment. Its Series leads back
  // to the appointment that holds the rule.
  EXPECT_EQ(found->Item(1)->Series()->getAppointment(), s);
  EXPECT_EQ(periods(found), QStringList{QStringLiteral("10.05.2024 08:00 - 10.05.2024 09:00")});
}

TEST_F(SeriesInCalendar, NightOccurrenceOverAMonthBoundaryIsListedOnce) {
  series(dailyRule(at(2024, 4, 1), 22, 26), QStringLiteral("Nachtschicht"));
  // The night of 30 April touches both months and must not be listed once for each. The night of
  // 29 April counts because it runs until 02:00 on the 30th, and that of 1 May because it starts
  // before the window closes.
  const AppointmentsPtr found = calendar->AllAppointmentsInPeriod(DateTimeNormal(at(2024, 4, 30), at(2024, 5, 2)));
  EXPECT_EQ(periods(found), (QStringList{QStringLiteral("29.04.2024 22:00 - 30.04.2024 02:00"),
                                         QStringLiteral("30.04.2024 22:00 - 01.05.2024 02:00"),
                                         QStringLiteral("01.05.2024 22:00 - 02.05.2024 02:00")}));
}

TEST_F(SeriesInCalendar, WeeklySeriesGivesOneEntryPerOccurrence) {
  auto rule = std::make_shared<DateTimeSerial>();
  rule->setRepetitionMode(calWeekly);
  rule->setWeekdays(calTuesday);
  rule->setN(1);
  rule->setSeriesStartDateTime(at(2024, 4, 2));
  rule->setStartDateTime(18 / 24.0);
  rule->setEndDateTime(19 / 24.0);
  rule->setEternal(true);
  const AppointmentPtr s = series(rule, QStringLiteral("Chor"));
  const DateTimeNormal threeWeeks(at(2024, 5, 6), at(2024, 5, 27));
  // The Tuesdays in the window are 7, 14 and 21 May; the window ends on Monday 27 May, before the
  // next one.
  EXPECT_EQ(calendar->AllAppointmentsInPeriod(threeWeeks)->Count(), 3);
  // With false as second argument the series is not split up: one entry stands for all three
  // Tuesdays, and it is the stored appointment itself.
  const AppointmentsPtr whole = calendar->AllAppointmentsInPeriod(threeWeeks, false);
  ASSERT_EQ(whole->Count(), 1);
  EXPECT_EQ(whole->Item(1)->getAppointment(), s);
}

// Reading a yearly rule without a month completes it to 1 March but marks nothing.
TEST_F(SeriesInCalendar, QueryOfYearlyRuleWithoutMonthMarksNothing) {
  auto rule = std::make_shared<DateTimeSerial>();
  rule->setRepetitionMode(calYearly);
  rule->setM(3);
  rule->setN(1);
  rule->setSeriesStartDateTime(at(2020, 1, 1));
  rule->setStartDateTime(10 / 24.0);
  rule->setEndDateTime(11 / 24.0);
  rule->setEternal(true);
  const AppointmentPtr s = series(rule, QStringLiteral("Frühling"));
  calendar->Save();
  // Saving first gives a clean starting point. Without it the flags checked below could still be
  // set from creating the series.
  ASSERT_FALSE(s->Changed());

  const AppointmentsPtr found = calendar->AllAppointmentsInPeriod(DateTimeNormal(at(2024, 1, 1), at(2025, 1, 1)));
  EXPECT_EQ(periods(found), QStringList{QStringLiteral("01.03.2024 10:00 - 01.03.2024 11:00")});
  // The query has completed the rule object in place: month 0 became 3, and the day 3 set above
  // was replaced by 1. Since this happens while reading, neither the appointment nor file 0 may
  // count as changed, or a mere query would lead to a write.
  EXPECT_EQ(rule->InMonth(), 3);
  EXPECT_EQ(rule->m(), 1);
  EXPECT_FALSE(s->Changed());
  EXPECT_FALSE(calendar->GetFileByNumber(0, false, true)->Changed());
}

// A series with an interval of 0 in its month file is read as every period.
TEST_F(SeriesInCalendar, StoredIntervalZeroIsReadAsOne) {
  auto rule = dailyRule(at(2024, 5, 1), 7, 8);
  const AppointmentPtr s = series(rule, QStringLiteral("Lauf"));
  // The zero has to be put into the file by hand, because a rule object already reports an
  // interval of 0 as 1 and so could not produce such a file.
  calendar->Save();
  // Patch the stored n (the Long after RepetitionMode) to 0.
  const QString path = folder + QStringLiteral("/0.kmf");
  QByteArray bytes = readAll(path);
  const QByteArray pattern = QByteArray::fromHex("0100000001000000");  // mode 1, n 1
  const qsizetype at1 = bytes.indexOf(pattern);
  ASSERT_GE(at1, 0);
  // The mode takes four bytes with the low byte first, so offset 4 is the low byte of n. Its other
  // three bytes are zero already, and clearing this one makes the whole number 0.
  bytes[at1 + 4] = 0;
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();

  const CalendarPtr again = open();
  const AppointmentsPtr found = again->AllAppointmentsInPeriod(DateTimeNormal(at(2024, 5, 10), at(2024, 5, 13)));
  // The window ends at midnight on 13 May, so the mornings of 10, 11 and 12 May remain.
  EXPECT_EQ(found->Count(), 3);
}
