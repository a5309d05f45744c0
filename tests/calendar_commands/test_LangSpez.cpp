// The German wording of repetition rules, months, ordinals, weekday lists and dates.
#include <gtest/gtest.h>

#include "calendar_commands/LangSpez.h"
#include "cycalendar/DateTimeSerial.h"
#include "platform/Runtime.h"

using namespace calendar_commands;

namespace {

// Fields not passed stay 0. Weekdays are bits from Monday = 1 to Sunday = 64, so 1 + 4 + 16 is
// Monday, Wednesday and Friday.
cycalendar::DateTimeSerialPtr rule(int mode, int n, int m = 0, int inMonth = 0, int weekdays = 0) {
  auto r = std::make_shared<cycalendar::DateTimeSerial>();
  r->setRepetitionMode(mode);
  r->setN(n);
  r->setM(m);
  r->setInMonth(inMonth);
  r->setWeekdays(weekdays);
  return r;
}

}  // namespace

// N is the interval and M the day or ordinal, where a negative M counts back from the end. Row {8,
// 2, -5, 11, 32} thus reads: every 2 years, fifth-last, Saturday, November. Weekdays are joined
// with "und" in mode 2 but with "oder" in mode 6. Unusable values still yield a text: bit 128
// names no weekday and leaves "Jeden " with its trailing space, while modes 0 and 9 give an empty
// string.
TEST(LangSpez, SeriesDescriptionOfEveryMode) {
  struct Case {
    int mode, n, m, inMonth, weekdays;
    const char* text;
  } cases[] = {
      {1, 1, 0, 0, 0, "Jeden Tag"},
      {1, 3, 0, 0, 0, "Alle 3 Tage"},
      {2, 1, 0, 0, 1 + 4 + 16, "Jeden Montag, Mittwoch und Freitag"},
      {2, 2, 0, 0, 32 + 64, "Jeden 2. Samstag und Sonntag"},
      {2, 1, 0, 0, 0, "Jeden "},
      {2, 1, 0, 0, 128, "Jeden "},
      {3, 1, -1, 0, 0, "Am letzten Tag jeden Monat"},
      {3, 3, 15, 0, 0, "Am 15. Tag alle 3 Monate"},
      {3, 1, 2, 0, 0, "Am 2. Tag jeden Monat"},
      {3, 1, 0, 0, 0, "Am 0. Tag jeden Monat"},
      {3, 1, -7, 0, 0, "Am 7.letzten Tag jeden Monat"},
      {4, 1, 24, 12, 0, "Jedes Jahr am 24. Dezember"},
      {4, 1, 1, 1, 0, "Jedes Jahr am 1. Januar"},
      {4, 1, -1, 2, 0, "Jedes Jahr am letzten Tag im Februar"},
      {4, 2, 3, 10, 0, "Alle 2 Jahre am 3. Oktober"},
      {4, 1, 5, 0, 0, "Jedes Jahr am 5. "},
      {5, 1, 100, 0, 0, "Am 100. Tag jedes Jahr"},
      {5, 4, -2, 0, 0, "Am vorletzten Tag alle 4 Jahre"},
      {6, 1, 1, 0, 1, "Am ersten Montag im Monat"},
      {6, 2, -1, 0, 16, "Alle 2 Monate am letzten Freitag"},
      {6, 1, 3, 0, 2 + 8, "Am 3. Dienstag oder Donnerstag im Monat"},
      {7, 1, 10, 0, 4, "Am 10. Mittwoch im Jahr"},
      {7, 3, -3, 0, 64, "Alle 3 Jahre am drittletzten Sonntag"},
      {8, 1, 1, 5, 1, "Jedes Jahr am ersten Montag im Mai"},
      {8, 2, -5, 11, 32, "Alle 2 Jahre am fünftletzten Samstag im November"},
      {0, 1, 0, 0, 0, ""},
      {9, 1, 0, 0, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SeriesDescription(rule(c.mode, c.n, c.m, c.inMonth, c.weekdays)), QString::fromUtf8(c.text))
        << c.text;
  // A null rule must give an empty text too, not be dereferenced.
  EXPECT_EQ(SeriesDescription(cycalendar::DateTimeSerialPtr()), QString());
}

TEST(LangSpez, Words) {
  EXPECT_EQ(GetMonthName(3), QStringLiteral("März"));
  EXPECT_EQ(GetMonthName(12), QStringLiteral("Dezember"));
  EXPECT_EQ(GetMonthName(0), QString());
  EXPECT_EQ(GetMonthName(13), QString());
  // Words exist for 1 and for -1 to -5 only; other numbers are written in digits, with "letzten"
  // added when negative.
  const std::pair<int, const char*> ordinals[] = {{1, "ersten"},   {-1, "letzten"},       {-2, "vorletzten"},
                                                  {-3, "drittletzten"}, {-4, "viertletzten"}, {-5, "fünftletzten"},
                                                  {2, "2."},       {0, "0."},             {-6, "6.letzten"}};
  for (const auto& [n, text] : ordinals) EXPECT_EQ(OrdinalText(n), QString::fromUtf8(text)) << n;
  // The given joining word stands only before the last name, with commas between the others. True
  // picks the short names; 127 is all seven bits.
  EXPECT_EQ(WeekdaysText(127, QStringLiteral(" und "), true), QStringLiteral("Mo, Di, Mi, Do, Fr, Sa und So"));
  EXPECT_EQ(WeekdaysText(64, QStringLiteral(" oder "), false), QStringLiteral("Sonntag"));
  EXPECT_EQ(WeekdaysText(1 + 64, QStringLiteral(" oder "), false), QStringLiteral("Montag oder Sonntag"));
  EXPECT_EQ(WeekdaysText(0, QStringLiteral(" und "), false), QString());
  EXPECT_EQ(FormatDateDMY(platform::DateSerial(2005, 1, 9)), QStringLiteral("09.01.2005"));
  // The added 0.5 is noon. The time must be dropped, as rounding to a whole day could show the
  // 25th.
  EXPECT_EQ(FormatDateDMY(platform::DateSerial(2024, 12, 24) + 0.5), QStringLiteral("24.12.2024"));
}
