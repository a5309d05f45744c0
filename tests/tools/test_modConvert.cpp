// Unit conversion: one row per dimension and for the names that differ only in letter
// case, the temperature formulas, the failure answers and what the result window shows.
#include <gtest/gtest.h>

#include <cmath>

#include "ToolsTestSupport.h"
#include "engine/Answer.h"
#include "tools/TermActions.h"
#include "tools/modConvert.h"

using namespace tools;

TEST(Units, TableHoldsEveryUnitAndEachReachesItsRoot) {
  InitUnits();
  // The count is fixed, so adding or removing a unit means changing this number, and the roots
  // below too if a new dimension comes in.
  EXPECT_EQ(Units().Count(), 106);
  QStringList roots;
  for (const CUnit& unit : Units()) {
    double value = 0;
    QString root;
    ASSERT_EQ(unit.InBaseUnit(1, value, root, Units()), 0) << unit.Name.toStdString();
    if (!roots.contains(root)) roots << root;
  }
  // Roots are listed in the order they first turn up, so this also depends on the order of the
  // table. K, °C and °F are three separate roots because a factor alone cannot express the shift
  // between their zero points; "m²" and "m³" stand apart from "mm", which keeps areas and volumes
  // from converting to lengths.
  EXPECT_EQ(roots, (QStringList{"mm", "bit", "s", "g", "W", "J", "m/s", "N", "m²", "K", "°C", "°F", "Pa", "m³"}));
}

TEST(Units, ConversionsInEveryDimension) {
  const struct {
    const char* from;
    const char* to;
    double amount;
    double expected;
  } rows[] = {
      {"km", "m", 5, 5000},
      {"in", "cm", 2.5, 6.35},
      {"mi", "km", 1, 1.609344},
      {"MB", "KB", 1, 1024},
      {"mb", "KB", 1, 1024},  // no unit is written "mb": the megabyte
      {"Mbit", "bit", 1, 1048576},
      {"h", "min", 2, 120},
      {"wo", "h", 1, 168},
      {"kg", "lb", 1, 1 / 0.45359237},
      {"Pd (metr.)", "g", 1, 500},
      {"Mt", "kg", 1, 1e9},
      {"PS", "W", 1, 735.49875},
      {"mW", "kW", 1, 1000},  // no milliwatt in the table: the megawatt
      {"MJ", "kWh", 1, 1 / 3.6},
      {"mJ", "J", 1, 0.001},
      {"Mj", "J", 1, 1e6},
      {"kcal", "kJ", 1, 4.1868},
      {"Nm", "J", 1, 1},
      {"NM", "J", 1, 1},
      {"nm", "mm", 1, 0.000001},
      {"km/h", "m/s", 36, 10},
      {"knot", "km/h", 1, 1.852},
      {"kp", "N", 1, 9.80665},
      {"MN", "mN", 1, 1e9},
      {"ha", "m²", 1, 10000},
      {"sq ft", "m²", 1, 0.092903412},
      {"bar", "hPa", 1, 1000},
      {"mbar", "Pa", 1, 100},
      {"l", "ml", 1, 1000},
      {"m³", "l", 1, 1000},
      {"°C", "°F", 100, 212},
      {"K", "°C", 0, -273.15},
      {"°F", "K", 32, 273.15},
      {"°c", "k", 0, 273.15},
  };
  // Letter case decides only where spellings compete: "mJ" gives 0.001 J and "Mj" gives 1e6 J,
  // while "NM" still finds the newton metre and "nm" stays a length.
  for (const auto& row : rows) {
    double result = 0;
    const QString from = QString::fromUtf8(row.from);
    const QString to = QString::fromUtf8(row.to);
    ASSERT_EQ(ConvertUnits(from, to, row.amount, result, nullptr), 0) << row.from << " → " << row.to;
    // The tolerance is relative above 1 and absolute below it. For MN to mN, with 1e9 expected, it
    // allows a difference of 1; for nm to mm, with 0.000001 expected, it allows 1e-9.
    EXPECT_NEAR(result, row.expected, 1e-9 * std::max(1.0, std::fabs(row.expected))) << row.from << " → " << row.to;
    // And back again.
    double back = 0;
    // The way back starts from the computed result, so a formula and its inverse that do not match
    // are caught, as with 32 °F to 273.15 K and back to 32.
    ASSERT_EQ(ConvertUnits(to, from, result, back, nullptr), 0) << row.to << " → " << row.from;
    EXPECT_NEAR(back, row.amount, 1e-9 * std::max(1.0, std::fabs(row.amount))) << row.to << " → " << row.from;
  }
}

TEST(Units, FailuresAreAnswered) {
  const struct {
    const char* from;
    const char* to;
    int status;
    const char* answer;
  } rows[] = {
      {"K", "m", -1, "die Einheiten \"K\" und \"m\" sind nicht kompatibel."},
      {"m", "K", -1, "die Einheiten \"m\" und \"K\" sind nicht kompatibel."},
      {"kg", "m", -1, "die Einheiten \"kg\" und \"m\" sind nicht kompatibel."},
      {"xyz", "m", -2, "die Einheit \"xyz\" konnte nicht gefunden werden oder eine Umrechnung war nicht möglich."},
      {"m", "xyz", -2, "die Einheit \"xyz\" konnte nicht gefunden werden oder eine Umrechnung war nicht möglich."},
      {"°C", "xyz", -2, "die Einheit \"xyz\" konnte nicht gefunden werden oder eine Umrechnung war nicht möglich."},
  };
  for (const auto& row : rows) {
    // The three "xyz" rows expect the same text, so without clearing, an answer left by the
    // previous row could pass for this one.
    engine::ClearAnswer();
    double result = 0;
    // -1 means both units are known but have no common root, and the answer names them in the
    // order given. -2 means a unit was not found, and the answer names that unit whichever side it
    // stands on, even when the other is a temperature.
    EXPECT_EQ(ConvertUnits(QString::fromUtf8(row.from), QString::fromUtf8(row.to), 1, result, nullptr), row.status)
        << row.from << " → " << row.to;
    EXPECT_EQ(engine::AnswerText, QString::fromUtf8(row.answer));
    EXPECT_EQ(engine::AnswerIcon, engine::IconWarning);
  }
}

TEST(Units, CheckUnitResolvesTypedNames) {
  // "KM" and "Min" are accepted despite their letter case, just as in a conversion; unknown and
  // empty names are refused.
  for (const char* known : {"KM", "Min", "M", "km/h", "°C", "mb", "Pd (metr.)"})
    EXPECT_TRUE(CheckUnit(QString::fromUtf8(known), nullptr)) << known;
  EXPECT_FALSE(CheckUnit(QStringLiteral("xyz"), nullptr));
  EXPECT_FALSE(CheckUnit(QString(), nullptr));
}

TEST(Units, ConvertCommandShowsBothLinesAndKeepsTheAmount) {
  RecordingResultHost host;
  LastAnswer = 0;
  ASSERT_TRUE(ConvertCommand(QStringLiteral("km"), QStringLiteral("m"), QStringLiteral("5"), nullptr));
  // What is kept as "ans" is the amount typed, not the 5000 it converts to.
  EXPECT_EQ(LastAnswer, 5);
  ASSERT_TRUE(ConvertCommand(QStringLiteral("in"), QStringLiteral("cm"), QStringLiteral("2,5"), nullptr));
  // "ans" is 2.5 here, the amount of the inch conversion, so "ans*2" gives 5 mJ. Had the result of
  // 6.35 been kept, this would read 12,7 mJ.
  ASSERT_TRUE(ConvertCommand(QStringLiteral("mj"), QStringLiteral("J"), QStringLiteral("ans*2"), nullptr));
  ASSERT_TRUE(ConvertCommand(QStringLiteral("km"), QStringLiteral("m"), QStringLiteral("1E-15"), nullptr));
  ASSERT_TRUE(ConvertCommand(QStringLiteral("nm"), QStringLiteral("m"), QStringLiteral("1"), nullptr));
  const QString caption = QStringLiteral("Umrechnungsergebnis:");
  // The amount 1E-15 is taken as 0 before it is converted, so both lines show 0. The result 1E-09
  // m in the last row is small too, but stays as it is.
  EXPECT_EQ(host.shown, (QList<QStringList>{{caption, "5 km =", "5000 m"},
                                            {caption, "2,5 in =", "6,35 cm"},
                                            {caption, "5 mJ =", "0,005 J"},
                                            {caption, "0 km =", "0 m"},
                                            {caption, "1 nm =", "1E-09 m"}}));
}

TEST(Units, ConvertCommandFailures) {
  RecordingResultHost host;
  LastAnswer = 3;
  engine::ClearAnswer();
  // The amount is solved before the units are converted. When that fails, the solver's answer is
  // given and "ans" keeps its 3.
  EXPECT_FALSE(ConvertCommand(QStringLiteral("km"), QStringLiteral("m"), QStringLiteral("1/0"), nullptr));
  EXPECT_EQ(engine::AnswerText,
            QStringLiteral("der Term konnte nicht gelöst werden.\r\nman kann leider nicht durch 0 dividieren."));
  EXPECT_EQ(LastAnswer, 3);
  // The amount is kept even when the conversion itself fails.
  EXPECT_FALSE(ConvertCommand(QStringLiteral("kg"), QStringLiteral("m"), QStringLiteral("4"), nullptr));
  // The answer was not cleared between the two calls: the second failure has to replace the first
  // text, not add to it.
  EXPECT_EQ(engine::AnswerText, QStringLiteral("die Einheiten \"kg\" und \"m\" sind nicht kompatibel."));
  EXPECT_EQ(LastAnswer, 4);
  EXPECT_TRUE(host.shown.isEmpty());
}

TEST(Units, ALoopInAChainIsAMissingUnit) {
  CUnitTable table;
  // A rests on B and B on A, so following the bases from A never arrives at a root. The conversion
  // has to notice this and give up, or it would not return.
  table.Add(CUnit{QStringLiteral("A"), QStringLiteral("B"), 2, false}, QStringLiteral("A"));
  table.Add(CUnit{QStringLiteral("B"), QStringLiteral("A"), 3, false}, QStringLiteral("B"));
  table.Add(CUnit{QStringLiteral("C"), QString(), 1, false}, QStringLiteral("C"));
  double result = 0;
  engine::ClearAnswer();
  EXPECT_EQ(ConvertUnits(QStringLiteral("A"), QStringLiteral("C"), 1, result, &table), -2);
  // Only the start of the answer is checked, which leaves open which unit of the loop it names.
  EXPECT_TRUE(engine::AnswerText.startsWith(QStringLiteral("die Einheit \""))) << engine::AnswerText.toStdString();
}
