/*
 * Checks the Basic-style runtime functions: dates held as OLE doubles, rounding, German number and
 * date texts, one-based string functions and pattern matching. Most tests run a table of inputs
 * and expected results through one function and print the input on failure. Date expectations are
 * written as QDateTime and cross over with dateTimeToOle() and oleToDateTime(), so the first test,
 * which pins those two down, carries the later date tests. Dates before 30.12.1899 get special
 * care, because there the plain number does not grow with time. Only the last test touches shared
 * state: it fixes the clock and resets it at its end.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/Clock.h"
#include "platform/Runtime.h"

using namespace platform;

namespace {
// A date given alone means midnight, which is an OLE value without a fraction.
QDateTime dt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }
}  // namespace

// Day 0 is 30.12.1899. The whole part picks the day and the size of the fraction the time, even
// below zero: -1.25 is day -1 (29.12.) plus 0.25 of a day, so 06:00, not 18:00 on the 28th. In the
// last case 45296 is 12 * 3600 + 34 * 60 + 56 seconds.
TEST(RuntimeDates, OleValuesConvertBothWaysIncludingNegativeOnes) {
  const struct { double ole; QDateTime when; } cases[] = {
      {0.0, dt(1899, 12, 30)},
      {1.0, dt(1899, 12, 31)},
      {2.5, dt(1900, 1, 1, 12)},
      {-1.0, dt(1899, 12, 29)},
      {-1.25, dt(1899, 12, 29, 6)},  // the time counts forwards from the day
      {-2.75, dt(1899, 12, 28, 18)},
      {46380.0 + 45296.0 / 86400.0, dt(2026, 12, 24, 12, 34, 56)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(oleToDateTime(c.ole), c.when) << c.ole;
    EXPECT_DOUBLE_EQ(dateTimeToOle(c.when), c.ole) << c.when.toString().toStdString();
  }
  // Rounded to the nearest second, carrying into the next day.
  EXPECT_EQ(oleToDateTime(1.0 - 0.2 / 86400.0), dt(1899, 12, 31));
  // Day -1 with a time just short of 24:00 rounds up to midnight and so carries forward to day 0,
  // although the plain number lies next to -2.
  EXPECT_EQ(oleToDateTime(-1.0 - 0.9999999), dt(1899, 12, 30));
  EXPECT_EQ(Second(0.5 + 0.6 / 86400.0), 1);
  // The sign belongs to the day part alone; the time part of a negative value comes back positive.
  EXPECT_DOUBLE_EQ(DateValueOf(-1.25), -1.0);
  EXPECT_DOUBLE_EQ(TimeValueOf(-1.25), 0.25);
  EXPECT_DOUBLE_EQ(DateValueOf(2.75), 2.0);
}

// Month 0 is December of the year before and day 0 the last day of the month before, so day -30 of
// January 2026 counts back from 31 December to 1 December. Years of two digits get a century: 26
// becomes 2026, 99 becomes 1999.
TEST(RuntimeDates, DateSerialCarriesOverflowLikeBasic) {
  const struct { int y, m, d; QDate expected; } cases[] = {
      {2026, 13, 1, QDate(2027, 1, 1)},  {2026, 0, 1, QDate(2025, 12, 1)},  {2026, -1, 15, QDate(2025, 11, 15)},
      {2026, 3, 0, QDate(2026, 2, 28)},  {2024, 3, 0, QDate(2024, 2, 29)},  {2026, 1, 32, QDate(2026, 2, 1)},
      {2026, 1, -30, QDate(2025, 12, 1)}, {2026, 25, 1, QDate(2028, 1, 1)}, {26, 5, 1, QDate(2026, 5, 1)},
      {99, 5, 1, QDate(1999, 5, 1)},     {1899, 12, 29, QDate(1899, 12, 29)},
  };
  for (const auto& c : cases) EXPECT_EQ(oleToDate(DateSerial(c.y, c.m, c.d)), c.expected) << c.y << "-" << c.m << "-" << c.d;
  EXPECT_DOUBLE_EQ(TimeSerial(12, 30, 0), 0.5 + 30.0 / 1440.0);
}

TEST(RuntimeDates, PartsAndWeekday) {
  const double d = dateTimeToOle(dt(2026, 12, 13, 23, 59, 58));  // a Sunday
  EXPECT_EQ(Year(d), 2026);
  EXPECT_EQ(Month(d), 12);
  EXPECT_EQ(Day(d), 13);
  EXPECT_EQ(Hour(d), 23);
  EXPECT_EQ(Minute(d), 59);
  EXPECT_EQ(Second(d), 58);
  // Without a second argument the week starts on Sunday as day 1; passing 2 makes Monday day 1.
  EXPECT_EQ(Weekday(d), 1);
  EXPECT_EQ(Weekday(d + 6), 7);    // Saturday
  EXPECT_EQ(Weekday(d, 2), 7);     // Monday first: Sunday is the 7th
  EXPECT_EQ(Weekday(d + 1, 2), 1);
  // -1.5 is noon on day -1. Rounding down to -2 would land on the 28th, a Thursday, and give 5.
  EXPECT_EQ(Weekday(-1.5), 6);     // 29 Dec 1899 was a Friday
}

// Month, quarter and year steps keep the day where the target month has it and otherwise take its
// last day: 31 January plus one quarter is 30 April. "w" adds plain days just as "d" does, the
// interval's case does not matter, and a fractional count is cut off, so 1.9 days add one.
TEST(RuntimeDates, DateAddFollowsBasic) {
  const double base = dateTimeToOle(dt(2026, 1, 31, 10, 0, 0));
  const struct { const char* iv; double n; QDateTime expected; } cases[] = {
      {"m", 1, dt(2026, 2, 28, 10)},   {"m", 13, dt(2027, 2, 28, 10)}, {"m", -2, dt(2025, 11, 30, 10)},
      {"yyyy", -2, dt(2024, 1, 31, 10)}, {"q", 1, dt(2026, 4, 30, 10)}, {"d", 1, dt(2026, 2, 1, 10)},
      {"w", 2, dt(2026, 2, 2, 10)},    {"ww", 1, dt(2026, 2, 7, 10)},  {"h", 15, dt(2026, 2, 1, 1)},
      {"n", -601, dt(2026, 1, 30, 23, 59)}, {"s", 86400, dt(2026, 2, 1, 10)}, {"D", 1.9, dt(2026, 2, 1, 10)},
  };
  for (const auto& c : cases) EXPECT_EQ(oleToDateTime(DateAdd(QString::fromLatin1(c.iv), c.n, base)), c.expected) << c.iv << " " << c.n;
  // Into negative values: 1899-12-30 06:00 minus one day.
  EXPECT_DOUBLE_EQ(DateAdd(QStringLiteral("d"), -1, 0.25), -1.25);
  // 06:00 on day 0 less 12 hours is 18:00 on day -1, written -1.75. Plain subtraction would give
  // -0.25, which reads as 06:00 on day 0 again.
  EXPECT_DOUBLE_EQ(DateAdd(QStringLiteral("h"), -12, 0.25), -1.75);
  EXPECT_EQ(oleToDateTime(DateAdd(QStringLiteral("m"), 1, dateTimeToOle(dt(2024, 1, 29)))), dt(2024, 2, 29));
}

TEST(RuntimeDates, DaysBefore1899JoinAndCompareOnTheTimeLine) {
  // Day and time joined, then read back; before 30.12.1899 the plain sum of the two values
  // names another moment.
  const struct { QDateTime day; double time; QDateTime expected; } cases[] = {
      {dt(100, 1, 1), 0.5, dt(100, 1, 1, 12)},
      {dt(100, 1, 1), 13.0 / 24, dt(100, 1, 1, 13)},
      {dt(1899, 12, 29), 0.75, dt(1899, 12, 29, 18)},
      {dt(1899, 12, 29), 1.25, dt(1899, 12, 30, 6)},    // over midnight onto day 0
      {dt(1899, 12, 30), -0.25, dt(1899, 12, 29, 18)},  // a span back from day 0
      {dt(2026, 3, 11), 0.5, dt(2026, 3, 11, 12)},
  };
  for (const auto& c : cases) {
    // 1.1.100 is -657434. Adding 0.5 directly would give -657433.5, noon on 2 January; the joined
    // value has to be -657434.5.
    const Date joined = DatePlusTime(dateTimeToOle(c.day), c.time);
    EXPECT_EQ(oleToDateTime(joined), c.expected) << c.day.toString().toStdString();
    // Both ways back must return the identical double, so a value can go through seconds or
    // moments without drifting.
    EXPECT_EQ(OleFromSeconds(OleSeconds(joined)), joined);
    EXPECT_EQ(OleFromMoment(OleMoment(joined)), joined);
    // A moment counts days evenly along the time line, so times 86400 it matches the seconds; the
    // tolerance only absorbs floating-point error.
    EXPECT_NEAR(OleMoment(joined) * 86400.0, double(OleSeconds(joined)), 1e-3);
  }
  // 12:00 comes before 13:00 on 1.1.100 on the time line, though not as plain values.
  const Date noon = DatePlusTime(DateSerial(100, 1, 1), 0.5), one = DatePlusTime(DateSerial(100, 1, 1), 13.0 / 24);
  // Noon is -657434.5 and 13:00 about -657434.54, so comparing the plain values puts the later
  // time first.
  EXPECT_GT(noon, one);
  EXPECT_LT(OleSeconds(noon), OleSeconds(one));
  EXPECT_EQ(OleSeconds(one) - OleSeconds(noon), 3600);
  EXPECT_LT(OleMoment(noon), OleMoment(one));
  // Moments shifted across 30.12.1899 and back to plain values.
  const struct { Date value; double moment; } moments[] = {
      {0.75, 0.75}, {-1.25, -0.75}, {-1.75, -0.25}, {-0.5, 0.5}, {-2.0, -2.0}, {-657434.5, -657433.5},
  };
  for (const auto& m : moments) {
    // Exact comparison works here because halves and quarters have exact binary forms. -1.25
    // becomes -1 + 0.25 = -0.75.
    EXPECT_EQ(OleMoment(m.value), m.moment) << m.value;
    // Both -0.5 and 0.5 mean noon on day 0, so the way back gives 0.5 and cannot restore the sign.
    if (m.value != -0.5) {  // -0.5 is 0.5
      EXPECT_EQ(OleFromMoment(m.moment), m.value) << m.value;
    }
  }
  // 06:00 on day 0 is moment 0.25; half a day earlier is -0.25, which turns into -1.75, 18:00 on
  // the 29th.
  EXPECT_EQ(oleToDateTime(OleFromMoment(OleMoment(DateSerial(1899, 12, 30) + 0.25) - 0.5)), dt(1899, 12, 29, 18));
}

// What counts is the number of boundaries crossed, not the time elapsed: 23:00 to 01:00 is one
// day, 10:59 to 11:01 one hour. "ww" counts starts of weeks, while "w" counts full spans of seven
// days, so the 13 days from 1 to 14 December give 1.
TEST(RuntimeDates, DateDiffCountsBoundaries) {
  const struct { const char* iv; QDateTime a, b; qint64 expected; } cases[] = {
      {"d", dt(2026, 1, 1, 23), dt(2026, 1, 2, 1), 1},
      {"d", dt(2026, 1, 2), dt(2026, 1, 1, 23), -1},
      {"yyyy", dt(2026, 12, 31), dt(2027, 1, 1), 1},
      {"m", dt(2026, 1, 31), dt(2026, 2, 1), 1},
      {"m", dt(2026, 3, 1), dt(2025, 12, 31), -3},
      {"q", dt(2026, 3, 31), dt(2026, 4, 1), 1},
      {"ww", dt(2026, 12, 12), dt(2026, 12, 13), 1},  // Saturday to Sunday
      {"ww", dt(2026, 12, 13), dt(2026, 12, 19), 0},
      {"w", dt(2026, 12, 1), dt(2026, 12, 14), 1},
      {"h", dt(2026, 1, 1, 10, 59), dt(2026, 1, 1, 11, 1), 1},
      {"n", dt(2026, 1, 1, 10, 0, 59), dt(2026, 1, 1, 10, 1, 0), 1},
      {"s", dt(2026, 1, 1), dt(2026, 1, 2), 86400},
      {"d", dt(1899, 12, 29, 18), dt(1899, 12, 31, 1), 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DateDiff(QString::fromLatin1(c.iv), dateTimeToOle(c.a), dateTimeToOle(c.b)), c.expected) << c.iv;
  // Monday-first weeks: Sunday to Monday crosses one.
  EXPECT_EQ(DateDiff(QStringLiteral("ww"), dateTimeToOle(dt(2026, 12, 13)), dateTimeToOle(dt(2026, 12, 14)), 2), 1);
  // With weeks starting on Monday, Saturday and Sunday share a week; the same pair gives 1 in the
  // table above.
  EXPECT_EQ(DateDiff(QStringLiteral("ww"), dateTimeToOle(dt(2026, 12, 12)), dateTimeToOle(dt(2026, 12, 13)), 2), 0);
}

TEST(RuntimeNumbers, RoundingHalvesToEven) {
  const struct { double x; double even; } cases[] = {
      {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {7, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundEven(c.x), c.even) << c.x;
    EXPECT_EQ(CLng(c.x), qint64(c.even)) << c.x;
  }
  // Int goes down to the next lower whole number, Fix cuts towards zero; they differ only below
  // zero.
  EXPECT_EQ(Int(-1.5), -2);
  EXPECT_EQ(Fix(-1.5), -1);
  // Halves go to the even digit at the chosen decimal too: 2.345 ends on 4, 2.355 on 6.
  EXPECT_DOUBLE_EQ(RoundTo(2.345, 2), 2.34);
  EXPECT_DOUBLE_EQ(RoundTo(2.355, 2), 2.36);
  EXPECT_DOUBLE_EQ(RoundTo(-1.25, 1), -1.2);
}

TEST(RuntimeNumbers, GermanNumberTextsBothWays) {
  const struct { const char* text; bool ok; double value; } parse[] = {
      {"3,5", true, 3.5},      {"-2", true, -2},         {"1.234,5", true, 1234.5}, {" 12 ", true, 12},
      {"1234,125", true, 1234.125}, {"+0,25", true, 0.25}, {"abc", false, 0},    {"", false, 0},
      {"1,2,3", false, 0},     {"12a", false, 0},        {",5", true, 0.5},
  };
  for (const auto& c : parse) {
    // Starts as the opposite of the expected answer, so a parser that never sets the flag fails
    // the check.
    bool ok = !c.ok;
    EXPECT_DOUBLE_EQ(CDblGerman(QString::fromUtf8(c.text), &ok), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(IsNumericGerman(QString::fromUtf8(c.text)), c.ok) << c.text;
  }
  const struct { double x; const char* text; } str[] = {
      {3.5, "3,5"}, {-2, "-2"}, {1234.125, "1234,125"}, {0, "0"}, {0.1 + 0.2, "0,3"}, {1e6, "1000000"},
  };
  for (const auto& c : str) EXPECT_EQ(StrGerman(c.x), QString::fromUtf8(c.text)) << c.x;
  EXPECT_EQ(FormatGerman(3.5, 2), QStringLiteral("3,50"));
  EXPECT_EQ(FormatGerman(1234567.891, 2, true), QStringLiteral("1.234.567,89"));
  EXPECT_EQ(FormatGerman(1234567.891, 1), QStringLiteral("1234567,9"));
  // A value that rounds to zero loses its minus sign.
  EXPECT_EQ(FormatGerman(-0.001, 2), QStringLiteral("0,00"));
}

// Blanks inside the number are skipped, and reading stops at the first character that does not
// fit. The decimal sign is the point here, so "3,75" gives 3, and an exponent without digits is
// dropped.
TEST(RuntimeNumbers, ValReadsALeadingNumber) {
  const struct { const char* text; double value; } cases[] = {
      {"12abc", 12}, {" 1 2 3", 123}, {"3.75 Euro", 3.75}, {"3,75", 3}, {"-4.5e2x", -450},
      {"abc", 0},    {"", 0},         {"&H1F", 31},        {"&o17", 15}, {".5", 0.5}, {"1e", 1},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(RuntimeStrings, OneBasedFunctions) {
  const QString s = QStringLiteral("Hallo Welt, hallo");
  EXPECT_EQ(Left(s, 5), QStringLiteral("Hallo"));
  EXPECT_EQ(Left(s, 0), QString());
  EXPECT_EQ(Right(s, 5), QStringLiteral("hallo"));
  EXPECT_EQ(Right(s, 99), s);
  EXPECT_EQ(Mid(s, 7, 4), QStringLiteral("Welt"));
  EXPECT_EQ(Mid(s, 7), QStringLiteral("Welt, hallo"));
  EXPECT_EQ(Mid(s, 99), QString());
  const struct { qsizetype start; const char* what; bool ci; qsizetype pos; } instr[] = {
      {1, "hallo", false, 13}, {1, "hallo", true, 1}, {2, "hallo", true, 13}, {1, "xyz", false, 0},
      {3, "", false, 3},       {99, "a", false, 0},
  };
  for (const auto& c : instr) EXPECT_EQ(InStr(c.start, s, QString::fromUtf8(c.what), c.ci), c.pos) << c.what;
  // An empty search text is found at the start position, as in the table, but not in an empty
  // text.
  EXPECT_EQ(InStr(QString(), QStringLiteral("")), 0);
  EXPECT_EQ(InStrRev(s, QStringLiteral("l")), 16);
  EXPECT_EQ(InStrRev(s, QStringLiteral("l"), 10), 9);
  EXPECT_EQ(InStrRev(s, QStringLiteral("HALLO"), -1, true), 13);
  // The match covers positions 13 to 17 and would reach past 16.
  EXPECT_EQ(InStrRev(s, QStringLiteral("hallo"), 16), 0);  // must fit before the start
  EXPECT_EQ(Replace(s, QStringLiteral("hallo"), QStringLiteral("Tschüss"), true), QStringLiteral("Tschüss Welt, Tschüss"));
  // Only blanks are trimmed; the tab stays and protects the blank before it.
  EXPECT_EQ(Trim(QStringLiteral("  a b \t ")), QStringLiteral("a b \t"));
  EXPECT_EQ(Space(3) + StringOf(2, QLatin1Char('x')), QStringLiteral("   xx"));
  EXPECT_EQ(Asc(QStringLiteral("€")), 128);
  EXPECT_EQ(Asc(QStringLiteral("ä")), 228);
  EXPECT_EQ(Asc(QStringLiteral("?")), 63);
  // Characters outside Windows-1252 give their Unicode value instead of the 63 of a question mark.
  EXPECT_EQ(Asc(QStringLiteral("日")), 0x65E5);
  EXPECT_EQ(Chr(128), QStringLiteral("€"));
  EXPECT_EQ(Chr(252), QStringLiteral("ü"));
}

// The pattern must cover the whole text. "#" stands for one digit, and brackets turn "*" or "-"
// into ordinary characters.
TEST(RuntimeStrings, LikePatterns) {
  const struct { const char* s; const char* pattern; bool ci; bool match; } cases[] = {
      {"Termin.txt", "*.txt", false, true}, {"Termin.TXT", "*.txt", false, false}, {"Termin.TXT", "*.txt", true, true},
      {"a1b", "a#b", false, true},          {"axb", "a#b", false, false},          {"abc", "a?c", false, true},
      {"abc", "a[a-c]c", false, true},      {"adc", "a[!a-c]c", false, true},      {"abc", "a[!a-c]c", false, false},
      {"a*c", "a[*]c", false, true},        {"abc", "a[*]c", false, false},        {"", "*", false, true},
      {"abc", "ab", false, false},          {"ab", "abc", false, false},           {"x-y", "x[-]y", false, true},
      {"Montag", "m*g", true, true},        {"aXbXc", "a*b*c", false, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Like(QString::fromUtf8(c.s), QString::fromUtf8(c.pattern), c.ci), c.match) << c.s << " like " << c.pattern;
}

// "mm" means minutes after an hour and the month elsewhere. In "y q w ww" the 5 March is day 64
// (31 + 28 + 5), and Thursday is weekday 5 counted from Sunday.
TEST(RuntimeGermanDates, FormatDateUsesGermanNames) {
  const double d = dateTimeToOle(dt(2026, 3, 5, 9, 7, 3));  // a Thursday
  const struct { const char* pattern; const char* text; } cases[] = {
      {"dd.mm.yyyy", "05.03.2026"},  {"d.m.yy", "5.3.26"},      {"dddd, d. mmmm yyyy", "Donnerstag, 5. März 2026"},
      {"ddd mmm", "Do Mrz"},         {"hh:nn:ss", "09:07:03"},  {"h:mm", "9:07"},
      {"\"Uhr\" hh", "Uhr 09"},      {"dd/mm", "05/03"},        {"y q w ww", "64 1 5 10"},
      {"ddddd", "05.03.2026"},       {"dddddd", "Donnerstag, 5. März 2026"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDate(d, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text)) << c.pattern;
}

TEST(RuntimeGermanDates, IsDateAndCDate) {
  // Texts without a year take it from the clock, so "24.12." needs a fixed one to give 2026.
  Clock::setNow(dt(2026, 6, 1, 8));
  const struct { const char* text; bool ok; QDateTime when; } cases[] = {
      {"24.12.2026", true, dt(2026, 12, 24)},    {"24.12.", true, dt(2026, 12, 24)},
      {"24.12", true, dt(2026, 12, 24)},        {"1.2.27", true, dt(2027, 2, 1)},
      {"24.12.2026 12:30", true, dt(2026, 12, 24, 12, 30)}, {"12:30", true, dt(1899, 12, 30, 12, 30)},
      {"7:05:09", true, dt(1899, 12, 30, 7, 5, 9)},       {"31.2.2026", false, {}},
      {"25:00", false, {}},                     {"Montag", false, {}},
      {"", false, {}},                          {"1.1.1800", true, dt(1800, 1, 1)},
      {"24. Dezember 2026", true, dt(2026, 12, 24)}, {"3. Mär", true, dt(2026, 3, 3)},
      {"1 jan 27 8:15", true, dt(2027, 1, 1, 8, 15)}, {"24. Dezember 12:30", true, dt(2026, 12, 24, 12, 30)},
      {"2026-02-01", true, dt(2026, 2, 1)},     {"24. Dezemba", false, {}},
  };
  for (const auto& c : cases) {
    bool ok = !c.ok;
    const double v = CDateGerman(QString::fromUtf8(c.text), &ok);
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(IsDateGerman(QString::fromUtf8(c.text)), c.ok) << c.text;
    // Refused texts have no expected moment. Unlike DateSerial, the parser does not carry 31.2.
    // into March.
    if (c.ok) {
      EXPECT_EQ(oleToDateTime(v), c.when) << c.text;
    }
  }
  // The fixed time would otherwise stay in force for tests that run later in the same process.
  Clock::reset();
}
