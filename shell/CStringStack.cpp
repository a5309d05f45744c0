/*
 * Implements two growable lists that share one storage rule. Both AddItem methods raise the count
 * through setCount, which reallocates only when the rounded capacity changes, and then fill the
 * last slot. Reads and writes by index are checked against the storage, not the count, so slots
 * between count and capacity are reachable too.
 */
#include "shell/CStringStack.h"

#include "shell/CStringLongStringStack.h"
#include "shell/modOrbelin.h"

namespace shell {

namespace {

// With step 10, n = 10 gives 10 and n = 11 gives 20; a step below 1 counts as 1, which also avoids
// dividing by zero.
int capacityFor(int n, int step) {
  if (step < 1) step = 1;
  if (n <= 0) return 0;
  return RoundUp(double(n) / double(step)) * step;
}

}  // namespace

// ---- CStringStack ----------------------------------------------------------------------

void CStringStack::resize(int capacity) {
  // One slot more than the capacity, because index 0 exists but AddItem never fills it.
  items_.resize(capacity + 1);
  items_.squeeze();
}

void CStringStack::setCount(int n) {
  if (n < 0) n = 0;
  const int cap = capacityFor(n, SizeStep);
  if (cap != Capacity()) resize(cap);
  // Lowering the count within the same capacity clears nothing: going from 15 to 12 leaves items
  // 13 to 15 readable.
  count_ = n;
}

void CStringStack::CloseStack() {
  if (count_ != Capacity()) resize(count_);
}

QString CStringStack::Item(int index) const {
  return index >= 0 && index < items_.size() ? items_[index] : QString();
}

void CStringStack::setItem(int index, const QString& text) {
  if (index >= 0 && index < items_.size()) items_[index] = text;
}

int CStringStack::AddItem(const QString& Text, bool OnlyIfTextDoesntAlreadyExists) {
  // The search stops at the count, so leftover texts beyond it do not block an add.
  if (OnlyIfTextDoesntAlreadyExists)
    for (int i = 1; i <= count_; ++i)
      if (items_[i] == Text) return 0;
  // Must come before the write, since it creates the slot.
  setCount(count_ + 1);
  items_[count_] = Text;
  return count_;
}

// ---- CStringLongStringStack ------------------------------------------------------------

void CStringLongStringStack::setCount(int n) {
  if (n < 0) n = 0;
  const int cap = capacityFor(n, SizeStep);
  if (cap != Capacity()) {
    items_.resize(cap + 1);
    items_.squeeze();
  }
  count_ = n;
}

qint64 CStringLongStringStack::ItemIndex(int index) const { return valid(index) ? items_[index].number : 0; }
void CStringLongStringStack::setItemIndex(int index, qint64 value) {
  if (valid(index)) items_[index].number = value;
}
QString CStringLongStringStack::ItemText(int index) const { return valid(index) ? items_[index].text : QString(); }
void CStringLongStringStack::setItemText(int index, const QString& text) {
  if (valid(index)) items_[index].text = text;
}
QString CStringLongStringStack::ItemData(int index) const { return valid(index) ? items_[index].data : QString(); }
void CStringLongStringStack::setItemData(int index, const QString& data) {
  if (valid(index)) items_[index].data = data;
}

int CStringLongStringStack::AddItem(const QString& Data, qint64 Index, const QString& Text,
                                    bool OnlyIfTextDoesntAlreadyExists) {
  if (OnlyIfTextDoesntAlreadyExists)
    for (int i = 1; i <= count_; ++i)
      if (items_[i].text == Text) return 0;
  setCount(count_ + 1);
  // Entry takes number, text, data, an order that differs from the parameters.
  items_[count_] = Entry{Index, Text, Data};
  return count_;
}

}  // namespace shell
