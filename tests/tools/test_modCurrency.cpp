// The currency table file: reading (blank lines, repeated names, lines without Tab,
// Windows-1252), writing (number form, final empty line, one-step replacement) and the
// delivered default table.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "TestSupport.h"
#include "tests/platform/FileSizeLimit.h"
#include "engine/EngineHost.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Win1252.h"
#include "tools/modConvert.h"
#include "tools/modCurrency.h"

using namespace tools;

namespace {

QString programFolder() {
  // The folder ends in a slash because callers append the file name directly. It is shared between
  // tests and not emptied here, so each test writes or removes the files it depends on.
  const QString folder = testsupport::sandboxDir() + QStringLiteral("/program/");
  QDir().mkpath(folder);
  platform::setProgramFolder(folder);
  return folder;
}

// Stands in for the message window. It is installed globally for as long as it lives, so a test
// creates it before the call that may report something and holds only one at a time.
class RecordingEngineHost : public engine::QuietEngineHost {
 public:
  RecordingEngineHost() { engine::setEngineHost(this); }
  ~RecordingEngineHost() override { engine::setEngineHost(nullptr); }
  // Icon number and text are joined by a space into one entry, and OK is returned at once so that
  // nothing waits for a click.
  platform::MsgResult ShowMessage(const engine::MessageRequest& Request) override {
    messages << QString::number(Request.Icon) + u' ' + Request.Text;
    return platform::IdOk;
  }
  QStringList messages;
};

}  // namespace

TEST(CurrencyFile, ReadsTheTableAsWritten) {
  const CUnitTable table = ParseCurrencies(QStringLiteral(
      "EUR\t\t1\r\nDEM\tEUR\t0.511291881196218\r\n\r\n   \r\nUSD\r\neur\tDEM\t5\r\n CHF \t EUR \t 1.1abc\r\nXY\tEUR\n"));
  // Eight lines go in: the empty one, the one of spaces and the repeated "eur" are dropped,
  // leaving five. Items count from 1, and the last line is read although it ends in a bare line
  // feed.
  ASSERT_EQ(table.Count(), 5);
  EXPECT_EQ(table.Item(1).Name, QStringLiteral("EUR"));
  EXPECT_TRUE(table.Item(1).BaseUnit.isEmpty());
  EXPECT_EQ(table.Item(2).BaseUnit, QStringLiteral("EUR"));
  EXPECT_EQ(table.Item(2).Relation, 0.511291881196218);
  // A line without Tab is a base currency worth 0; "eur" repeats "EUR" and is dropped.
  EXPECT_EQ(table.Item(3).Name, QStringLiteral("USD"));
  EXPECT_TRUE(table.Item(3).BaseUnit.isEmpty());
  EXPECT_EQ(table.Item(3).Relation, 0);
  // Lookup ignores letter case and the first entry wins. Had the later "eur" replaced it, EUR
  // would rest on DEM and DEM on EUR, a loop.
  EXPECT_EQ(table.Find(QStringLiteral("eur"))->Name, QStringLiteral("EUR"));
  // Names and bases are trimmed; the number stops where it ends; no second Tab: 0.
  EXPECT_EQ(table.Item(4).Name, QStringLiteral("CHF"));
  EXPECT_EQ(table.Item(4).BaseUnit, QStringLiteral("EUR"));
  EXPECT_EQ(table.Item(4).Relation, 1.1);
  EXPECT_EQ(table.Item(5).BaseUnit, QStringLiteral("EUR"));
  EXPECT_EQ(table.Item(5).Relation, 0);
  // 100 DM are about 51.13 euro.
  double result = 0;
  // Relation is the worth of one unit in its base, so 100 DEM are 100 * 0.511291881196218 EUR.
  ASSERT_EQ(ConvertUnits(QStringLiteral("DEM"), QStringLiteral("EUR"), 100, result, &table), 0);
  EXPECT_NEAR(result, 51.1291881196218, 1e-9);
}

TEST(CurrencyFile, WritesNumbersWithAPointAndReadsBackTheSameTable) {
  // The first character is the place for the sign: a space for positive numbers, a minus for
  // negative ones. Numbers carry at most 15 significant digits, and exponents have at least two.
  EXPECT_EQ(FormatRelation(0.5), QStringLiteral(" 0.5"));
  EXPECT_EQ(FormatRelation(1.95583), QStringLiteral(" 1.95583"));
  EXPECT_EQ(FormatRelation(1.5e-7), QStringLiteral(" 1.5E-07"));
  EXPECT_EQ(FormatRelation(1e20), QStringLiteral(" 1E+20"));
  EXPECT_EQ(FormatRelation(-2), QStringLiteral("-2"));
  EXPECT_EQ(FormatRelation(1.0 / 3), QStringLiteral(" 0.333333333333333"));

  const CUnitTable table = ParseCurrencies(QStringLiteral("Euro\t\t1\r\nPfund\tEuro\t1.17\r\nYen\tEuro\t0.00607\r\n"));
  const QByteArray bytes = CurrencyFileBytes(table);
  // An empty base still gets its Tab, hence the two Tabs after "Euro"; without it the factor would
  // be read as the base.
  EXPECT_EQ(bytes, QByteArray("Euro\t\t 1\r\nPfund\tEuro\t 1.17\r\nYen\tEuro\t 0.00607\r\n\r\n"));
  const CUnitTable back = ParseCurrencies(QString::fromUtf8(bytes));
  ASSERT_EQ(back.Count(), table.Count());
  for (int i = 1; i <= table.Count(); ++i) {
    EXPECT_EQ(back.Item(i).Name, table.Item(i).Name);
    EXPECT_EQ(back.Item(i).BaseUnit, table.Item(i).BaseUnit);
    // Exact comparison works because these factors have few digits. 1.0 / 3 would be written as
    // 0.333333333333333 and come back as a slightly different number.
    EXPECT_EQ(back.Item(i).Relation, table.Item(i).Relation);
  }
}

TEST(CurrencyFile, LoadsUtf8OrWindows1252AndSavesToTheUserFolder) {
  const QString program = programFolder();
  // In Windows-1252 the "ä" is a single byte that is not valid UTF-8 before an "n", so reading the
  // name correctly shows that the loader falls back to Windows-1252.
  ASSERT_TRUE(platform::writeFileAtomic(program + QStringLiteral("Currency.ini"),
                                        platform::toWin1252(QStringLiteral("Euro\t\t1\r\nDänische Krone\tEuro\t0.134\r\n"))));
  LoadCurrencies();
  ASSERT_TRUE(Currencies);
  ASSERT_EQ(Currencies->Count(), 2);
  EXPECT_EQ(Currencies->Item(2).Name, QStringLiteral("Dänische Krone"));

  ASSERT_TRUE(SaveCurrencies());
  const QString saved = platform::userDataFolder() + QStringLiteral("Currency.ini");
  QByteArray bytes;
  ASSERT_TRUE(platform::readFile(saved, bytes));
  // Saving writes UTF-8 even when the table was read as Windows-1252.
  EXPECT_EQ(bytes, QStringLiteral("Euro\t\t 1\r\nDänische Krone\tEuro\t 0.134\r\n\r\n").toUtf8());
  // From now on the user's copy is read.
  ASSERT_TRUE(platform::writeFileAtomic(program + QStringLiteral("Currency.ini"), QByteArray("Other\t\t1\r\n")));
  LoadCurrencies();
  EXPECT_EQ(Currencies->Item(1).Name, QStringLiteral("Euro"));
  // A copy left in the user folder would hide the program folder's table from later loads.
  QFile::remove(saved);
}

TEST(CurrencyFile, MissingFileGivesAnEmptyTable) {
  programFolder();
  // Both places must be empty, since a file in either one would be loaded.
  QFile::remove(platform::programFolder() + QStringLiteral("Currency.ini"));
  QFile::remove(platform::userDataFolder() + QStringLiteral("Currency.ini"));
  LoadCurrencies();
  // Without a file the pointer is still set, to a table with no entries, so code that runs after
  // loading can use it without a null check.
  ASSERT_TRUE(Currencies);
  EXPECT_EQ(Currencies->Count(), 0);
}

TEST(CurrencyFile, AFailedSaveIsReportedAndLeavesWhatWasThere) {
  programFolder();
  RecordingEngineHost host;
  // A folder where the file should be: nothing can replace it.
  const QString blocked = platform::userDataFolder() + QStringLiteral("Currency.ini");
  // The folder is given contents so that it cannot simply be swapped for a file, and so that the
  // check below can tell whether the failed save touched it.
  ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
  Currencies = std::make_shared<CUnitTable>(ParseCurrencies(QStringLiteral("Euro\t\t1\r\n")));
  EXPECT_FALSE(SaveCurrencies());
  ASSERT_EQ(host.messages.size(), 1);
  EXPECT_TRUE(host.messages[0].startsWith(QStringLiteral("32515 Es tut mir")));
  // The check stops before the error number, so the test does not depend on its value.
  EXPECT_TRUE(host.messages[0].contains(QStringLiteral("Currency.ini\" konnte nicht gespeichert werden (Fehler ")))
      << host.messages[0].toStdString();
  EXPECT_TRUE(QDir(blocked + QStringLiteral("/inside")).exists());
  EXPECT_EQ(Currencies->Count(), 1);  // the table in memory stays
  // The blocking folder has to go, or later tests could not write a Currency.ini here.
  QDir(blocked).removeRecursively();
}

TEST(CurrencyFile, ASaveCutShortKeepsTheOldFileWhole) {
  programFolder();
  RecordingEngineHost host;
  const QString path = platform::userDataFolder() + QStringLiteral("Currency.ini");
  const QByteArray old("Euro\t\t 1\r\nDollar\tEuro\t 0.9\r\n\r\n");
  ASSERT_TRUE(platform::writeFileAtomic(path, old));
  QString text = QStringLiteral("Euro\t\t1\r\n");
  // Both %1 places take the same number, so entry 7 is "Währung 7" worth 7. Each line takes at
  // least 20 bytes, so the 200 lines come to 4000 or more, well past the limit of 1000.
  for (int i = 0; i < 200; ++i) text += QStringLiteral("Währung %1\tEuro\t%1\r\n").arg(i);
  Currencies = std::make_shared<CUnitTable>(ParseCurrencies(text));
  {
    // The inner block keeps the limit to this one save, ahead of the reading and cleaning up that
    // follow.
    const FileSizeLimit disk(1000);  // the disk is full after 1000 bytes
    EXPECT_FALSE(SaveCurrencies());
  }
  QByteArray bytes;
  ASSERT_TRUE(platform::readFile(path, bytes));
  // The old content must be there byte for byte: neither the first 1000 bytes of the new table nor
  // an empty file will do.
  EXPECT_EQ(bytes, old);
  EXPECT_EQ(host.messages.size(), 1);
  QFile::remove(path);
}

TEST(CurrencyFile, DeliveredTableConvertsEveryCurrencyToEuro) {
  QByteArray bytes;
  ASSERT_TRUE(platform::readFile(testsupport::sourceDir() + QStringLiteral("/data/Currency.ini"), bytes));
  const CUnitTable table = ParseCurrencies(platform::decodeTextFile(bytes));
  ASSERT_GT(table.Count(), 30);
  ASSERT_TRUE(table.Find(QStringLiteral("Euro")));
  EXPECT_TRUE(table.Find(QStringLiteral("Euro"))->BaseUnit.isEmpty());
  for (const CUnit& unit : table) {
    double result = 0;
    EXPECT_EQ(ConvertUnits(unit.Name, QStringLiteral("Euro"), 1, result, &table), 0) << unit.Name.toStdString();
    // A factor that is missing or unreadable is read as 0, which the status alone need not reveal;
    // a result above 0 rules it out.
    EXPECT_GT(result, 0) << unit.Name.toStdString();
  }
  for (const char* name : {"Dollar", "US-Dollar", "Pfund", "Franken", "Yen", "DM", "€"})
    EXPECT_TRUE(table.Exists(QString::fromUtf8(name))) << name;
  double result = 0;
  ASSERT_EQ(ConvertUnits(QStringLiteral("Euro"), QStringLiteral("Dollar"), 100, result, &table), 0);
  // This pins the delivered rate. The typed sentences in test_TypedTerms.cpp expect the same
  // 106,53 for 100 Euro in US-Dollar, so a new rate in Currency.ini means changing both.
  EXPECT_NEAR(result, 106.53, 1e-9);
}
