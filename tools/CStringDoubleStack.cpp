#include "tools/CStringDoubleStack.h"

#include "platform/Runtime.h"

namespace tools {

void CStringDoubleStack::setCount(int n) {
  if (n < 0) n = 0;
  const int step = SizeStep > 0 ? SizeStep : 1;
  const int capacity = (n + step - 1) / step * step;
  values_.resize(capacity + 1);
  texts_.resize(capacity + 1);
  count_ = n;
}

double CStringDoubleStack::ItemValue(int Index) const {
  Q_ASSERT(Index >= 1 && Index <= Capacity());
  return values_.value(Index);
}

void CStringDoubleStack::setItemValue(int Index, double Value) {
  Q_ASSERT(Index >= 1 && Index <= Capacity());
  if (Index >= 1 && Index <= Capacity()) values_[Index] = Value;
}

QString CStringDoubleStack::ItemText(int Index) const {
  Q_ASSERT(Index >= 1 && Index <= Capacity());
  return texts_.value(Index);
}

void CStringDoubleStack::setItemText(int Index, const QString& Text) {
  Q_ASSERT(Index >= 1 && Index <= Capacity());
  if (Index >= 1 && Index <= Capacity()) texts_[Index] = Text;
}

int CStringDoubleStack::AddItem(double Value, const QString& Text, bool OnlyIfTextDoesntAlreadyExist,
                                bool OverwriteExisting) {
  if (OnlyIfTextDoesntAlreadyExist || OverwriteExisting) {
    const int found = ItemFromText(Text);
    if (found > 0) {
      if (OnlyIfTextDoesntAlreadyExist) return 0;
      values_[found] = Value;
      return found;
    }
  }
  const int index = count_ + 1;
  if (index > Capacity()) setCount(index);
  count_ = index;
  values_[index] = Value;
  texts_[index] = platform::Trim(Text).toLower();
  return index;
}

int CStringDoubleStack::ItemFromText(const QString& Text) const {
  for (int i = 1; i <= count_; ++i)
    if (texts_[i] == Text) return i;
  return 0;
}

}  // namespace tools
