#pragma once
// One unit or currency: its name as shown, the key of the unit it is defined in (empty for
// a root), the size of one of it in that unit, and whether it is a temperature (converted
// by formula). CUnitTable holds records in order under keys that ignore letter case.
#include <QHash>
#include <QString>
#include <QVector>

namespace tools {

class CUnitTable;

class CUnit {
 public:
  QString Name;
  QString BaseUnit;
  double Relation = 0;
  bool Temp = false;

  // Follows the chain of base units to its root: Out_Value is Value in the root unit and
  // Out_BaseUnit the root's name; status 0. A missing base unit or a chain that comes back
  // on itself sets the answer "die Einheit ... konnte nicht gefunden werden ..." and gives -2.
  int InBaseUnit(double Value, double& Out_Value, QString& Out_BaseUnit, const CUnitTable& Units) const;
};

class CUnitTable {
 public:
  int Count() const { return int(units_.size()); }
  // Appends under a key (letter case ignored); false when the key is taken.
  bool Add(const CUnit& unit, const QString& key);
  bool Exists(const QString& key) const { return index_.contains(key.toLower()); }
  // The record under a key; null when there is none.
  const CUnit* Find(const QString& key) const;
  // 1-based, in the order of adding.
  const CUnit& Item(int index) const { return units_.at(index - 1); }
  QVector<CUnit>::const_iterator begin() const { return units_.cbegin(); }
  QVector<CUnit>::const_iterator end() const { return units_.cend(); }

 private:
  QVector<CUnit> units_;
  QHash<QString, int> index_;  // lower-cased key → position in units_
};

}  // namespace tools
