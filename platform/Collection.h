#pragma once
// A 1-based collection with optional text keys (compared without regard to letter case),
// like the BASIC Collection: Add with key / before / after, Item by index or key, Remove,
// Count, and range-for over the items in order.
#include <QHash>
#include <QString>
#include <QVector>
#include <optional>

namespace platform {

template <typename T>
class Collection {
 public:
  int Count() const { return int(items_.size()); }

  // Appends (or inserts before/after a 1-based position). False when the key is taken.
  bool Add(const T& item, const QString& key = QString(), int before = 0, int after = 0) {
    const QString k = key.toLower();
    if (!key.isEmpty() && indexOfKey(k) >= 0) return false;
    int pos = int(items_.size());
    if (before > 0 && before <= Count()) pos = before - 1;
    else if (after > 0 && after <= Count()) pos = after;
    items_.insert(pos, Entry{item, k});
    return true;
  }
  bool Exists(const QString& key) const { return indexOfKey(key.toLower()) >= 0; }
  // 1-based position of a key, 0 when absent.
  int IndexOf(const QString& key) const { return indexOfKey(key.toLower()) + 1; }

  // 1-based index; out of range is a programming error (checked with Q_ASSERT).
  T& Item(int index) {
    Q_ASSERT(index >= 1 && index <= Count());
    return items_[index - 1].value;
  }
  const T& Item(int index) const {
    Q_ASSERT(index >= 1 && index <= Count());
    return items_[index - 1].value;
  }
  std::optional<T> Item(const QString& key) const {
    const int i = indexOfKey(key.toLower());
    if (i < 0) return std::nullopt;
    return items_[i].value;
  }
  bool Remove(int index) {
    if (index < 1 || index > Count()) return false;
    items_.remove(index - 1);
    return true;
  }
  bool Remove(const QString& key) { return Remove(IndexOf(key)); }
  void Clear() { items_.clear(); }

  struct iterator {
    typename QVector<typename Collection::Entry>::iterator it;
    T& operator*() const { return it->value; }
    iterator& operator++() { ++it; return *this; }
    bool operator!=(const iterator& o) const { return it != o.it; }
  };
  struct const_iterator {
    typename QVector<typename Collection::Entry>::const_iterator it;
    const T& operator*() const { return it->value; }
    const_iterator& operator++() { ++it; return *this; }
    bool operator!=(const const_iterator& o) const { return it != o.it; }
  };
  iterator begin() { return {items_.begin()}; }
  iterator end() { return {items_.end()}; }
  const_iterator begin() const { return {items_.cbegin()}; }
  const_iterator end() const { return {items_.cend()}; }

 private:
  struct Entry {
    T value;
    QString key;  // lower-cased; empty = no key
  };
  int indexOfKey(const QString& lowerKey) const {
    if (lowerKey.isEmpty()) return -1;
    for (int i = 0; i < items_.size(); ++i)
      if (items_[i].key == lowerKey) return i;
    return -1;
  }
  QVector<Entry> items_;
};

}  // namespace platform
