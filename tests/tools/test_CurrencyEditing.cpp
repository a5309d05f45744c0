// The currency editor's working copies without its window: which bases are offered, what
// a typed name or factor does, and what new, deleted and saved currencies look like.
// The working set is EUR ← DEM ← DM and EUR ← USD unless a test says otherwise.
#include <gtest/gtest.h>

#include "tools/CurrencyEditing.h"
#include "tools/modCurrency.h"

using namespace tools;

namespace {

CUnitStack workOf(const QString& text) {
  const CUnitTable table = ParseCurrencies(text);
  CUnitStack work;
  CopyCurrencies(&table, work);
  return work;
}

CUnitStack standardWork() {
  return workOf(QStringLiteral("EUR\t\t1\r\nDEM\tEUR\t0.511291881196218\r\nDM\tDEM\t1\r\nUSD\tEUR\t0.9\r\n"));
}

QString entryName(FieldEntry entry) {
  switch (entry) {
    case FieldEntry::Unchanged: return QStringLiteral("unchanged");
    case FieldEntry::Restored: return QStringLiteral("restored");
    case FieldEntry::Refused: return QStringLiteral("refused");
    case FieldEntry::Accepted: return QStringLiteral("accepted");
  }
  return QString();
}

}  // namespace

TEST(CurrencyEditing, CopiesTheTableAndOffersOnlyBasesThatMakeNoLoop) {
  const CUnitTable table = ParseCurrencies(QStringLiteral("EUR\t\t1\r\nDEM\tEUR\t0.5\r\n"));
  CUnitStack work;
  CopyCurrencies(&table, work);
  ASSERT_EQ(work.Count(), 2);
  EXPECT_EQ(work.Item(2)->Name, QStringLiteral("DEM"));
  EXPECT_EQ(work.Item(2)->BaseUnit, QStringLiteral("EUR"));
  EXPECT_EQ(work.Item(2)->Relation, 0.5);
  work.Item(2)->Relation = 2;  // a copy: the table stays
  EXPECT_EQ(table.Item(2).Relation, 0.5);
  CopyCurrencies(nullptr, work);
  EXPECT_EQ(work.Count(), 2);

  // Currency, then the bases it may take.
  const CUnitStack standard = standardWork();
  const struct {
    const char* currency;
    QStringList bases;
  } rows[] = {
      {"EUR", {}},                        // every other rests on it
      {"DEM", {"EUR", "USD"}},            // DM rests on DEM
      {"DM", {"EUR", "DEM", "USD"}},
      {"USD", {"EUR", "DEM", "DM"}},
  };
  for (const auto& row : rows)
    EXPECT_EQ(BaseCandidates(standard, QString::fromUtf8(row.currency)), row.bases) << row.currency;

  // A loop already in the file (A on B, B on A) and a base that names no currency.
  const CUnitStack loop = workOf(QStringLiteral("A\tB\t1\r\nB\tA\t1\r\nC\tX\t1\r\n"));
  EXPECT_TRUE(DependsOn(loop, *loop.Item(1), QStringLiteral("C")));
  EXPECT_FALSE(DependsOn(loop, *loop.Item(3), QStringLiteral("A")));
  EXPECT_EQ(BaseCandidates(loop, QStringLiteral("C")), QStringList());
  EXPECT_EQ(FindUnit(loop, QStringLiteral("b")), nullptr);  // names compare exactly
  EXPECT_EQ(FindUnit(loop, QStringLiteral("B")), loop.Item(2));
}

TEST(CurrencyEditing, TypedNamesAreRefusedWhenTakenAndCarryTheBasesAlong) {
  // Typed into the field of DEM (its accepted name DEM): what happens and what it shows.
  const struct {
    const char* typed;
    FieldEntry entry;
    const char* name;  // DEM's name afterwards
  } rows[] = {
      {"DEM", FieldEntry::Unchanged, "DEM"},
      {"  DEM ", FieldEntry::Unchanged, "DEM"},
      {"", FieldEntry::Restored, "DEM"},
      {"   ", FieldEntry::Restored, "DEM"},
      {"dem", FieldEntry::Refused, "DEM"},  // a change of letter case alone
      {"eur", FieldEntry::Refused, "DEM"},
      {" USD ", FieldEntry::Refused, "DEM"},
      {"(Keine)", FieldEntry::Refused, "DEM"},
      {"a\tb", FieldEntry::Refused, "DEM"},
      {"  Mark ", FieldEntry::Accepted, "Mark"},
  };
  for (const auto& row : rows) {
    CUnitStack work = standardWork();
    CUnit& dem = *work.Item(2);
    QString shown;
    const FieldEntry entry = EnterCurrencyName(work, dem, QString::fromUtf8(row.typed), QStringLiteral("DEM"), shown);
    EXPECT_EQ(entryName(entry), entryName(row.entry)) << row.typed;
    EXPECT_EQ(dem.Name, QString::fromUtf8(row.name)) << row.typed;
    // DM follows its base to the new name.
    EXPECT_EQ(work.Item(3)->BaseUnit, QString::fromUtf8(row.name)) << row.typed;
    EXPECT_EQ(shown, row.entry == FieldEntry::Accepted ? QStringLiteral("Mark") : QString()) << row.typed;
  }
}

TEST(CurrencyEditing, TypedFactorsSetTheRelation) {
  // Typed into one side of "1 USD = 0,9 EUR": what happens, the relation, the text shown.
  const struct {
    int side;
    const char* typed;
    const char* otherTag;
    FieldEntry entry;
    double relation;
    const char* shown;
  } rows[] = {
      {2, "0,9", "1", FieldEntry::Unchanged, 0.9, ""},
      {2, "", "1", FieldEntry::Restored, 0.9, ""},
      {2, "0", "1", FieldEntry::Refused, 0.9, ""},
      {2, "abc", "1", FieldEntry::Refused, 0.9, ""},
      {1, "1e400", "0,9", FieldEntry::Refused, 0.9, ""},
      {2, " 3 ", "2", FieldEntry::Accepted, 1.5, "3"},
      {1, "2", "3", FieldEntry::Accepted, 1.5, "2"},
      {2, "1.000,5", "1", FieldEntry::Accepted, 1000.5, "1000,5"},
      {1, "-4", "2", FieldEntry::Accepted, -0.5, "-4"},
      // The other side holds no number: the relation stays, the text is taken.
      {2, "3", "", FieldEntry::Accepted, 0.9, "3"},
  };
  for (const auto& row : rows) {
    CUnitStack work = standardWork();
    CUnit& usd = *work.Item(4);
    const QString tag = row.side == 1 ? QStringLiteral("1") : QStringLiteral("0,9");
    QString shown;
    const FieldEntry entry =
        EnterFactor(usd, row.side, QString::fromUtf8(row.typed), tag, QString::fromUtf8(row.otherTag), shown);
    EXPECT_EQ(entryName(entry), entryName(row.entry)) << row.typed;
    EXPECT_DOUBLE_EQ(usd.Relation, row.relation) << row.typed;
    EXPECT_EQ(shown, QString::fromUtf8(row.shown)) << row.typed;  // nothing unless accepted
  }
}

TEST(CurrencyEditing, NewDeletedAndSavedCurrencies) {
  CUnitStack work = standardWork();
  // New currencies are "Neu", then "Neu2", based on the list's first currency.
  const auto first = NewCurrency(work, QStringLiteral("EUR"));
  EXPECT_EQ(first->Name, QStringLiteral("Neu"));
  EXPECT_EQ(first->BaseUnit, QStringLiteral("EUR"));
  EXPECT_EQ(first->Relation, 1);
  EXPECT_EQ(work.AddItem(first), 5);
  EXPECT_EQ(NewCurrency(work, QStringLiteral("EUR"))->Name, QStringLiteral("Neu2"));
  EXPECT_TRUE(NewCurrency(CUnitStack(), QString())->BaseUnit.isEmpty());  // the first is a base

  // Deleting EUR makes DEM, USD and Neu base currencies; DM stays on DEM.
  EXPECT_EQ(DeleteCurrency(work, 1, QStringLiteral("EUR")), (QList<int>{2, 4, 5}));
  EXPECT_EQ(work.Item(1), nullptr);
  EXPECT_EQ(work.Count(), 5);
  EXPECT_EQ(work.Item(3)->BaseUnit, QStringLiteral("DEM"));
  // Deleting the last place shortens the list.
  EXPECT_EQ(DeleteCurrency(work, 5, QStringLiteral("Neu")), QList<int>());
  EXPECT_EQ(work.Count(), 4);

  // OK saves the list's order, keyed by name, without the empty rows.
  const auto table = CurrencyTable({work.Item(4), nullptr, work.Item(2), work.Item(3)});
  ASSERT_EQ(table->Count(), 3);
  EXPECT_EQ(table->Item(1).Name, QStringLiteral("USD"));
  EXPECT_EQ(table->Item(3).Name, QStringLiteral("DM"));
  EXPECT_EQ(table->Find(QStringLiteral("dem"))->Relation, 0.511291881196218);
}
