// The arithmetic and wording behind the appointment editor and its dialogs, checked against
// worked examples: a typed value and the period it leaves, a period and its duration text,
// a rule and its row text, the reminder kinds of the editors' lists.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "calendar_commands/AppointmentEditing.h"
#include "calendar_commands/CalendarActions.h"
#include "calendar_commands/LangSpez.h"
#include "calendar_commands/SeriesExpr.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/DateTimeSerial.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"

using namespace calendar_commands;
using cycalendar::Date;

namespace {

Date at(int d, int h = 0, int mi = 0) { return platform::DateSerial(2027, 5, d) + platform::TimeSerial(h, mi, 0); }
QString show(Date d) { return platform::FormatDate(d, QStringLiteral("d. hh:nn")); }
QString period(Date s, Date e) { return show(s) + u'-' + show(e); }

class EditingBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    calendar_commands::registerActions();
    platform::setProgramFolder(testsupport::sourceDir() + QStringLiteral("/data/"));
    platform::Clock::setNow(QDateTime(QDate(2027, 1, 6), QTime(10, 0)));
  }
  void TearDown() override { platform::Clock::reset(); }
};

}  // namespace

TEST(EditingPeriodFields, DurationTextOfAPeriod) {
  struct Case {
    Date s, e;
    bool allDay;
    const char* text;
  } cases[] = {
      {at(5, 10), at(5, 11, 30), false, "1 Stunde 30 Min."},
      {at(5, 10), at(5, 10, 1), false, "1 Minute"},
      {at(5, 10), at(5, 12), false, "2 Stunden"},
      {at(5, 10), at(5, 10, 45), false, "45 Minuten"},
      {at(5, 9), at(5, 9), false, "0 Minuten"},
      {at(5, 22), at(6, 1), false, "3 Stunden"},
      {at(5), at(6), true, "1 Tag"},
      {at(5), at(8), true, "3 Tage"},
  };
  for (const Case& c : cases) EXPECT_EQ(PeriodDurationText(c.s, c.e, c.allDay), QString::fromUtf8(c.text)) << c.text;
  // An end before the start leaves the field's text alone.
  EXPECT_TRUE(PeriodDurationText(at(5, 12), at(5, 9), false).isNull());
}

TEST(EditingPeriodFields, ATypedValueMovesThePeriod) {
  struct Case {
    Date s, e;
    Date value;
    int kind;
    bool isEnd, allDay;
    const char* result;
  } cases[] = {
      // A new start time keeps the duration.
      {at(5, 10), at(5, 11), platform::TimeSerial(12, 0, 0), 2, false, false, "5. 12:00-5. 13:00"},
      // An end time before the start pulls the start along.
      {at(5, 12), at(5, 13), platform::TimeSerial(9, 0, 0), 2, true, false, "5. 09:00-5. 09:00"},
      // A new start date keeps the times and the duration.
      {at(5, 22), at(6, 1), at(9), 1, false, false, "9. 22:00-10. 01:00"},
      // A duration counts from the start.
      {at(5, 10), at(5, 11), 2.0 / 24, 3, true, false, "5. 10:00-5. 12:00"},
      // All day: three days from the 5th end on the 8th at 00:00 (the field shows the 7th).
      {at(5), at(6), 3, 3, true, true, "5. 00:00-8. 00:00"},
      // All day: a last day before the first moves the start to that day.
      {at(5), at(6), at(3), 1, true, true, "3. 00:00-4. 00:00"},
      // Not all day: an end date before the start moves the start to the end.
      {at(5, 10), at(5, 11), at(3), 1, true, false, "3. 11:00-3. 11:00"},
      // An unknown kind changes nothing.
      {at(5, 10), at(5, 11), at(3), 7, true, false, "5. 10:00-5. 11:00"},
  };
  for (const Case& c : cases) {
    Date s = c.s, e = c.e;
    ApplyDateTimeValue(s, e, c.value, c.kind, c.isEnd, c.allDay);
    EXPECT_EQ(period(s, e), QString::fromUtf8(c.result)) << c.result;
  }
}

TEST(EditingPeriodFields, AllDaySwitchAndMissingEnd) {
  Date e = at(5, 11);
  ApplyAllDaySwitch(at(5, 10), e, true);
  EXPECT_EQ(PeriodDurationText(at(5, 10), e, true), QStringLiteral("1 Tag"));
  ApplyAllDaySwitch(at(5, 10), e, false);
  EXPECT_EQ(period(at(5, 10), e), QStringLiteral("5. 10:00-5. 11:00"));
  // A stored all-day day switched off becomes its first hour.
  e = at(6);
  ApplyAllDaySwitch(at(5), e, false);
  EXPECT_EQ(show(e), QStringLiteral("5. 01:00"));

  // A new appointment made with a start only ends one hour (all day: one day) later.
  e = 0;
  EXPECT_TRUE(MendPeriodEnd(at(5, 10, 30), e, false));
  EXPECT_EQ(show(e), QStringLiteral("5. 11:30"));
  e = 0;
  EXPECT_TRUE(MendPeriodEnd(at(5), e, true));
  EXPECT_EQ(show(e), QStringLiteral("6. 00:00"));
  e = at(5, 10, 30);
  EXPECT_FALSE(MendPeriodEnd(at(5, 10, 30), e, false));
}

TEST(EditingPeriodFields, Lists) {
  const QStringList timed = DurationListItems(false);
  ASSERT_EQ(timed.size(), 21);
  EXPECT_EQ(timed.at(7), QStringLiteral("1 Stunde 30 Min."));
  EXPECT_EQ(timed.last(), QStringLiteral("24 Stunden"));
  const QStringList days = DurationListItems(true);
  ASSERT_EQ(days.size(), 100);
  EXPECT_EQ(days.first(), QStringLiteral("1 Tag"));
  EXPECT_EQ(days.last(), QStringLiteral("100 Tage"));
  const QStringList remind = RemindTimeItems();
  ASSERT_EQ(remind.size(), 26);
  EXPECT_EQ(remind.at(5), QStringLiteral("5 Minuten"));
  EXPECT_EQ(remind.at(12), QStringLiteral("1 Stunde 30 Minuten"));
}

TEST_F(EditingBlocks, ReminderOffsetLimits) {
  struct Case {
    const char* text;
    RemindCheck check;
    qint32 seconds;
  } cases[] = {
      {"", RemindInvalid, 0},          {"0 Minuten", RemindInvalid, 0},     {"unlesbar", RemindInvalid, 0},
      {"25 Stunden", RemindTooLong, 90000}, {"24 Stunden", RemindOk, 86400}, {"15 Minuten", RemindOk, 900},
      {"2 Stunden", RemindOk, 7200},
  };
  for (const Case& c : cases) {
    qint32 seconds = -1;
    EXPECT_EQ(CheckRemindTime(QString::fromUtf8(c.text), seconds), c.check) << c.text;
    EXPECT_EQ(seconds, c.seconds) << c.text;
  }
}

TEST(EditingPeriods, CopyAndCompare) {
  auto normal = std::make_shared<cycalendar::DateTimeNormal>();
  normal->setStartDateTime(at(5, 10));
  normal->setEndDateTime(at(5, 11));
  auto copy = CopyPeriod(*normal);
  EXPECT_NE(copy.get(), normal.get());
  EXPECT_FALSE(PeriodChanged(*copy, *normal));
  copy->setEndDateTime(at(5, 12));
  EXPECT_TRUE(PeriodChanged(*copy, *normal));

  auto series = SeriesFromSingle(at(5, 10), at(5, 11));
  auto seriesCopy = std::static_pointer_cast<cycalendar::DateTimeSerial>(CopyPeriod(*series));
  EXPECT_FALSE(PeriodChanged(*seriesCopy, *series));
  EXPECT_TRUE(PeriodChanged(*seriesCopy, *normal));
  seriesCopy->setWeekdays(1);
  EXPECT_TRUE(PeriodChanged(*seriesCopy, *series));
}

TEST(EditingPeriods, SingleAndSeriesKeepTheLength) {
  // 5 May 2027 is a Wednesday.
  struct Case {
    Date s, e;
    const char* start;
    const char* end;
  } cases[] = {
      {at(5, 10), at(5, 11, 30), "10:00", "11:30"},
      {at(5, 22), at(6, 1), "22:00", "25:00"},  // past midnight
      {at(5), at(6), "00:00", "24:00"},          // all day
  };
  for (const Case& c : cases) {
    auto series = SeriesFromSingle(c.s, c.e);
    EXPECT_EQ(SeriesDescription(series), QStringLiteral("Jeden Mittwoch"));
    EXPECT_TRUE(series->Eternal());
    EXPECT_EQ(series->SeriesStartDateTime(), at(5));
    const auto hhmm = [](Date t) {
      const qint64 minutes = qint64(platform::RoundEven(t * 1440));
      return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    };
    EXPECT_EQ(hhmm(series->StartDateTime()), QString::fromLatin1(c.start));
    EXPECT_EQ(hhmm(series->EndDateTime()), QString::fromLatin1(c.end));
    // Back to a single appointment: the first occurrence with the same length.
    auto single = SingleFromSeries(*series);
    EXPECT_EQ(period(single->StartDateTime(), single->EndDateTime()), period(c.s, c.e));
  }
}

TEST_F(EditingBlocks, RepetitionSentencesReadBack) {
  QString accepted;
  const QString weekly = ReadSeriesSentence(QStringLiteral("Jeden Mittwoch"), &accepted);
  ASSERT_FALSE(weekly.isEmpty());
  EXPECT_EQ(accepted, QStringLiteral("Jeden Mittwoch"));
  auto rule = SeriesFromExpression(weekly, at(5));
  ASSERT_TRUE(rule);
  EXPECT_EQ(rule->Weekdays(), 4);
  // A sentence that reads only with "Am " in front is taken with it.
  const QString monthly = ReadSeriesSentence(QStringLiteral("letzten Tag jeden Monat"), &accepted);
  ASSERT_FALSE(monthly.isEmpty());
  EXPECT_EQ(accepted, QStringLiteral("Am letzten Tag jeden Monat"));
  EXPECT_TRUE(ReadSeriesSentence(QStringLiteral("blau")).isEmpty());
}

TEST(EditingRepetition, OrdinalsAndFieldNumbers) {
  const std::pair<int, const char*> ordinals[] = {
      {1, "ersten"},       {5, "fünften"},         {-1, "letzten"}, {-2, "vorletzten"}, {-5, "fünftletzten"},
      {6, "6."},           {31, "31."},            {-6, "6.-letzten"}, {0, ""},
  };
  for (const auto& [n, text] : ordinals) EXPECT_EQ(OrdinalEditText(n), QString::fromUtf8(text)) << n;
  const std::pair<const char*, int> numbers[] = {{"2.", 2}, {" 7", 7}, {"abc", 0}, {"-2", -2}, {"2.5", 2}, {"3.5", 4}};
  for (const auto& [text, n] : numbers) EXPECT_EQ(FieldNumber(QString::fromLatin1(text)), n) << text;
}

TEST(EditingCategories, ColourTable) {
  const auto& colours = CategoryColours();
  ASSERT_EQ(colours.size(), 22);
  EXPECT_EQ(colours.first().Colour, -1);
  // Colour numbers are red + 256 * green + 65536 * blue.
  EXPECT_EQ(colours.at(13).Name, QStringLiteral("Rot"));
  EXPECT_EQ(colours.at(13).Colour, 255);
  EXPECT_EQ(colours.at(14).Colour, 255 + 256 * 128);
  EXPECT_EQ(colours.at(17).Colour, 230 + 256 * 232 + 65536 * 255);
  EXPECT_EQ(colours.last().Name, QStringLiteral("Weiß"));
}

TEST(EditingRules, DurationAndDescription) {
  const std::pair<double, const char*> durations[] = {
      {1, "1 Tag"}, {2, "2 Tage"}, {1.5, "36 Stunden"}, {90.0 / 1440, "1 Stunde 30 Min."}, {5.0 / 1440, "5 Minuten"},
      {30.0 / 86400, ""},
  };
  for (const auto& [d, text] : durations) EXPECT_EQ(RuleDurationText(d), QString::fromUtf8(text)) << text;

  const auto rule = [](int type, const char* text, double duration, bool remindSet, bool remind, qint32 at,
                       const char* category) {
    CAppmntRule r;
    r.CriterionType = type;
    r.CriterionText = QString::fromUtf8(text);
    r.Duration = duration;
    r.RemindSet = remindSet;
    r.Remind = remind;
    r.RemindAt = at;
    r.Category = QString::fromUtf8(category);
    return AppmntRuleDescription(r);
  };
  EXPECT_EQ(rule(-1, "", 1.0 / 24, false, false, 0, "Arbeit"),
            QStringLiteral("Alle Termine:\r\nDauer: 1 Stunde; Kategorie: Arbeit"));
  EXPECT_EQ(rule(1, "Sport", 0, false, false, 0, ""),
            QStringLiteral("Termine, deren Name \"Sport\" enthält:\r\nKeine Einstellungen"));
  EXPECT_EQ(rule(2, "Dr.", 0, true, false, 0, ""),
            QStringLiteral("Termine, deren Name mit \"Dr.\" beginnt:\r\nErinnern: nie"));
  EXPECT_EQ(rule(3, "feier", 0, true, true, 0, ""),
            QStringLiteral("Termine, deren Name mit \"feier\" endet:\r\nErinnern: pünktlich"));
  EXPECT_EQ(rule(4, "Zug", 0, true, true, -900, ""),
            QStringLiteral("Termine mit dem Namen \"Zug\":\r\nErinnern: 15 Minuten vorher"));
  EXPECT_EQ(rule(-2, "", 2, true, true, 3600, "Urlaub"),
            QStringLiteral("Alle ganztägigen Termine:\r\nDauer: 2 Tage; Erinnern: 1 Stunde danach; Kategorie: Urlaub"));
}

TEST(EditingRules, TheGeneralRulesAreTheFixedRowsAtTheTop) {
  const auto general = [](int type) {
    auto r = std::make_shared<CAppmntRule>();
    r->CriterionType = type;
    return r;
  };
  EXPECT_EQ(FixedRuleRows({general(-1), general(-2), general(1), general(4)}), 2);
  EXPECT_EQ(FixedRuleRows({general(-1), general(1), general(-2)}), 1);
  EXPECT_EQ(FixedRuleRows({general(1), general(-1)}), 0);
}

TEST(EditingReminders, KindsOfTheListsAndTheStoredReminder) {
  struct Case {
    bool remind;
    qint32 at;
    int kind;
    qint32 seconds;  // the offset the list's time field shows
  } cases[] = {
      {false, 0, RemindNever, 0},     {false, -900, RemindNever, 0}, {true, 0, RemindOnTime, 0},
      {true, -900, RemindBefore, 900}, {true, 7200, RemindAfter, 7200},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RemindKind(c.remind, c.at), c.kind) << c.remind << ' ' << c.at;
    // Back from the list: the same reminder; "Nie" keeps whatever offset was stored.
    bool remind = !c.remind;
    qint32 at = c.at;
    ASSERT_TRUE(ApplyRemindKind(c.kind, c.seconds, remind, at));
    EXPECT_EQ(remind, c.remind);
    EXPECT_EQ(at, c.at);
  }
  bool remind = true;
  qint32 at = 60;
  EXPECT_FALSE(ApplyRemindKind(0, 900, remind, at));  // no kind chosen: nothing changes
  EXPECT_FALSE(ApplyRemindKind(5, 900, remind, at));
  EXPECT_TRUE(remind);
  EXPECT_EQ(at, 60);
}
