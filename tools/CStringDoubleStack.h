#pragma once
// A growable 1-based list of (text, number) pairs: the variable table of the term solver.
// Storage grows in steps of SizeStep; slot 0 stays empty. An index outside 1..capacity is
// the caller's mistake (checked with Q_ASSERT).
#include <QString>
#include <QVector>

namespace tools {

class CStringDoubleStack {
 public:
  int SizeStep = 10;

  int Count() const { return count_; }
  // Resizes the storage to the smallest multiple of SizeStep not below n, keeping the items.
  void setCount(int n);
  int Capacity() const { return int(values_.size()) - 1; }

  double ItemValue(int Index) const;
  // Published beside the reader; the solver fills the stack through AddItem.
  void setItemValue(int Index, double Value);
  QString ItemText(int Index) const;
  void setItemText(int Index, const QString& Text);

  // With either flag set, an item whose text equals Text exactly is looked for first:
  // found with OnlyIfTextDoesntAlreadyExist → 0 and nothing changes; found with only
  // OverwriteExisting → its value becomes Value and its index is returned. Otherwise a new
  // last item (text trimmed of blanks and in lower case) is appended; its index is returned.
  int AddItem(double Value, const QString& Text, bool OnlyIfTextDoesntAlreadyExist = false,
              bool OverwriteExisting = false);
  // The first item whose text equals Text exactly; 0 when there is none.
  int ItemFromText(const QString& Text) const;

 private:
  int count_ = 0;
  QVector<double> values_{0.0};
  QVector<QString> texts_{QString()};
};

}  // namespace tools
