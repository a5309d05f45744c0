#pragma once
// A growable 1-based list of (number, text, data text) items: the usual way a list of
// entries is handed to a list, combo box or drop-down. The number often holds an icon
// handle. Storage grows in steps of SizeStep.
#include <QString>
#include <QVector>

namespace shell {

class CStringLongStringStack {
 public:
  int SizeStep = 10;

  int Count() const { return count_; }
  // Resizes the storage to the smallest multiple of SizeStep not below n (0 for 0).
  void setCount(int n);
  int Capacity() const { return int(items_.size()) - 1; }

  qint64 ItemIndex(int index) const;
  void setItemIndex(int index, qint64 value);
  QString ItemText(int index) const;
  void setItemText(int index, const QString& text);
  QString ItemData(int index) const;
  void setItemData(int index, const QString& data);

  // Appends and returns the new count; with the check set, an item whose text equals
  // Text exactly is not added again and 0 is returned.
  int AddItem(const QString& Data, qint64 Index, const QString& Text, bool OnlyIfTextDoesntAlreadyExists = false);

 private:
  struct Entry {
    qint64 number = 0;
    QString text;
    QString data;
  };
  bool valid(int index) const { return index >= 0 && index < items_.size(); }
  int count_ = 0;
  QVector<Entry> items_{Entry()};  // index 0 unused
};

}  // namespace shell
