#include "tools/CUnit.h"

#include "engine/Answer.h"
#include "tools/modConvert.h"

namespace tools {

int CUnit::InBaseUnit(double Value, double& Out_Value, QString& Out_BaseUnit, const CUnitTable& Units) const {
  // Walk the chain instead of recursing, so that a loop is seen: it is longer than the table.
  double factor = 1;
  const CUnit* unit = this;
  for (int steps = 0; !unit->BaseUnit.isEmpty(); ++steps) {
    const CUnit* base = Units.Find(unit->BaseUnit);
    if (!base || steps > Units.Count()) {
      engine::SetAnswer(MissingUnitMessage(unit->BaseUnit), engine::IconWarning);
      return -2;
    }
    factor *= unit->Relation;
    unit = base;
  }
  Out_Value = factor * Value;
  Out_BaseUnit = unit->Name;
  return 0;
}

bool CUnitTable::Add(const CUnit& unit, const QString& key) {
  const QString k = key.toLower();
  if (index_.contains(k)) return false;
  index_.insert(k, int(units_.size()));
  units_.append(unit);
  return true;
}

const CUnit* CUnitTable::Find(const QString& key) const {
  const auto it = index_.constFind(key.toLower());
  return it == index_.cend() ? nullptr : &units_.at(*it);
}

}  // namespace tools
