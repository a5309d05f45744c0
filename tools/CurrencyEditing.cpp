#include "tools/CurrencyEditing.h"

#include <cmath>

#include "platform/Runtime.h"

namespace tools {

void CopyCurrencies(const CUnitTable* Table, CUnitStack& Work) {
  if (!Table) return;
  for (const CUnit& currency : *Table) {
    auto copy = std::make_shared<CUnit>();
    copy->Name = currency.Name;
    copy->BaseUnit = currency.BaseUnit;
    copy->Relation = currency.Relation;
    Work.AddItem(copy);
  }
}

std::shared_ptr<CUnit> FindUnit(const CUnitStack& Work, const QString& Name) {
  for (int i = 1; i <= Work.Count(); ++i) {
    const auto unit = Work.Item(i);
    if (unit && unit->Name == Name) return unit;
  }
  return nullptr;
}

bool DependsOn(const CUnitStack& Work, const CUnit& Unit, const QString& Name) {
  QList<const CUnit*> visited;
  const CUnit* unit = &Unit;
  while (unit) {
    if (unit->Name == Name || visited.contains(unit)) return true;
    visited.append(unit);
    if (unit->BaseUnit.isEmpty()) return false;
    unit = FindUnit(Work, unit->BaseUnit).get();
  }
  return false;
}

QStringList BaseCandidates(const CUnitStack& Work, const QString& Name) {
  QStringList names;
  for (int i = 1; i <= Work.Count(); ++i) {
    const auto unit = Work.Item(i);
    if (unit && unit->Name != Name && !DependsOn(Work, *unit, Name)) names << unit->Name;
  }
  return names;
}

namespace {

// The first two steps every field shares: an unchanged text, and an emptied field.
bool Settled(const QString& Text, const QString& Tag, FieldEntry& Entry) {
  if (Text == Tag) {
    Entry = FieldEntry::Unchanged;
    return true;
  }
  if (Text.isEmpty()) {
    Entry = FieldEntry::Restored;
    return true;
  }
  return false;
}

bool NameTaken(const CUnitStack& Work, const QString& Name) {
  if (Name.toLower() == u"(keine)" || Name.contains(u'\t')) return true;
  for (int i = 1; i <= Work.Count(); ++i) {
    const auto other = Work.Item(i);
    if (other && platform::Trim(other->Name).compare(Name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace

FieldEntry EnterCurrencyName(CUnitStack& Work, CUnit& Unit, const QString& Typed, const QString& Tag,
                             QString& Shown) {
  const QString text = platform::Trim(Typed);
  FieldEntry entry = FieldEntry::Accepted;
  if (Settled(text, Tag, entry)) return entry;
  if (NameTaken(Work, text)) return FieldEntry::Refused;
  Unit.Name = text;
  for (int i = 1; i <= Work.Count(); ++i) {
    const auto other = Work.Item(i);
    if (other && other->BaseUnit == Tag) other->BaseUnit = text;
  }
  Shown = text;
  return FieldEntry::Accepted;
}

FieldEntry EnterFactor(CUnit& Unit, int Side, const QString& Typed, const QString& Tag, const QString& OtherTag,
                       QString& Shown) {
  const QString text = platform::Trim(Typed);
  FieldEntry entry = FieldEntry::Accepted;
  if (Settled(text, Tag, entry)) return entry;
  bool ok = false;
  const double value = platform::CDblGerman(text, &ok);
  if (!ok || value == 0 || !std::isfinite(value)) return FieldEntry::Refused;
  const double other = platform::CDblGerman(OtherTag, &ok);
  if (ok && other != 0) {
    const double factor1 = Side == 1 ? value : other;
    const double factor2 = Side == 2 ? value : other;
    Unit.Relation = factor2 / factor1;
  }
  Shown = platform::StrGerman(value);
  return FieldEntry::Accepted;
}

std::shared_ptr<CUnit> NewCurrency(const CUnitStack& Work, const QString& FirstName) {
  auto unit = std::make_shared<CUnit>();
  unit->Name = QStringLiteral("Neu");
  for (int n = 2; FindUnit(Work, unit->Name); ++n) unit->Name = QStringLiteral("Neu") + QString::number(n);
  unit->BaseUnit = FirstName;
  unit->Relation = 1;
  return unit;
}

QList<int> DeleteCurrency(CUnitStack& Work, int Place, const QString& Name) {
  if (Place >= 1 && Place <= Work.Capacity()) Work.setItem(Place, nullptr);
  if (Place == Work.Count()) Work.setCount(Work.Count() - 1);
  QList<int> freed;
  for (int i = 1; i <= Work.Count(); ++i) {
    const auto other = Work.Item(i);
    if (other && !Name.isEmpty() && other->BaseUnit == Name) {
      other->BaseUnit.clear();
      freed << i;
    }
  }
  return freed;
}

std::shared_ptr<CUnitTable> CurrencyTable(const QList<std::shared_ptr<CUnit>>& Rows) {
  auto table = std::make_shared<CUnitTable>();
  for (const auto& unit : Rows)
    if (unit) table->Add(*unit, unit->Name);
  return table;
}

}  // namespace tools
