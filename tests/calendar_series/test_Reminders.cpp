// Reminders: due exactly once, through changes, for series occurrences, and postponed
// reminders kept in "SpRmdTim.ini".
#include "CalendarFixture.h"

#include "calendar_server/RemindTimeFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

using namespace calendartest;

namespace {

class Reminders : public CalendarTest {
 protected:
  AppointmentPtr withReminder(Date start, Long offset, const QString& title) {
    AppointmentPtr a = calendar->Appointment(start, start + 1 / 24.0, false, false);
    a->setTitle(title);
    a->setRemind(true);
    a->setRemindAt(offset);
    a->AfterDateTimeChange();
    return a;
  }
  // Titles returned by one check at the given time (empty: nothing due).
  QStringList check(const QDateTime& now) {
    platform::Clock::setNow(now);
    AppointmentCollection due;
    const bool any = calendar->GetRemindAppointments(due);
    QStringList titles;
    for (const AppointmentPtr& a : due) titles << a->Title();
    EXPECT_EQ(any, !titles.isEmpty());
    return titles;
  }
  // A daily "Stand-up" at 10:00 since 1.5.2024 (kept in standUp), reminding 15 minutes
  // before; Due gets what is due at 9:45 on 3.5.2024.
  AppointmentPtr standUp;
  bool dueStandUp(AppointmentCollection& Due) {
    auto rule = std::make_shared<DateTimeSerial>();
    rule->setRepetitionMode(calDaily);
    rule->setN(1);
    rule->setSeriesStartDateTime(at(2024, 5, 1));
    rule->setStartDateTime(platform::TimeSerial(10, 0, 0));
    rule->setEndDateTime(platform::TimeSerial(11, 0, 0));
    rule->setEternal(true);
    standUp = series(rule, QStringLiteral("Stand-up"));
    standUp->setRemind(true);
    standUp->setRemindAt(-900);
    standUp->NotifyChange();
    check(when(2024, 5, 3, 9, 40));
    platform::Clock::setNow(when(2024, 5, 3, 9, 45, 5));
    return calendar->GetRemindAppointments(Due);
  }
};

}  // namespace

TEST_F(Reminders, DueReminderIsDeliveredExactlyOnce) {
  withReminder(at(2024, 5, 3, 10, 0), -900, QStringLiteral("Zahnarzt"));
  EXPECT_TRUE(check(when(2024, 5, 3, 9, 44, 55)).isEmpty());
  EXPECT_EQ(check(when(2024, 5, 3, 9, 45, 5)), QStringList{QStringLiteral("Zahnarzt")});
  EXPECT_TRUE(check(when(2024, 5, 3, 9, 45, 15)).isEmpty());
  EXPECT_TRUE(check(when(2024, 5, 3, 10, 5, 0)).isEmpty());
}

TEST_F(Reminders, NothingDueLeavesTheCollectionAsItWas) {
  platform::Clock::setNow(when(2024, 5, 3, 9, 0));
  AppointmentCollection due;
  due.Add(calendar->Appointment(0, 0, false, false));
  EXPECT_FALSE(calendar->GetRemindAppointments(due));
  EXPECT_EQ(due.Count(), 1);
}

TEST_F(Reminders, ReminderAtTheLastCheckIsDueAndAtTheCheckItselfNext) {
  check(when(2024, 5, 3, 9, 0, 0));                             // last check 09:00:00
  withReminder(at(2024, 5, 3, 9, 0, 0), 0, QStringLiteral("A"));  // due exactly at the last check
  withReminder(at(2024, 5, 3, 9, 0, 10), 0, QStringLiteral("B"));
  EXPECT_EQ(check(when(2024, 5, 3, 9, 0, 10)), QStringList{QStringLiteral("A")});
  EXPECT_EQ(check(when(2024, 5, 3, 9, 0, 20)), QStringList{QStringLiteral("B")});
}

// A change between two checks must not swallow a reminder that fell due in between.
TEST_F(Reminders, ChangeDoesNotSkipReminderThatFellDue) {
  withReminder(at(2024, 5, 3, 10, 0), -900, QStringLiteral("Zahnarzt"));
  EXPECT_TRUE(check(when(2024, 5, 3, 9, 44, 55)).isEmpty());
  platform::Clock::setNow(when(2024, 5, 3, 9, 45, 2));
  appointment(at(2024, 5, 4, 12, 0), at(2024, 5, 4, 13, 0), QStringLiteral("Mittagessen"));  // raises Change
  EXPECT_EQ(check(when(2024, 5, 3, 9, 45, 5)), QStringList{QStringLiteral("Zahnarzt")});
  EXPECT_TRUE(check(when(2024, 5, 3, 9, 45, 15)).isEmpty());
}

TEST_F(Reminders, SeriesReminderIsTheOccurrenceOfTheDay) {
  AppointmentCollection due;
  ASSERT_TRUE(dueStandUp(due));
  ASSERT_EQ(due.Count(), 1);
  EXPECT_EQ(due.Item(1)->AppointmentType(), 3);
  EXPECT_EQ(text(due.Item(1)->DateTime()->StartDateTime()), QStringLiteral("03.05.2024 10:00"));
}

TEST_F(Reminders, PostponedReminderIsSavedAndReadBack) {
  AppointmentPtr a = appointment(at(2024, 5, 3, 10, 0), at(2024, 5, 3, 11, 0), QStringLiteral("Zahnarzt"));
  platform::Clock::setNow(when(2024, 5, 3, 10, 0));
  check(when(2024, 5, 3, 10, 0));
  auto later = std::make_shared<SpecialRemindTime>();
  later->setRemindAt(at(2024, 5, 3, 10, 30));
  later->setAppointment(a);
  auto past = std::make_shared<SpecialRemindTime>();  // already over: not written
  past->setRemindAt(at(2024, 5, 3, 9, 0));
  past->setAppointment(a);
  calendar->SpecialRemindTimes().Add(later);
  calendar->SpecialRemindTimes().Add(past);
  calendar->Save();
  calendar->SaveSpecialRemindTimes();

  // Line 1: the last check (3 May 2024 10:00) with a blank on each side; then the
  // reminder at 10:30 (day 45415 and 0.4375) for the appointment's month file and ID.
  const QStringList lines = QString::fromUtf8(readAll(folder + QStringLiteral("/SpRmdTim.ini"))).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral(" 45415.41666"))) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].endsWith(QLatin1Char(' ')));
  EXPECT_EQ(lines[1], QStringLiteral("45415.4375=%1/%2").arg(a->File()).arg(a->ID()));
  EXPECT_EQ(lines[2], QString());

  const CalendarPtr again = open();
  ASSERT_EQ(again->SpecialRemindTimes().Count(), 1);
  const SpecialRemindTimePtr read = again->SpecialRemindTimes().Item(1);
  EXPECT_EQ(text(read->RemindAt()), QStringLiteral("03.05.2024 10:30"));
  EXPECT_EQ(read->Appointment()->Title(), QStringLiteral("Zahnarzt"));

  // Delivered by the first check after 10:30, then gone from the list.
  platform::Clock::setNow(when(2024, 5, 3, 10, 30, 5));
  AppointmentCollection due;
  ASSERT_TRUE(again->GetRemindAppointments(due));
  EXPECT_EQ(due.Item(1)->Title(), QStringLiteral("Zahnarzt"));
  EXPECT_EQ(again->SpecialRemindTimes().Count(), 0);
}

// A postponed reminder whose file cannot be written says so and stays in memory; the next
// write that succeeds stores it.
TEST_F(Reminders, APostponedReminderThatCannotBeWrittenIsKeptForTheNextWrite) {
  AppointmentPtr a = appointment(at(2024, 5, 3, 10, 0), at(2024, 5, 3, 11, 0), QStringLiteral("Zahnarzt"));
  platform::Clock::setNow(when(2024, 5, 3, 10, 0));
  check(when(2024, 5, 3, 10, 0));
  calendar->Save();
  const QString file = folder + QStringLiteral("/SpRmdTim.ini");
  QFile::remove(file);
  ASSERT_TRUE(QDir().mkpath(file));  // a folder in the file's place: nothing can be written there
  auto later = std::make_shared<SpecialRemindTime>();
  later->setRemindAt(at(2024, 5, 3, 10, 30));
  later->setAppointment(a);
  calendar->SpecialRemindTimes().Add(later);
  EXPECT_FALSE(calendar->SaveSpecialRemindTimes());
  EXPECT_EQ(calendar->SpecialRemindTimes().Count(), 1);

  ASSERT_TRUE(QDir(file).removeRecursively());
  EXPECT_TRUE(calendar->SaveSpecialRemindTimes());
  EXPECT_EQ(open()->SpecialRemindTimes().Count(), 1);
}

TEST_F(Reminders, FileLinesAreReadInTheUsersNumberFormat) {
  AppointmentPtr a = appointment(at(2024, 5, 7, 10, 0), at(2024, 5, 7, 11, 0), QStringLiteral("Termin"));
  calendar->Save();
  QFile f(folder + QStringLiteral("/SpRmdTim.ini"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QStringLiteral(" 45415,25 \r\n45420,5=%1/%2\r\n\r\n45421,5=%1/999\r\n").arg(a->File()).arg(a->ID()).toUtf8());
  f.close();
  const CalendarPtr again = open();
  ASSERT_EQ(again->SpecialRemindTimes().Count(), 1);  // the line of a missing appointment is dropped
  EXPECT_EQ(again->SpecialRemindTimes().Item(1)->RemindAt(), 45420.5);
  EXPECT_EQ(again->SpecialRemindTimes().Item(1)->Appointment()->ID(), a->ID());
}

TEST_F(Reminders, NumbersAreWrittenInOneFormAndReadInEither) {
  // Written by a user with a decimal comma, read after the format changed to a point,
  // and the other way round; what is written is the same for both.
  AppointmentPtr a = appointment(at(2024, 5, 7, 10, 0), at(2024, 5, 7, 11, 0), QStringLiteral("Termin"));
  calendar->Save();
  const QLocale before;
  for (const char* locale : {"en_US", "de_DE"}) {
    SCOPED_TRACE(locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    for (const char* written : {"45420,5", "45420.5"}) {
      QFile f(folder + QStringLiteral("/SpRmdTim.ini"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(QStringLiteral(" 45415,25 \r\n%1=%2/%3\r\n").arg(QLatin1String(written)).arg(a->File()).arg(a->ID()).toUtf8());
      f.close();
      const CalendarPtr again = open();
      ASSERT_EQ(again->SpecialRemindTimes().Count(), 1) << written;
      EXPECT_EQ(again->SpecialRemindTimes().Item(1)->RemindAt(), 45420.5);
      again->SaveSpecialRemindTimes();
      EXPECT_TRUE(readAll(folder + QStringLiteral("/SpRmdTim.ini")).contains("\r\n45420.5="));
    }
    for (const char* text : {"45420,75", "45420.75", " 45420.75 "}) {
      double value = 0;
      EXPECT_TRUE(remindtimefile::parseNumber(QString::fromLatin1(text), value)) << text;
      EXPECT_EQ(value, 45420.75);
    }
    EXPECT_EQ(remindtimefile::formatNumber(45420.75), QStringLiteral("45420.75"));
    double value = 0;
    EXPECT_FALSE(remindtimefile::parseNumber(QStringLiteral("1.234,5"), value));
  }
  QLocale::setDefault(before);
}

TEST_F(Reminders, RemovedAppointmentTakesItsPostponedRemindersAlong) {
  AppointmentPtr a = appointment(at(2024, 5, 3, 10, 0), at(2024, 5, 3, 11, 0), QStringLiteral("Weg"));
  AppointmentPtr b = appointment(at(2024, 5, 3, 12, 0), at(2024, 5, 3, 13, 0), QStringLiteral("Bleibt"));
  for (const AppointmentPtr& apm : {a, b, a}) {
    auto s = std::make_shared<SpecialRemindTime>();
    s->setRemindAt(at(2024, 5, 3, 11, 0));
    s->setAppointment(apm);
    calendar->SpecialRemindTimes().Add(s);
  }
  a->Remove();
  ASSERT_EQ(calendar->SpecialRemindTimes().Count(), 1);
  EXPECT_EQ(calendar->SpecialRemindTimes().Item(1)->Appointment(), b);
}

TEST_F(Reminders, PostponedOccurrenceKeepsItsDayWhenReadAgain) {
  AppointmentCollection due;
  ASSERT_TRUE(dueStandUp(due));
  auto later = std::make_shared<SpecialRemindTime>();
  later->setRemindAt(at(2024, 5, 3, 10, 30));
  later->setAppointment(due.Item(1));
  calendar->SpecialRemindTimes().Add(later);
  calendar->Save();
  calendar->SaveSpecialRemindTimes();
  const QStringList lines =
      QString::fromUtf8(readAll(folder + QStringLiteral("/SpRmdTim.ini"))).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[1], QStringLiteral("45415.4375=%1/%2/45415.416666666664").arg(standUp->File()).arg(standUp->ID()));

  // Read again (another start): the reminder is of the 3 May occurrence, not of the series.
  const CalendarPtr again = open();
  ASSERT_EQ(again->SpecialRemindTimes().Count(), 1);
  const AppointmentPtr read = again->SpecialRemindTimes().Item(1)->Appointment();
  EXPECT_EQ(read->AppointmentType(), 3);
  EXPECT_EQ(text(read->DateTime()->StartDateTime()), QStringLiteral("03.05.2024 10:00"));
  EXPECT_EQ(text(read->DateTime()->EndDateTime()), QStringLiteral("03.05.2024 11:00"));
  EXPECT_EQ(read->Title(), QStringLiteral("Stand-up"));
}

// A last check in the year 101 (a damaged or hand-edited "SpRmdTim.ini") counts from the
// oldest month file: the first check answers at once with what fell due from there on.
TEST_F(Reminders, AnAncientLastCheckCountsFromTheOldestMonthFile) {
  auto rule = std::make_shared<DateTimeSerial>();
  rule->setRepetitionMode(calDaily);
  rule->setN(1);
  rule->setSeriesStartDateTime(at(2020, 1, 1));
  rule->setStartDateTime(platform::TimeSerial(10, 0, 0));
  rule->setEndDateTime(platform::TimeSerial(11, 0, 0));
  rule->setEternal(true);
  AppointmentPtr standUp = series(rule, QStringLiteral("Stand-up"));
  standUp->setRemind(true);
  standUp->setRemindAt(-900);
  standUp->NotifyChange();
  withReminder(at(2024, 4, 2, 9, 0), 0, QStringLiteral("Zahnarzt"));
  calendar->Save();
  QFile f(folder + QStringLiteral("/SpRmdTim.ini"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("-657000.5 \r\n");
  f.close();

  platform::Clock::setNow(when(2024, 5, 3, 9, 50));
  const CalendarPtr again = open();
  QElapsedTimer clock;
  clock.start();
  AppointmentCollection due;
  ASSERT_TRUE(again->GetRemindAppointments(due));
  EXPECT_LT(clock.elapsed(), 1000);
  QStringList titles;
  for (const AppointmentPtr& a : due) titles << a->Title();
  // The stand-up's reminders at 9:45 from 1 April (the oldest month file) to 3 May.
  EXPECT_EQ(titles.count(QStringLiteral("Stand-up")), 30 + 3);
  EXPECT_EQ(titles.count(QStringLiteral("Zahnarzt")), 1);
  EXPECT_LE(again->LoadedFiles().Count(), 4);  // 0, March (the day before the check) to May
}
