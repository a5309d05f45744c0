// Period queries with their filters, and the search for the nearest appointment of a title.
#include "CalendarFixture.h"

#include <QElapsedTimer>
#include <QFileInfo>

using namespace caltest;

// Each test fills a calendar, partly through make and partly by setting an appointment's fields
// and then calling AfterDateTimeChange, and compares what AllAppointmentsInPeriod and
// FindAppointment return with titles, starts or counts worked out by hand. The two tests of old or
// missing months save first and ask a newly opened calendar, so their answers come from the month
// files. Title lists are compared in order, so a change in the order of results fails as well. The
// time limits guard against walking through every month of a long span.
class QueryTest : public CalendarTest {};

// All six entries lie on the same day and the period covers that whole day, so only the filter
// arguments can decide which of them are listed.
TEST_F(QueryTest, EachFilterKeepsExactlyTheEntriesItShould) {
  const CalendarPtr c = open();
  make(c, QStringLiteral("plain"), at(2026, 5, 3, 9), at(2026, 5, 3, 10));
  make(c, QStringLiteral("invisible"), at(2026, 5, 3, 9), at(2026, 5, 3, 10), false, calInvisible);
  make(c, QStringLiteral("task"), at(2026, 5, 3, 9), at(2026, 5, 3, 10), false, calTask);
  make(c, QStringLiteral("noedit"), at(2026, 5, 3, 9), at(2026, 5, 3, 10), false, calNoEdit);
  // This entry carries both bits of the mask 6 and "noedit" only one of them. The pair tells
  // OrFlags, which one bit satisfies, from NotAndFlags, which drops an entry only when both bits
  // are set.
  make(c, QStringLiteral("both"), at(2026, 5, 3, 9), at(2026, 5, 3, 10), false, calNoEdit | calNoDTChange);
  // An all-day entry for one day starts and ends on the same date value. It has no length as a
  // plain span, yet it must be listed for its day.
  make(c, QStringLiteral("allday"), at(2026, 5, 3), at(2026, 5, 3), true);
  const DateTimeNormal day(at(2026, 5, 3), at(2026, 5, 4));

  struct Case {
    const char* what;
    bool alsoAllDay, onlyAllDay;
    // flags must be set in an entry and notFlags must not be; a 0 switches the filter off. The
    // usual notFlags of 1 is what hides calInvisible entries.
    Long flags, notFlags, orFlags, notAndFlags;
    QStringList want;
  } cases[] = {
      {"defaults leave out invisible", true, false, 0, 1, 0, 0, {"plain", "task", "noedit", "both", "allday"}},
      {"NotFlags 0 includes invisible", true, false, 0, 0, 0, 0,
       {"plain", "invisible", "task", "noedit", "both", "allday"}},
      {"Flags 16 needs calTask", true, false, calTask, 1, 0, 0, {"task"}},
      {"OrFlags 6 needs one of them", true, false, 0, 1, 6, 0, {"noedit", "both"}},
      {"NotAndFlags 6 drops only both", true, false, 0, 1, 0, 6, {"plain", "task", "noedit", "allday"}},
      {"without all-day", false, false, 0, 1, 0, 0, {"plain", "task", "noedit", "both"}},
      {"only all-day", true, true, 0, 1, 0, 0, {"allday"}},
      {"only all-day but not all-day", false, true, 0, 1, 0, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const auto found = c->AllAppointmentsInPeriod(day, true, k.alsoAllDay, k.onlyAllDay, false, k.flags, k.notFlags,
                                                  k.orFlags, k.notAndFlags);
    EXPECT_EQ(titles(found), k.want);
  }
}

// The end of a period does not belong to it: 1 June 00:00 must not count as a touch of June.
TEST_F(QueryTest, APeriodEndingAtMidnightOfTheFirstTouchesOnlyTheMonthBefore) {
  const CalendarPtr c = open();
  make(c, QStringLiteral("Mai"), at(2026, 5, 10, 9), at(2026, 5, 10, 10));
  const auto found = c->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 5, 1), at(2026, 6, 1)));
  EXPECT_EQ(titles(found), QStringList{QStringLiteral("Mai")});
  // The right title alone would not prove this, as June has no entries. Only the absence of its
  // file from the loaded ones shows that the query left June alone.
  EXPECT_FALSE(c->LoadedFiles().Exists(QStringLiteral("202606")));
}

TEST_F(QueryTest, ReminderTimesAreMatchedAgainstThePeriod) {
  const CalendarPtr c = open();
  struct Row {
    const char* title;
    int day;
    bool remind;
  } rows[] = {{"am 3.", 3, true}, {"am 4.", 4, true}, {"ohne", 3, false}};
  // Only one row may match: "am 4." has its reminder a day later, and "ohne" has the same reminder
  // time as "am 3." but its reminder is switched off.
  for (const Row& r : rows) {
    const AppointmentPtr a = c->Appointment(at(2026, 5, r.day, 10, 30), at(2026, 5, r.day, 11), false, false);
    a->setTitle(QString::fromUtf8(r.title));
    a->setRemind(r.remind);
    // The reminder is an offset in seconds from the start: 10:30 less 1800 seconds is 10:00.
    a->setRemindAt(-1800);
    a->AfterDateTimeChange();
  }
  // The fifth argument, true, matches reminder times instead of the appointments' own times. The
  // period runs from 10:00 to 10:05, so the appointment at 10:30 lies outside it and only its
  // reminder at 10:00, exactly on the period's start, can bring it in.
  const auto found =
      c->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 5, 3, 10), at(2026, 5, 3, 10, 5)), true, true, false, true, 0, 0);
  EXPECT_EQ(titles(found), QStringList{QStringLiteral("am 3.")});
}

TEST_F(QueryTest, AnAppointmentOverTwoMonthsIsListedPerMonthUnlessDoublesAreRemoved) {
  const CalendarPtr c = open();
  c->GetFileByNumber(202604, false);
  // From 30 April to 2 May the appointment touches both months of the query below, which is why it
  // is listed twice.
  const AppointmentPtr a = make(c, QStringLiteral("Messe"), at(2026, 4, 30), at(2026, 5, 2));
  const DateTimeNormal aprilAndMay(at(2026, 4, 1), at(2026, 6, 1));
  const auto twice = c->AllAppointmentsInPeriod(aprilAndMay);
  ASSERT_EQ(twice->Count(), 2);
  // Both places hold the very appointment that was made, not copies of it. Item counts from 1.
  EXPECT_EQ(twice->Item(1), a);
  EXPECT_EQ(twice->Item(2), a);
  // The last argument removes the doubles; the ones before it only repeat the usual filter values
  // to reach it.
  const auto once = c->AllAppointmentsInPeriod(aprilAndMay, true, true, false, false, 0, 1, 0, 0, true);
  ASSERT_EQ(once->Count(), 1);
  EXPECT_EQ(once->Item(1), a);
}

TEST_F(QueryTest, FindAppointmentTakesTheNearestOfThatTitle) {
  const CalendarPtr c = open();
  make(c, QStringLiteral("Yoga"), at(2026, 5, 14, 10), at(2026, 5, 14, 11));  // the day before
  make(c, QStringLiteral("Yoga"), at(2026, 5, 18, 10), at(2026, 5, 18, 11));  // three days after
  make(c, QStringLiteral("Yoga Kurs"), at(2026, 5, 15, 13), at(2026, 5, 15, 14));
  make(c, QStringLiteral("Zahnarzt"), at(2026, 7, 2, 8), at(2026, 7, 2, 9));
  // From here the Yoga on the 14th is 26 hours back and the one on the 18th 70 hours ahead, so
  // direction 0 takes the 14th. "Yoga Kurs" is only an hour away but must not win, because whole
  // titles are compared, ignoring case and outer spaces.
  const Date start = at(2026, 5, 15, 12);

  struct Case {
    const char* name;
    Integer direction;
    Date want;  // start of the result, 0 = nothing
  } cases[] = {
      {"Yoga", 0, at(2026, 5, 14, 10)},
      {"  yOGA ", 1, at(2026, 5, 18, 10)},
      {"Yoga", -1, at(2026, 5, 14, 10)},
      {"yoga k", 0, 0},                      // no part of a title
      {"Zahnarzt", 1, at(2026, 7, 2, 8)},  // months ahead
      {"Zahnarzt", -1, 0},                  // backwards it ends at the first known month
      {"Friseur", 1, 0},                    // ends after the last known month
  };
  // A want of 0 can stand for "nothing" because no expected start is the date value 0, which is
  // 30.12.1899.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const AppointmentPtr found = c->FindAppointment(QString::fromUtf8(k.name), k.direction, start);
    if (k.want == 0) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->DateTime()->StartDateTime(), k.want);
    }
  }
  // An appointment exactly at the start wins although others follow in the same window.
  make(c, QStringLiteral("Yoga"), start, at(2026, 5, 15, 12, 30));
  EXPECT_EQ(c->FindAppointment(QStringLiteral("Yoga"), 1, start)->DateTime()->StartDateTime(), start);
}

// The search passes over the years without month files at once, yet finds what a series
// (bounded or without end) has there.
TEST_F(QueryTest, FindAppointmentOverCenturiesAnswersAtOnce) {
  const CalendarPtr c = open();
  make(c, QStringLiteral("Essen"), at(1950, 6, 1, 12), at(1950, 6, 1, 13));
  // This entry puts the last known month at the far end of the calendar: a forward search from
  // June 2026 has more than 95,000 months before it.
  make(c, QStringLiteral("Essen"), at(9999, 11, 30, 12), at(9999, 11, 30, 13));
  make(c, QStringLiteral("Essen"), at(2026, 5, 1, 12), at(2026, 5, 1, 13));
  const auto weekly = [&c](const char* title, Date from, Date to, bool eternal) {
    auto rule = New<DateTimeSerial>();
    // Times of a rule are fractions of a day, so 10.0 / 24 is 10:00. The dates come separately
    // from the series' start and end.
    rule->setStartDateTime(10.0 / 24);
    rule->setEndDateTime(11.0 / 24);
    rule->setSeriesStartDateTime(from);
    rule->setSeriesEndDateTime(to);
    rule->setEternal(eternal);
    rule->setRepetitionMode(calWeekly);
    rule->setN(1);
    rule->setWeekdays(calMonday);
    rule->AdjustStartDate();
    // The appointment is made with empty times, and the rule then replaces them.
    // AfterDateTimeChange has to come last, since the month it is filed under follows from the
    // rule.
    auto series = c->Appointment(0, 0, false, false);
    series->setTitle(QString::fromUtf8(title));
    series->setDateTime(rule);
    series->AfterDateTimeChange();
  };
  // Only the series' last month gets a file; its first Mondays lie in months without one.
  weekly("Kurs", at(2030, 1, 1), at(2031, 6, 30), false);
  // A series without end has no last date, so 0 is passed for it.
  weekly("Chor", at(2040, 1, 1), 0, true);

  // The first occurrences follow from the weekdays: 1 January 2030 is a Tuesday, so "Kurs" begins
  // on Monday the 7th, and 1 January 2040 is a Sunday, so "Chor" begins on the 2nd. Backwards from
  // 2026 there is no "Kurs" yet.
  const Date start = at(2026, 6, 15, 12);
  struct Case {
    const char* name;
    Integer direction;
    Date want;
  } cases[] = {
      {"Essen", 1, at(9999, 11, 30, 12)}, {"Essen", -1, at(2026, 5, 1, 12)}, {"Kurs", 1, at(2030, 1, 7, 10)},
      {"Kurs", -1, 0},                    {"Chor", 1, at(2040, 1, 2, 10)},   {"Chor", 0, at(2040, 1, 2, 10)},
      {"Fehlt", 1, 0},                    {"Fehlt", -1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.name) + " " + std::to_string(k.direction));
    QElapsedTimer clock;
    clock.start();
    const AppointmentPtr found = c->FindAppointment(QString::fromUtf8(k.name), k.direction, start);
    EXPECT_LT(clock.elapsed(), 900);
    if (k.want == 0) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->DateTime()->StartDateTime(), k.want);
    }
  }
  // From before 1950 backwards nothing is left; from 1960 back, 1950 is the last.
  EXPECT_EQ(c->FindAppointment(QStringLiteral("Essen"), -1, at(1940, 1, 1)), nullptr);
  ASSERT_NE(c->FindAppointment(QStringLiteral("Essen"), -1, at(1960, 1, 1)), nullptr);
  EXPECT_EQ(c->FindAppointment(QStringLiteral("Essen"), -1, at(1960, 1, 1))->DateTime()->StartDateTime(),
            at(1950, 6, 1, 12));
}

TEST_F(QueryTest, ASeriesIsListedPerOccurrenceOrOnceAsItself) {
  const CalendarPtr c = open();
  auto rule = New<DateTimeSerial>();
  rule->setStartDateTime(10.0 / 24);
  rule->setEndDateTime(11.0 / 24);
  rule->setSeriesStartDateTime(at(2026, 5, 4));
  rule->setSeriesEndDateTime(at(2026, 12, 28));
  rule->setRepetitionMode(calWeekly);
  rule->setN(1);
  rule->setWeekdays(calMonday);
  rule->AdjustStartDate();
  auto series = c->Appointment(0, 0, false, false);
  series->setTitle(QStringLiteral("Jour fixe"));
  series->setDateTime(rule);
  series->AfterDateTimeChange();
  // A series is filed under the month of its end, as year times 100 plus month: 28 December 2026
  // gives 202612, although the query below asks for May.
  EXPECT_EQ(series->File(), 202612);

  // The period holds the Mondays 4, 11 and 18 May. The 25th is left out, because the period ends
  // at its midnight.
  const DateTimeNormal threeWeeks(at(2026, 5, 4), at(2026, 5, 25));
  const auto occurrences = c->AllAppointmentsInPeriod(threeWeeks);
  ASSERT_EQ(occurrences->Count(), 3);
  for (int i = 1; i <= 3; ++i) {
    const AppointmentPtr o = occurrences->Item(i);
    EXPECT_EQ(o->AppointmentType(), 3);
    EXPECT_EQ(o->DateTime()->StartDateTime(), at(2026, 5, 4 + 7 * (i - 1), 10));
    // Occurrences are entries of their own type with their own start, but they keep the number of
    // their series, which leads back to it.
    EXPECT_EQ(o->ID(), series->ID());
  }
  // With false as second argument the series is not split up: the stored appointment itself comes
  // back, once, however many occurrences the period holds.
  const auto asItself = c->AllAppointmentsInPeriod(threeWeeks, false);
  ASSERT_EQ(asItself->Count(), 1);
  EXPECT_EQ(asItself->Item(1), series);
}

namespace {

// Stores a series on every Monday from 10:00 to 11:00. For an eternal series the end date is
// passed as 0.
AppointmentPtr weeklySeries(const CalendarPtr& c, const QString& title, Date from, Date to, bool eternal) {
  auto rule = New<DateTimeSerial>();
  rule->setStartDateTime(10.0 / 24);
  rule->setEndDateTime(11.0 / 24);
  rule->setSeriesStartDateTime(from);
  rule->setSeriesEndDateTime(to);
  rule->setEternal(eternal);
  rule->setRepetitionMode(calWeekly);
  rule->setN(1);
  rule->setWeekdays(calMonday);
  rule->AdjustStartDate();
  auto series = c->Appointment(0, 0, false, false);
  series->setTitle(title);
  series->setDateTime(rule);
  series->AfterDateTimeChange();
  return series;
}

// What a query lists, entry by entry: type, title and start.
QStringList listed(const AppointmentsPtr& found) {
  // The type tells an occurrence from the series itself. Six decimals of a day are about a tenth
  // of a second, fine enough to tell starts apart.
  QStringList out;
  for (const AppointmentPtr& a : *found)
    out << QStringLiteral("%1 %2 %3").arg(a->AppointmentType()).arg(a->Title()).arg(a->DateTime()->StartDateTime(), 0, 'f', 6);
  return out;
}

}  // namespace

// A query over months that have no file does not make them one by one: it answers at once
// from the months after them, just as the made months would have answered.
TEST_F(QueryTest, MonthsWithoutFilesAreAnsweredWithoutMakingThem) {
  {
    const CalendarPtr c = open();
    make(c, QStringLiteral("Lang"), at(1990, 1, 10, 9), at(2026, 3, 5, 10));
    weeklySeries(c, QStringLiteral("Chor"), at(2000, 1, 1), 0, true);
    make(c, QStringLiteral("Mai"), at(2026, 5, 10, 9), at(2026, 5, 10, 10));
    c->Save();
  }
  const CalendarPtr c = open();
  QElapsedTimer clock;
  clock.start();
  // The period spans over 23,000 months, of which only a few have a file.
  const auto centuries = c->AllAppointmentsInPeriod(DateTimeNormal(at(101, 1, 1), at(2026, 6, 1)), false);
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_LE(c->LoadedFiles().Count(), 4) << "months without a file stay unmade";
  const QStringList all = titles(centuries);
  // January 1990 to December 2025 are 36 full years, and January to March 2026 add 3 months: 435
  // entries.
  EXPECT_EQ(all.count(QStringLiteral("Lang")), 36 * 12 + 3) << "once per month it touches";
  // Not split up, the series counts once per month as well: 26 years from 2000 to 2025, and
  // January to May 2026.
  EXPECT_EQ(all.count(QStringLiteral("Chor")), 26 * 12 + 5);
  EXPECT_EQ(all.count(QStringLiteral("Mai")), 1);
  const auto once = c->AllAppointmentsInPeriod(DateTimeNormal(at(101, 1, 1), at(2026, 6, 1)), false, true, false,
                                               false, 0, 1, 0, 0, true);
  EXPECT_EQ(titles(once), (QStringList{QStringLiteral("Lang"), QStringLiteral("Chor"), QStringLiteral("Mai")}));

  // The same entries, in the same order, as once the months are made.
  const DateTimeNormal winter(at(2009, 12, 20), at(2010, 3, 1));
  for (const bool separate : {true, false}) {
    SCOPED_TRACE(separate);
    const QStringList unmade = listed(c->AllAppointmentsInPeriod(winter, separate));
    // "Lang" is listed once for each of the three months. Split up, "Chor" adds its ten Mondays
    // from 21 December to 22 February, as 1 March is outside; otherwise it adds itself once per
    // month.
    EXPECT_EQ(unmade.size(), separate ? 3 + 10 : 3 + 3) << unmade.join(QLatin1Char('\n')).toStdString();
    const CalendarPtr made = open();
    // The months are made in a second calendar, so that c still has them unmade when the loop runs
    // again.
    for (const Long k : {200912, 201001, 201002}) ASSERT_TRUE(made->GetFileByNumber(k, true));
    EXPECT_EQ(listed(made->AllAppointmentsInPeriod(winter, separate)), unmade);
  }
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

// Before 30.12.1899 the plain date values do not order like the moments they stand for:
// entries there are found, ordered and searched like any others.
TEST_F(QueryTest, EntriesBefore1900AreFoundLikeAnyOther) {
  {
    const CalendarPtr c = open();
    // In these date values the fraction counts away from zero: 1 January 1800 is -36522, 06:00
    // that day is -36522.25 and 12:00 is -36522.5. The later moment has the smaller number. This
    // entry also has no length and must still be found.
    make(c, QStringLiteral("Geburt"), at(1800, 1, 1, 12), at(1800, 1, 1, 12));
    make(c, QStringLiteral("Taufe"), at(1800, 1, 5, 10), at(1800, 1, 5, 11, 30));
    make(c, QStringLiteral("Frueh"), at(1800, 1, 1, 6), at(1800, 1, 1, 7));
    // It crosses the zero of the date values, from about -1.917 to 0.083, where the sign changes
    // in the middle of the appointment.
    make(c, QStringLiteral("Wende"), at(1899, 12, 29, 22), at(1899, 12, 30, 2));
    auto rule = New<DateTimeSerial>();
    rule->setStartDateTime(22.0 / 24);
    rule->setEndDateTime(23.0 / 24);
    rule->setSeriesStartDateTime(at(1800, 1, 1));
    rule->setSeriesEndDateTime(at(1800, 1, 3));
    rule->setRepetitionMode(calDaily);
    rule->setN(1);
    auto watch = c->Appointment(0, 0, false, false);
    watch->setTitle(QStringLiteral("Wache"));
    watch->setDateTime(rule);
    watch->AfterDateTimeChange();
    c->Save();
  }
  const CalendarPtr c = open();
  // The rows also fix the edges: an entry that ends exactly when the period starts is not listed,
  // as with "Taufe" at 11:30 and "Wende" at 02:00.
  struct Case {
    Date from, to;
    QStringList want;
  } cases[] = {
      {at(1800, 1, 1), at(1800, 1, 2), {"Geburt", "Frueh", "Wache"}},
      {at(1800, 1, 1, 11), at(1800, 1, 1, 13), {"Geburt"}},
      {at(1800, 1, 1, 12), at(1800, 1, 1, 12), {"Geburt"}},
      {at(1800, 1, 1, 13), at(1800, 1, 1, 14), {}},
      {at(1800, 1, 1, 6, 30), at(1800, 1, 1, 8), {"Frueh"}},
      {at(1800, 1, 5, 11), at(1800, 1, 5, 12), {"Taufe"}},
      {at(1800, 1, 5, 11, 30), at(1800, 1, 5, 12), {}},
      {at(1800, 1, 2, 22, 30), at(1800, 1, 2, 23, 30), {"Wache"}},
      {at(1800, 1, 3, 23), at(1800, 1, 4), {}},
      {at(1899, 12, 29, 23), at(1899, 12, 30, 1), {"Wende"}},
      {at(1899, 12, 30, 1), at(1899, 12, 30, 3), {"Wende"}},
      {at(1899, 12, 30, 2), at(1899, 12, 30, 3), {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(platform::oleToDateTime(k.from).toString(Qt::ISODate).toStdString());
    EXPECT_EQ(titles(c->AllAppointmentsInPeriod(DateTimeNormal(k.from, k.to))), k.want);
  }
  // The occurrences of the series are the right moments, in order.
  const auto watches = c->AllAppointmentsInPeriod(DateTimeNormal(at(1800, 1, 1), at(1800, 2, 1)));
  // The starts are compared as calendar text, which shows a wrong sum at once: -36522 plus 22.0 /
  // 24 would give about -36521.083, which reads as 02:00 on 2 January instead of 22:00 on the 1st.
  QStringList starts;
  for (const AppointmentPtr& a : *watches)
    if (a->Title() == QStringLiteral("Wache")) starts << platform::oleToDateTime(a->DateTime()->StartDateTime()).toString(Qt::ISODate);
  EXPECT_EQ(starts, (QStringList{"1800-01-01T22:00:00", "1800-01-02T22:00:00", "1800-01-03T22:00:00"}));
  // Sorted by start: 06:00 before 12:00.
  const auto day = c->AllAppointmentsInPeriod(DateTimeNormal(at(1800, 1, 1), at(1800, 1, 1, 20)));
  // The query lists "Geburt" first, so Sort has to move "Frueh" ahead of it. Ordering by the plain
  // numbers would leave them as they are.
  day->Sort();
  EXPECT_EQ(titles(day), (QStringList{"Frueh", "Geburt"}));
  // Searched from today, from either side, and in both directions.
  const struct {
    Integer direction;
    Date from;
  } searches[] = {{0, 0}, {-1, 0}, {-1, at(1800, 1, 1, 12, 30)}, {1, at(1800, 1, 1, 11)}, {0, at(1800, 1, 1, 13)}};
  // A start at 12:30 is about -36522.521 and so a smaller number than the entry's -36522.5, yet
  // the entry lies before it and a backward search must find it.
  for (const auto& s : searches) {
    const AppointmentPtr found = c->FindAppointment(QStringLiteral("geburt"), s.direction, s.from);
    ASSERT_NE(found, nullptr) << s.direction << " " << s.from;
    EXPECT_EQ(found->DateTime()->StartDateTime(), at(1800, 1, 1, 12));
  }
  EXPECT_EQ(c->FindAppointment(QStringLiteral("Geburt"), 1, at(1800, 1, 1, 12, 30)), nullptr);
  // At 09:00 "Taufe" is still to come, although its plain date value is smaller than that of the
  // start.
  EXPECT_EQ(c->FindAppointment(QStringLiteral("Taufe"), -1, at(1800, 1, 5, 9)), nullptr);
  EXPECT_TRUE(QFileInfo::exists(monthPath(180001)));
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}
