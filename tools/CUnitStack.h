#pragma once
// A growable 1-based list of units (the currency editor's working copies). Storage grows in
// steps of SizeStep; slot 0 stays empty, and a slot may hold no record. An index outside
// 1..capacity is the caller's mistake (checked with Q_ASSERT).
#include <QVector>
#include <memory>

#include "tools/CUnit.h"

namespace tools {

class CUnitStack {
 public:
  int SizeStep = 10;

  int Count() const { return count_; }
  // Resizes the storage to the smallest multiple of SizeStep not below n, keeping the items.
  void setCount(int n);
  int Capacity() const { return int(items_.size()) - 1; }
  // Trims the storage to Count.
  void CloseStack();

  std::shared_ptr<CUnit> Item(int Index) const;
  void setItem(int Index, std::shared_ptr<CUnit> Unit);

  // The count grows by one; NewPos 0 appends, otherwise the items from NewPos on move up
  // one place and Unit takes NewPos. Returns the place used.
  int AddItem(std::shared_ptr<CUnit> Unit, int NewPos = 0);

 private:
  int count_ = 0;
  QVector<std::shared_ptr<CUnit>> items_{nullptr};
};

}  // namespace tools
