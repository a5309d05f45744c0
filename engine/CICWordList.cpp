/*
 * Keeps candidate texts and their prefix lengths in two parallel arrays sharing one index, so
 * growth and sorting must treat both alike. Appending grows the storage through setCount before
 * filling the new slot. Both sorts run the same shell sort and differ only in the comparison
 * passed in.
 */
#include "engine/CICWordList.h"

#include <QCollator>
#include <QLocale>

namespace engine {

namespace {

const QCollator& collator() {
  static const QCollator c = [] {
    QCollator made{QLocale(QLocale::German, QLocale::Germany)};
    made.setCaseSensitivity(Qt::CaseInsensitive);
    return made;
  }();
  return c;
}

int compareText(const QString& a, const QString& b) { return collator().compare(a, b); }

}  // namespace

// Length decides first, so "Zoo" (3) sorts before "Abend" (5); collation only breaks ties.
int CompareLenText(const QString& a, const QString& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return compareText(a, b);
}

void CICWordList::setCount(int n) {
  if (n < 0) n = 0;
  const int step = SizeStep > 0 ? SizeStep : 10;
  // Rounds up by integer division: with step 10, n = 11 gives 20 and n = 0 gives 0. Slot 0 comes
  // on top, hence the + 1 below.
  const int capacity = (n + step - 1) / step * step;
  if (capacity != Capacity()) {
    text_.resize(capacity + 1);
    lenBefore_.resize(capacity + 1);
  }
  count_ = n;
}

// The bound is the storage, not the count: slot 0 and spare slots pass, anything outside reads as
// 0.
int CICWordList::ItemLenBefore(int Index) const { return valid(Index) ? lenBefore_[Index] : 0; }
void CICWordList::setItemLenBefore(int Index, int nv) {
  if (valid(Index)) lenBefore_[Index] = nv;
}
QString CICWordList::ItemText(int Index) const { return valid(Index) ? text_[Index] : QString(); }
void CICWordList::setItemText(int Index, const QString& nv) {
  if (valid(Index)) text_[Index] = nv;
}

int CICWordList::AddItem(const QString& Text, int LenBefore, bool OnlyIfTextDoesntAlreadyExists) {
  if (OnlyIfTextDoesntAlreadyExists)
    for (int i = 1; i <= count_; ++i)
      if (text_[i] == Text) return 0;
  setCount(count_ + 1);
  text_[count_] = Text;
  lenBefore_[count_] = LenBefore;
  return count_;
}

template <class Greater>
void CICWordList::shellSort(int First, int Last, Greater greater) {
  if (First < 1 || Last > count_ || Last <= First) return;
  const int off = First;
  const int m = Last - First;
  // Gaps run 1, 4, 13 and so on: for ten items m is 9, h climbs to 13, and the passes use 4, then
  // 1.
  int h = 1;
  while (h <= m) h = 3 * h + 1;
  do {
    h /= 3;
    for (int i = h; i <= m; ++i) {
      const QString keyText = text_[i + off];
      const int keyLen = lenBefore_[i + off];
      int j = i;
      while (j >= h && greater(text_[j + off - h], keyText)) {
        text_[j + off] = text_[j + off - h];
        lenBefore_[j + off] = lenBefore_[j + off - h];
        j -= h;
      }
      text_[j + off] = keyText;
      lenBefore_[j + off] = keyLen;
    }
  } while (h > 1);
}

void CICWordList::Sort(int First, int Last) {
  shellSort(First, Last, [](const QString& a, const QString& b) { return compareText(a, b) > 0; });
}

void CICWordList::Sort2(int First, int Last) {
  shellSort(First, Last, [](const QString& a, const QString& b) { return CompareLenText(a, b) > 0; });
}

}  // namespace engine
