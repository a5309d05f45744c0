#include "tools/CUnitStack.h"

namespace tools {

void CUnitStack::setCount(int n) {
  if (n < 0) n = 0;
  const int step = SizeStep > 0 ? SizeStep : 1;
  items_.resize((n + step - 1) / step * step + 1);
  for (int i = n + 1; i < items_.size(); ++i) items_[i].reset();
  count_ = n;
}

void CUnitStack::CloseStack() { items_.resize(count_ + 1); }

std::shared_ptr<CUnit> CUnitStack::Item(int Index) const {
  Q_ASSERT(Index >= 1 && Index <= Capacity());
  return items_.value(Index);
}

void CUnitStack::setItem(int Index, std::shared_ptr<CUnit> Unit) {
  Q_ASSERT(Index >= 1 && Index <= Capacity());
  if (Index >= 1 && Index <= Capacity()) items_[Index] = std::move(Unit);
}

int CUnitStack::AddItem(std::shared_ptr<CUnit> Unit, int NewPos) {
  const int count = count_ + 1;
  if (count > Capacity()) setCount(count);
  count_ = count;
  if (NewPos <= 0 || NewPos >= count) {
    items_[count] = std::move(Unit);
    return count;
  }
  for (int i = count; i > NewPos; --i) items_[i] = std::move(items_[i - 1]);
  items_[NewPos] = std::move(Unit);
  return NewPos;
}

}  // namespace tools
