#pragma once
// A growable 1-based list of texts. Storage grows in steps of SizeStep; CloseStack trims it
// to the count. Indexes 0 to the capacity can be read and written; others read as "" and
// are not written.
#include <QString>
#include <QVector>

namespace shell {

class CStringStack {
 public:
  int SizeStep = 10;

  int Count() const { return count_; }
  // Resizes the storage to the smallest multiple of SizeStep not below n (0 for 0).
  void setCount(int n);
  int Capacity() const { return int(items_.size()) - 1; }
  // Storage of exactly Count items; the next AddItem grows it in steps again.
  void CloseStack();

  QString Item(int index) const;
  void setItem(int index, const QString& text);

  // Appends and returns the new count; with the check set, an exact repeat of a text
  // (letter case counts) is not added and 0 is returned.
  int AddItem(const QString& Text, bool OnlyIfTextDoesntAlreadyExists = false);

 private:
  void resize(int capacity);
  int count_ = 0;
  QVector<QString> items_{QString()};  // index 0 unused
};

}  // namespace shell
