#pragma once
// The calendar's 1-based collection: items in order, each with an optional text key
// (compared without regard to letter case, unique). Keyed lookups are hashed, so a month
// with thousands of entries stays fast. Reading a position or key that does not exist
// fails with a CalendarError, like the collection object the calendar was designed for.
#include <QHash>
#include <QString>
#include <QVector>

#include <stdexcept>
#include <utility>

namespace cycalendar {

class CalendarError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <typename T>
class Collection {
  struct Entry {
    T value;
    QString key;  // lower case; empty = no key
  };

 public:
  int Count() const { return int(items_.size()); }

  // Appends, or inserts before / after a 1-based position. A key that is already taken
  // fails with a CalendarError and leaves the collection as it was.
  void Add(T item, const QString& key = QString(), int before = 0, int after = 0) {
    const QString k = key.toLower();
    if (!k.isEmpty() && index_.contains(k))
      throw CalendarError("Dieser Schlüssel ist der Auflistung bereits zugeordnet.");
    int pos = int(items_.size());
    if (before > 0) {
      checkIndex(before);
      pos = before - 1;
    } else if (after > 0) {
      checkIndex(after);
      pos = after;
    }
    if (!k.isEmpty()) index_.insert(k, item);
    items_.insert(pos, Entry{std::move(item), k});
  }

  // Room for n items in all, so that adding up to them moves nothing.
  void reserve(int n) { items_.reserve(n); }

  bool Exists(const QString& key) const { return !key.isEmpty() && index_.contains(key.toLower()); }

  // 1-based position. Items are read only; replace one by Remove and Add.
  const T& Item(int index) const {
    checkIndex(index);
    return items_[index - 1].value;
  }
  // By key; a missing key fails.
  T Item(const QString& key) const {
    const auto it = index_.constFind(key.toLower());
    if (key.isEmpty() || it == index_.constEnd()) throw CalendarError("Ungültiger Prozeduraufruf oder ungültiges Argument");
    return it.value();
  }
  // By key; a default value (an empty object reference) when the key is missing.
  T Find(const QString& key) const { return index_.value(key.toLower(), T()); }

  void Remove(int index) {
    checkIndex(index);
    const QString k = items_[index - 1].key;
    if (!k.isEmpty()) index_.remove(k);
    items_.remove(index - 1);
  }
  void Remove(const QString& key) {
    const QString k = key.toLower();
    if (k.isEmpty() || !index_.contains(k)) throw CalendarError("Ungültiger Prozeduraufruf oder ungültiges Argument");
    for (int i = 0; i < items_.size(); ++i)
      if (items_[i].key == k) {
        items_.remove(i);
        break;
      }
    index_.remove(k);
  }
  void Clear() {
    items_.clear();
    index_.clear();
  }

  struct const_iterator {
    typename QVector<typename Collection::Entry>::const_iterator it;
    const T& operator*() const { return it->value; }
    const_iterator& operator++() { ++it; return *this; }
    bool operator!=(const const_iterator& o) const { return it != o.it; }
    bool operator==(const const_iterator& o) const { return it == o.it; }
  };
  const_iterator begin() const { return {items_.cbegin()}; }
  const_iterator end() const { return {items_.cend()}; }

 private:
  void checkIndex(int index) const {
    if (index < 1 || index > int(items_.size())) throw CalendarError("Index außerhalb des gültigen Bereichs");
  }
  QVector<Entry> items_;
  QHash<QString, T> index_;
};

}  // namespace cycalendar
