// The program's date and time texts for one moment, each in its one form.
#include <gtest/gtest.h>

#include "platform/DateTexts.h"

TEST(DateTexts, EachFormOfOneMoment) {
  // The day part and the time part are added into one value, and the same d goes to each function
  // in the table.
  const platform::Date d = platform::DateSerial(2026, 12, 14) + platform::TimeSerial(9, 5, 30);
  // December 14 has two digits, so DayMonthYear and TwoDigitDayMonthYear give the same text here.
  // The next test tells them apart with January 4.
  const struct {
    QString (*form)(platform::Date);
    const char* text;
  } rows[] = {
      {platform::ShortDate, "14.12.2026"},
      {platform::ShortDateTwoDigitYear, "14.12.26"},
      {platform::LongDate, "Montag, 14. Dezember 2026"},
      {platform::DayMonthYear, "14. Dezember 2026"},
      {platform::TwoDigitDayMonthYear, "14. Dezember 2026"},
      {platform::WeekdayName, "Montag"},
      {platform::ShortTime, "09:05"},
      {platform::LongTime, "09:05:30"},
      {platform::ShortDateTime, "14.12.2026 09:05"},
      {platform::LongDateTime, "14.12.2026 09:05:30"},
  };
  for (const auto& row : rows) EXPECT_EQ(row.form(d), QString::fromUtf8(row.text));
}

TEST(DateTexts, ADayBeforeThe10thWithAndWithoutItsLeadingZero) {
  const platform::Date d = platform::DateSerial(2027, 1, 4);
  EXPECT_EQ(platform::DayMonthYear(d), QStringLiteral("4. Januar 2027"));
  EXPECT_EQ(platform::TwoDigitDayMonthYear(d), QStringLiteral("04. Januar 2027"));
}

TEST(DateTexts, AnIsoDateTimeReadsBackAndNoOtherText) {
  const platform::Date d = platform::DateSerial(2026, 12, 14) + platform::TimeSerial(9, 5, 0);
  EXPECT_EQ(platform::FromIsoDateTime(platform::IsoDateTime(d)), QDateTime(QDate(2026, 12, 14), QTime(9, 5)));
  // Each text fails for its own reason: the German form, a date without a time, month 13 and no
  // text at all. The result must be an invalid QDateTime, not a date moved into range.
  for (const char* text : {"14.12.2026 09:05", "2026-12-14", "2026-13-14 09:05", ""})
    EXPECT_FALSE(platform::FromIsoDateTime(QString::fromUtf8(text)).isValid()) << text;
}
