#pragma once
// Completion candidates: each a text and the number of its first characters
// (ItemLenBefore) that stand for the typed part it completes. Accepting a candidate
// appends the rest of its text to the typed text. 1-based; storage grows in SizeStep.
#include <QString>
#include <QVector>

namespace engine {

class CICWordList {
 public:
  int SizeStep = 10;

  int Count() const { return count_; }
  // Sets the number of items; the storage becomes the smallest multiple of SizeStep not
  // below n and is resized only when that differs from what it is.
  void setCount(int n);
  int Capacity() const { return int(text_.size()) - 1; }

  int ItemLenBefore(int Index) const;
  // Published beside the reader; the search fills the list through Add.
  void setItemLenBefore(int Index, int nv);
  QString ItemText(int Index) const;
  void setItemText(int Index, const QString& nv);

  // Appends a candidate and returns its index; with the check set, a text already listed
  // (compared exactly) is refused with 0.
  int AddItem(const QString& Text, int LenBefore, bool OnlyIfTextDoesntAlreadyExists);

  // Sorts items First..Last in place: Sort alphabetically ignoring case (German
  // collation), Sort2 by length first, then the same way.
  void Sort(int First, int Last);
  void Sort2(int First, int Last);

 private:
  template <class Less>
  void shellSort(int First, int Last, Less greater);
  bool valid(int i) const { return i >= 0 && i < text_.size(); }
  int count_ = 0;
  QVector<QString> text_{QString()};
  QVector<int> lenBefore_{0};
};

// Longer texts are greater; texts of one length compare alphabetically ignoring case.
int CompareLenText(const QString& a, const QString& b);

}  // namespace engine
