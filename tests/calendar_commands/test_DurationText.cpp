// Field parsing through the date, time and duration blocks, and the German span wording.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "TestSupport.h"
#include "calendar_commands/DateTimeText.h"
#include "engine/CommandBlocks.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

using namespace calendar_commands;

namespace {

// A program folder with small command blocks whose answers show how the results are read.
void writeBlocks(bool withTimelen) {
  const QString folder = testsupport::sandboxDir() + QStringLiteral("/blocks/");
  QDir().mkpath(folder);
  const auto write = [&folder](const char* name, const char* text) {
    QFile f(folder + QString::fromLatin1(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  write("date.obc",
        "Syntax=morgen\nCommand=return\ttdy;+1d\n#\n"
        "Syntax=kaputt\nCommand=return\ttdy;+1d;+1x;+5d\n#\n"
        "Syntax=nie\nCommand=return\tnix\n");
  write("time.obc", "Syntax=mittag\nCommand=return\t12:0:0\n");
  if (withTimelen)
    write("timelen.obc",
          "Syntax=zwei stunden\nCommand=return\t\t+2h\n#\n"
          "Syntax=ein tag\nCommand=return\t+1d\n#\n"
          "Syntax=anderthalb tage\nCommand=return\t+1d\t+12h\n#\n"
          "Syntax=minus\nCommand=return\t\t-90s\n");
  platform::setProgramFolder(folder);
  // Blocks an earlier test of this process read are read again from here.
  engine::CommandBlocks.clear();
}

}  // namespace

TEST(DateTimeText, KindsAndFailures) {
  writeBlocks(true);
  platform::Clock::setNow(QDateTime(QDate(2024, 5, 15), QTime(9, 0)));
  EXPECT_EQ(ParseDateTimeText(QString(), KindDate), -1);
  EXPECT_EQ(ParseDateTimeText(QStringLiteral("morgen"), KindDate), platform::DateSerial(2024, 5, 16));
  // The expression fails at a later step: the value as far as it got.
  EXPECT_EQ(ParseDateTimeText(QStringLiteral("kaputt"), KindDate), platform::DateSerial(2024, 5, 16));
  EXPECT_EQ(ParseDateTimeText(QStringLiteral("nie"), KindDate), 0);
  EXPECT_EQ(ParseDateTimeText(QStringLiteral("übermorgen"), KindDate), -1);
  EXPECT_DOUBLE_EQ(ParseDateTimeText(QStringLiteral("Mittag"), KindTime), 0.5);
  EXPECT_NEAR(ParseDateTimeText(QStringLiteral("zwei stunden"), KindDuration), 2.0 / 24, 1e-9);
  EXPECT_EQ(ParseDurationSeconds(QStringLiteral("zwei stunden")), 7200);
  EXPECT_EQ(ParseDurationSeconds(QStringLiteral("ein tag")), 86400);
  EXPECT_EQ(ParseDurationSeconds(QStringLiteral("anderthalb tage")), 129600);
  EXPECT_EQ(ParseDurationSeconds(QStringLiteral("minus")), -90);
  EXPECT_EQ(ParseDurationSeconds(QStringLiteral("gar nichts")), 0);
  platform::Clock::reset();
}

TEST(DateTimeText, MissingDurationBlockMakesEveryDurationZero) {
  writeBlocks(false);
  EXPECT_EQ(ParseDurationSeconds(QStringLiteral("zwei stunden")), 0);
  EXPECT_EQ(ParseDateTimeText(QStringLiteral("zwei stunden"), KindDuration), -1);
}

TEST(DateTimeText, DurationText) {
  const std::tuple<int, bool, const char*> cases[] = {
      {60, false, "1 Minute"},
      {120, false, "2 Minuten"},
      {3600, false, "1 Stunde"},
      {5400, false, "1 Stunde 30 Min."},
      {125, false, "2 Min. 5 Sekunden"},
      {3725, false, "1 Stunde 125 Sekunden"},
      {45, false, "45 Sekunden"},
      {1, false, "1 Sekunde"},
      {7200, false, "2 Stunden"},
      {9000, false, "2 Stunden 30 Min."},
      {0, false, ""},
      {-60, false, ""},
      {61, true, "2 Minuten"},
      {3601, true, "1 Stunde 1 Min."},
      {30, true, "1 Minute"},
  };
  for (const auto& [seconds, round, text] : cases)
    EXPECT_EQ(DurationText(seconds, round), QString::fromUtf8(text)) << seconds;
}
