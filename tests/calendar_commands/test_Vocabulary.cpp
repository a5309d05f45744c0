// The delivered date, time, duration and repetition blocks: every repetition sentence the
// calendar writes reads back into the same rule, every duration the calendar writes or offers
// reads back into its seconds.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/CommandBlocks.h"
#include "calendar_commands/CalendarActions.h"
#include "calendar_commands/DateTimeText.h"
#include "calendar_commands/LangSpez.h"
#include "calendar_commands/SeriesExpr.h"
#include "cycalendar/DateTimeSerial.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

using namespace calendar_commands;

namespace {

// Pins the calendar's reading of German phrases to a known state, so relative words like "morgen"
// have one right answer in each test.
class VocabularyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The blocks check numbers and dates with the calendar's own actions.
    calendar_commands::registerActions();
    platform::setProgramFolder(testsupport::sourceDir() + QStringLiteral("/data/"));
    engine::LoadCommandBlocks();
    // A Wednesday: "morgen" becomes 12 March, and a bare "Mittwoch" means the 18th, not the pinned
    // day itself.
    platform::Clock::setNow(QDateTime(QDate(2026, 3, 11), QTime(10, 0)));
  }
  // The pinned time is process-wide, so without the reset it would carry over into later tests.
  void TearDown() override { platform::Clock::reset(); }

  // The series expression "Serial.obc" gives a sentence; "" when it reads nothing.
  static QString seriesExpr(const QString& sentence) {
    QString out;
    // Output left behind by a failed read is dropped, so callers need only test for an empty
    // string.
    return ReadPhrase(QStringLiteral("Serial.obc"), sentence, out) ? out : QString();
  }
};

// Fields of a rule that its description carries, per mode.
QString meaning(const cycalendar::DateTimeSerial& r) {
  // Only fields the mode uses are compared; a month in a mode 3 rule, for instance, may get lost
  // in the wording without counting as a failure.
  const int mode = r.RepetitionMode();
  QString s = QStringLiteral("mode %1 n %2").arg(mode).arg(r.n());
  if (mode >= 3) s += QStringLiteral(" m %1").arg(r.m());
  if (mode == 4 || mode == 8) s += QStringLiteral(" month %1").arg(r.InMonth());
  // The mask keeps the seven day bits, so the set 16 + 128 compares as 16.
  if (mode == 2 || mode >= 6) s += QStringLiteral(" days %1").arg(r.Weekdays() & 127);
  return s;
}

}  // namespace

TEST_F(VocabularyTest, EverySeriesDescriptionReadsBackIntoItsRule) {
  const int ns[] = {1, 2, 3, 12};
  const int weekdaySets[] = {1, 64, 1 + 4 + 16, 32 + 64, 127, 2 + 8, 16 + 128};
  const int months[] = {1, 3, 5, 12};
  QStringList failures;
  int checked = 0;
  // Writes the rule as a sentence, reads that back through the series block and compares both
  // rules by meaning().
  const auto check = [&](int mode, int n, int m, int inMonth, int weekdays) {
    cycalendar::DateTimeSerial rule;
    rule.setRepetitionMode(mode);
    rule.setN(n);
    rule.setM(m);
    rule.setInMonth(inMonth);
    rule.setWeekdays(weekdays);
    const QString text = SeriesDescription(&rule);
    // Each sentence must also read with "Am " in front, even where the wording already stands
    // without it.
    for (const QString& sentence : {text, QStringLiteral("Am ") + text}) {
      ++checked;
      const QString expr = seriesExpr(sentence);
      const auto back = SeriesFromExpression(expr, platform::DateSerial(2026, 3, 11));
      // The null test on back has to come before it is dereferenced. Failures are collected so
      // that one bad sentence does not hide the rest.
      if (expr.isEmpty() || !back || meaning(*back) != meaning(rule))
        failures << sentence + QStringLiteral(" -> ") + expr;
    }
  };
  // Each n gives 1 + 7 + 11 * 6 + 1 + 49 * 6 = 369 rules; with the single one after the loop that
  // makes 1477 rules and 2954 sentences.
  for (int n : ns) {
    check(1, n, 0, 0, 0);
    for (int w : weekdaySets) check(2, n, 0, 0, w);
    // Negative values count from the end, -1 being the last.
    for (int m : {1, 2, 15, 31, 0, -1, -2, -3, -4, -5, -7}) {
      check(3, n, m, 0, 0);
      check(5, n, m, 0, 0);
      for (int month : months) check(4, n, m, month, 0);
    }
    // Mode 4 without a month, which the months list does not cover.
    check(4, n, 5, 0, 0);
    for (int m : {1, 2, 4, -1, -2, -5, -6})
      for (int w : weekdaySets) {
        check(6, n, m, 0, w);
        check(7, n, m, 0, w);
        for (int month : months) check(8, n, m, month, w);
      }
  }
  // A weekly rule with no weekday set must come back with none.
  check(2, 1, 0, 0, 0);
  // The count covers all failures, but only the first 30 are printed.
  EXPECT_TRUE(failures.isEmpty()) << failures.size() << " of " << checked << ":\n"
                                  << failures.mid(0, 30).join(u'\n').toStdString();
}

TEST_F(VocabularyTest, NaturalRepetitions) {
  // Expression fields are mode;n;m;month;weekdays, with unused trailing ones left off. Weekdays
  // run from wd2 for Monday to wd6 for Friday, "-" makes a range, "/" a list. "6;1;-1;;wd6" is
  // thus mode 6, every month, last, no month, Friday.
  const std::pair<const char*, const char*> cases[] = {
      {"täglich", "1;1"},
      {"alle 3 Tage", "1;3"},
      {"jeden zweiten Tag", "1;2"},
      {"werktags", "2;1;;;wd2-wd6"},
      {"jeden Montag", "2;1;;;wd2"},
      {"montags", "2;1;;;wd2"},
      {"dienstags und donnerstags", "2;1;;;wd3/wd5"},
      {"jeden zweiten Dienstag", "2;2;;;wd3"},
      {"alle 2 Wochen am Freitag", "2;2;;;wd6"},
      {"alle zwei Wochen", "2;2;;;*"},
      {"wöchentlich", "2;1;;;*"},
      {"monatlich", "3;1;*"},
      {"monatlich am 15.", "3;1;15"},
      {"jeden ersten Montag im Monat", "6;1;1;;wd2"},
      {"am letzten Freitag im Monat", "6;1;-1;;wd6"},
      {"jährlich", "4;1;*;*"},
      {"jedes Jahr am 3. Oktober", "4;1;3;10"},
      {"jedes Jahr am 24.12.", "4;1;24;12"},
  };
  for (const auto& [sentence, expr] : cases)
    EXPECT_EQ(seriesExpr(QString::fromUtf8(sentence)), QString::fromUtf8(expr)) << sentence;
  // A weekday alone names a single day; only "montags" or "jeden Montag" repeats.
  EXPECT_EQ(seriesExpr(QStringLiteral("Montag")), QString());
  EXPECT_EQ(seriesExpr(QStringLiteral("Zahnarzt")), QString());
}

TEST_F(VocabularyTest, PostponeEntriesAndDurationTexts) {
  const std::pair<const char*, int> postpone[] = {
      {"30 Sekunden", 30},   {"1 Minute", 60},         {"2 Minuten", 120},    {"3 Minuten", 180},
      {"4 Minuten", 240},    {"5 Minuten", 300},       {"10 Minuten", 600},   {"15 Minuten", 900},
      {"20 Minuten", 1200},  {"30 Minuten", 1800},     {"45 Minuten", 2700},  {"1 Stunde", 3600},
      {"1 Stunde 30 Min.", 5400}, {"2 Stunden", 7200}, {"2 Stunden 30 Min.", 9000}, {"3 Stunden", 10800},
      {"4 Stunden", 14400},  {"5 Stunden", 18000},     {"6 Stunden", 21600},  {"7 Stunden", 25200},
      {"8 Stunden", 28800},  {"9 Stunden", 32400},     {"10 Stunden", 36000}, {"11 Stunden", 39600},
      {"12 Stunden", 43200}, {"24 Stunden", 86400},
      // What the reminder window suggests, and other free phrases.
      {"2 Stunden 5 Min.", 7500}, {"2 Minuten 30 Sekunden", 150}, {"2,5 Minuten", 150},
      {"eine halbe Stunde", 1800}, {"3 Tage", 259200}, {"eine Woche", 604800}, {"1 Tag 2 Stunden", 93600},
  };
  for (const auto& [text, seconds] : postpone)
    EXPECT_EQ(ParseDurationSeconds(QString::fromUtf8(text)), seconds) << text;
  // Values sit on and beside the minute, hour and day limits; 90061 is one day, one hour, one
  // minute and one second.
  for (int s : {1, 45, 59, 60, 61, 119, 125, 600, 3599, 3600, 3601, 3660, 3725, 5400, 7199, 86399, 86400, 90061}) {
    EXPECT_EQ(ParseDurationSeconds(DurationText(s, false)), s) << DurationText(s, false).toStdString();
    // With true the text is rounded up to full minutes: 61 gives 120 / 60 * 60 = 120, while 60
    // stays 60.
    const int rounded = (s + 59) / 60 * 60;
    EXPECT_EQ(ParseDurationSeconds(DurationText(s, true)), rounded) << DurationText(s, true).toStdString();
  }
  // Zero is the answer for unreadable text, so it cannot be told from a duration of zero.
  EXPECT_EQ(ParseDurationSeconds(QStringLiteral("irgendwann")), 0);
}

TEST_F(VocabularyTest, DateAndTimeFields) {
  using platform::DateSerial;
  using platform::TimeSerial;
  // -1 marks text that is no date. A missing year is taken from the pinned clock, and "nächste
  // Woche Dienstag" is the 17th, only six days ahead, because it counts calendar weeks.
  const std::pair<const char*, double> dates[] = {
      {"heute", DateSerial(2026, 3, 11)},       {"morgen", DateSerial(2026, 3, 12)},
      {"Freitag", DateSerial(2026, 3, 13)},     {"Mittwoch", DateSerial(2026, 3, 18)},
      {"nächste Woche Dienstag", DateSerial(2026, 3, 17)}, {"24.12.", DateSerial(2026, 12, 24)},
      {"24.12.2027", DateSerial(2027, 12, 24)}, {"12.1.27", DateSerial(2027, 1, 12)},
      {"2027-01-20", DateSerial(2027, 1, 20)},  {"3. Mai", DateSerial(2026, 5, 3)},
      {"in 14 Tagen", DateSerial(2026, 3, 25)}, {"morgen in einer Woche", DateSerial(2026, 3, 19)},
      {"quatsch", -1},
      // A day that does not exist is not read as the next one.
      {"31.4.", -1}, {"30.2.2027", -1}, {"29.2.2028", DateSerial(2028, 2, 29)},
  };
  for (const auto& [text, value] : dates) EXPECT_EQ(ParseDateTimeText(QString::fromUtf8(text), KindDate), value) << text;
  // Times are fractions of a day. An hour without a part of day can land in the afternoon: "um 3"
  // is 15:00, "um 9" stays 9:00, and "früh" keeps 3:00. "24:00" is the full day 1.0, yet "24:30"
  // is refused.
  const std::pair<const char*, double> times[] = {
      {"12:30", TimeSerial(12, 30, 0)}, {"halb drei", TimeSerial(14, 30, 0)}, {"um 9", TimeSerial(9, 0, 0)},
      {"um 3", TimeSerial(15, 0, 0)},   {"um 3 früh", TimeSerial(3, 0, 0)},   {"abends um 8", TimeSerial(20, 0, 0)},
      {"Viertel vor 9", TimeSerial(8, 45, 0)}, {"mittags", TimeSerial(12, 0, 0)}, {"17", -1},
      {"25:00", -1}, {"24:30", -1}, {"9:75", -1}, {"24:00", 1.0},
  };
  // Fractions of a day are inexact in binary, hence the tolerance; 1e-6 of a day is under a tenth
  // of a second.
  for (const auto& [text, value] : times)
    EXPECT_NEAR(ParseDateTimeText(QString::fromUtf8(text), KindTime), value, 1e-6) << text;
}
