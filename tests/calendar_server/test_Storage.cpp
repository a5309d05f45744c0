// Where appointments are stored: home month, links in the other months, IDs, creating
// months, what Save writes, and the appointment factory.
#include "CalendarFixture.h"

#include <QFileInfo>

using namespace caltest;

class StorageTest : public CalendarTest {};

TEST_F(StorageTest, AnAppointmentLivesInTheMonthOfItsLastDayWithLinksInTheOthers) {
  const CalendarPtr c = open();
  c->GetFileByNumber(202604, false);  // April exists, June does not
  const AppointmentPtr a = make(c, QStringLiteral("Messe"), at(2026, 4, 30, 22), at(2026, 5, 2, 8));
  EXPECT_EQ(a->File(), 202605);
  EXPECT_EQ(a->ID(), 1);
  const FilePtr april = c->GetFileByNumber(202604, false);
  ASSERT_EQ(april->Appointments()->Count(), 1);
  const AppointmentPtr link = april->Appointments()->Item(1);
  EXPECT_EQ(link->AppointmentType(), 2);
  EXPECT_EQ(link->OutsideFile(), 202604);
  EXPECT_EQ(link->ID(), 1);
  EXPECT_EQ(link->File(), 202605);

  // Ending exactly at midnight: the month of the last day, not the next one.
  const AppointmentPtr b = make(c, QStringLiteral("Abend"), at(2026, 5, 31, 10), at(2026, 6, 1));
  EXPECT_EQ(b->File(), 202605);
  EXPECT_FALSE(c->LoadedFiles().Exists(QStringLiteral("202606")));

  // After a save and a fresh start the link leads to the record again.
  c->Save();
  const CalendarPtr again = open();
  const AppointmentsPtr found = again->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 4, 30), at(2026, 5, 1)));
  ASSERT_EQ(found->Count(), 1);
  EXPECT_EQ(found->Item(1)->AppointmentType(), 1) << "a link is replaced by its appointment";
  EXPECT_EQ(found->Item(1)->Title(), QStringLiteral("Messe"));
}

TEST_F(StorageTest, AMonthCreatedLaterGetsLinksFromLaterMonths) {
  const CalendarPtr c = open();
  make(c, QStringLiteral("Lang"), at(2026, 3, 20), at(2026, 5, 2));  // home May; March, April unknown yet
  make(c, QStringLiteral("Mai"), at(2026, 5, 5, 9), at(2026, 5, 5, 10));
  const FilePtr march = c->GetFileByNumber(202603, true);
  ASSERT_EQ(march->Appointments()->Count(), 1);
  const AppointmentPtr link = march->Appointments()->Item(1);
  EXPECT_EQ(link->OutsideID(), 1);
  EXPECT_EQ(link->Title(), QStringLiteral("Lang")) << "links of a month made with resolving point at the record";
  EXPECT_TRUE(c->AllFiles().Exists(QStringLiteral("202603")));
  // A month after every known one gets no links.
  EXPECT_EQ(c->GetFileByNumber(202701, false)->Appointments()->Count(), 0);
}

TEST_F(StorageTest, EmptyNewMonthsAreNotWrittenExceptTheCurrentOne) {
  const CalendarPtr c = open();
  c->GetFileByNumber(202603, false);
  c->GetFileByNumber(202605, false);  // the clock says 15 May 2026
  c->Save();
  EXPECT_FALSE(QFileInfo::exists(monthPath(202603)));
  EXPECT_TRUE(QFileInfo::exists(monthPath(202605)));
}

TEST_F(StorageTest, GetEmptyIdFillsGapsAndHandsOutAReservedIdOnce) {
  const CalendarPtr c = open();
  const AppointmentPtr a1 = make(c, QStringLiteral("1"), at(2026, 5, 1, 9), at(2026, 5, 1, 10));
  const AppointmentPtr a2 = make(c, QStringLiteral("2"), at(2026, 5, 2, 9), at(2026, 5, 2, 10));
  const AppointmentPtr a3 = make(c, QStringLiteral("3"), at(2026, 5, 3, 9), at(2026, 5, 3, 10));
  const AppointmentPtr a4 = make(c, QStringLiteral("4"), at(2026, 5, 4, 9), at(2026, 5, 4, 10));
  a3->Remove();
  const FilePtr may = c->GetFileByNumber(202605, false);
  may->setReservedID(0);
  // Until the month is written its file still holds "3" under 3: no new entry takes it.
  EXPECT_EQ(may->GetEmptyID(), 5);
  c->Save();
  EXPECT_EQ(may->GetEmptyID(), 3);  // IDs 1, 2 and 4 in use

  a2->Remove();
  EXPECT_EQ(may->GetEmptyID(), 2);  // reserved by the removal (for its own writing again)
  EXPECT_EQ(may->GetEmptyID(), 3);  // then the smallest free one no unsaved removal freed
  make(c, QStringLiteral("neu"), at(2026, 5, 9, 9), at(2026, 5, 9, 10));
  EXPECT_EQ(may->GetEmptyID(), 5);
}

TEST_F(StorageTest, MovingAnAppointmentKeepsItsIdInItsMonthAndTakesTheFirstFreeOneElsewhere) {
  const CalendarPtr c = open();
  make(c, QStringLiteral("Juni"), at(2026, 6, 1, 9), at(2026, 6, 1, 10));
  make(c, QStringLiteral("Juni 2"), at(2026, 6, 2, 9), at(2026, 6, 2, 10));
  make(c, QStringLiteral("eins"), at(2026, 5, 1, 9), at(2026, 5, 1, 10));
  const AppointmentPtr a = make(c, QStringLiteral("zwei"), at(2026, 5, 2, 9), at(2026, 5, 2, 10));
  make(c, QStringLiteral("drei"), at(2026, 5, 3, 9), at(2026, 5, 3, 10));
  ASSERT_EQ(a->ID(), 2);

  a->BeforeDateTimeChange();
  a->DateTime()->setStartDateTime(at(2026, 5, 20, 9));
  a->DateTime()->setEndDateTime(at(2026, 5, 20, 10));
  a->AfterDateTimeChange();
  EXPECT_EQ(a->ID(), 2);
  EXPECT_EQ(a->File(), 202605);

  a->BeforeDateTimeChange();
  a->DateTime()->setStartDateTime(at(2026, 6, 20, 9));
  a->DateTime()->setEndDateTime(at(2026, 6, 20, 10));
  a->AfterDateTimeChange();
  EXPECT_EQ(a->File(), 202606);
  EXPECT_EQ(a->ID(), 3);
  EXPECT_FALSE(c->GetFileByNumber(202605, false)->ItemExists(2));
  EXPECT_TRUE(a->Exists());
}

TEST_F(StorageTest, TheAppointmentFactoryFillsThePeriodAndStoresOnlyWhenAsked) {
  const CalendarPtr c = open();
  struct Case {
    Date start, end;
    bool allDay, saveNow;
    Date wantStart, wantEnd;
    bool stored;
  } cases[] = {
      {at(2026, 5, 3, 10), 0, false, true, at(2026, 5, 3, 10), at(2026, 5, 3, 10), true},  // a moment
      {at(2026, 3, 1), at(2026, 3, 3), true, true, at(2026, 3, 1), at(2026, 3, 4), true},   // all day: end + 1
      {at(2026, 3, 1), 0, true, true, at(2026, 3, 1), at(2026, 3, 1), true},                // no day added
      {at(2026, 5, 3, 10), at(2026, 5, 3, 11), false, false, at(2026, 5, 3, 10), at(2026, 5, 3, 11), false},
      {0, 0, false, true, 0, 0, false},  // nothing given: not stored
  };
  for (const Case& k : cases) {
    const AppointmentPtr a = c->Appointment(k.start, k.end, k.allDay, k.saveNow);
    EXPECT_EQ(a->DateTime()->StartDateTime(), k.wantStart);
    EXPECT_EQ(a->DateTime()->EndDateTime(), k.wantEnd);
    EXPECT_EQ(a->AllDay(), k.allDay);
    EXPECT_EQ(a->ID() != 0, k.stored);
    EXPECT_EQ(a->Exists(), k.stored);
  }
}

TEST_F(StorageTest, LookupsOfMissingEntriesAnswerNothing) {
  writeAll(dataPath + QStringLiteral("/notes.kmf"), "x");
  writeAll(dataPath + QStringLiteral("/.202601.kmf"), "x");
  writeAll(dataPath + QStringLiteral("/202601.kmf.1"), "x");
  writeAll(monthPath(202602), Bytes().l(10003).by(0).b);
  const CalendarPtr c = open();
  EXPECT_EQ(c->AllFiles().Count(), 1);
  EXPECT_TRUE(c->AllFiles().Exists(QStringLiteral("202602")));
  EXPECT_EQ(c->GetAppointment(202602, 7), nullptr);
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(StorageTest, ASeriesWithoutEndLivesInFileZeroWithLinksInTheMonthsItTouches) {
  const CalendarPtr c = open();
  c->GetFileByNumber(202605, false);
  c->GetFileByNumber(202604, false);
  auto rule = New<DateTimeSerial>();
  rule->setStartDateTime(9.0 / 24);
  rule->setEndDateTime(10.0 / 24);
  rule->setSeriesStartDateTime(at(2026, 5, 1));
  rule->setRepetitionMode(calDaily);
  rule->setN(1);
  rule->setEternal(true);
  rule->AdjustStartDate();
  auto series = c->Appointment(0, 0, false, false);
  series->setTitle(QStringLiteral("Täglich"));
  series->setDateTime(rule);
  series->AfterDateTimeChange();
  EXPECT_EQ(series->File(), 0);
  EXPECT_EQ(c->GetFileByNumber(202605, false)->Appointments()->Count(), 1);
  EXPECT_EQ(c->GetFileByNumber(202604, false)->Appointments()->Count(), 0) << "April lies before the series";
  // A month made later gets its link when it is made.
  EXPECT_EQ(c->GetFileByNumber(202608, true)->Appointments()->Item(1)->Title(), QStringLiteral("Täglich"));

  series->Remove();
  for (const Long k : {0, 202605, 202608})
    EXPECT_EQ(c->GetFileByNumber(k, false)->Appointments()->Count(), 0) << k;
}

TEST_F(StorageTest, RemovingThroughTheMonthsOwnListKeepsTheAppointmentAliveUntilDone) {
  const CalendarPtr c = open();
  {
    make(c, QStringLiteral("Einzig"), at(2026, 5, 7, 9), at(2026, 5, 7, 10));  // only the month holds it
  }
  const FilePtr may = c->GetFileByNumber(202605, false);
  ASSERT_EQ(may->Appointments()->Count(), 1);
  may->Appointments()->ConvertToCollection().Item(1)->Remove();  // a reference into the live list
  EXPECT_EQ(may->Appointments()->Count(), 0);
}
