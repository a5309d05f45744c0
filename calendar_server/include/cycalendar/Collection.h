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
 public:
  int Count() const { return int(items_.size()); }

  // Appends, or inserts before / after a 1-based position. A key that is already taken
  // fails with a CalendarError and leaves the collection as it was.
  void Add(T item, QString key = QString(), int before = 0, int after = 0) {
    if (key.isEmpty() && before <= 0 && after <= 0) {
      // The common case (query results, lists): appended without a key.
      if (!keys_.isEmpty()) keys_.append(QString());
      items_.append(std::move(item));
      return;
    }
    QString k = lowerKey(std::move(key));
    if (before <= 0 && after <= 0) {
      // Appended under a key (the entries of a month file): one lookup in the index.
      const auto taken = index_.size();
      T& slot = index_[k];
      if (index_.size() == taken) throw CalendarError("Dieser Schlüssel ist der Auflistung bereits zugeordnet.");
      slot = item;
      if (keys_.size() != items_.size()) keys_.resize(items_.size());
      keys_.append(std::move(k));
      items_.append(std::move(item));
      return;
    }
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
    if (!k.isEmpty()) {
      // From the first key on, every item has a key slot (empty = no key).
      if (keys_.size() != items_.size()) keys_.resize(items_.size());
      index_.insert(k, item);
    }
    if (!keys_.isEmpty() || !k.isEmpty()) keys_.insert(pos, k);
    items_.insert(pos, std::move(item));
  }

  // Room for n items in all, so that adding up to them moves nothing.
  void reserve(int n) {
    items_.reserve(n);
    if (!keys_.isEmpty()) keys_.reserve(n);
  }
  // The same for n items that all have a key.
  void reserveKeyed(int n) {
    items_.reserve(n);
    keys_.reserve(n);
    index_.reserve(n);
  }

  bool Exists(const QString& key) const { return !key.isEmpty() && index_.contains(lowerKey(key)); }

  // 1-based position. Items are read only; replace one by Remove and Add.
  const T& Item(int index) const {
    checkIndex(index);
    return items_[index - 1];
  }
  // By key; a missing key fails.
  T Item(const QString& key) const {
    const auto it = index_.constFind(lowerKey(key));
    if (key.isEmpty() || it == index_.constEnd()) throw CalendarError("Ungültiger Prozeduraufruf oder ungültiges Argument");
    return it.value();
  }
  // By key; a default value (an empty object reference) when the key is missing.
  T Find(const QString& key) const { return index_.value(lowerKey(key), T()); }

  void Remove(int index) {
    checkIndex(index);
    if (!keys_.isEmpty()) {
      const QString& k = keys_[index - 1];
      if (!k.isEmpty()) index_.remove(k);
      keys_.remove(index - 1);
    }
    items_.remove(index - 1);
  }
  void Remove(const QString& key) {
    const QString k = lowerKey(key);
    if (k.isEmpty() || !index_.contains(k)) throw CalendarError("Ungültiger Prozeduraufruf oder ungültiges Argument");
    const qsizetype i = keys_.indexOf(k);
    if (i >= 0) {
      keys_.remove(i);
      items_.remove(i);
    }
    index_.remove(k);
  }
  void Clear() {
    items_.clear();
    keys_.clear();
    index_.clear();
  }

  using const_iterator = typename QVector<T>::const_iterator;
  const_iterator begin() const { return items_.cbegin(); }
  const_iterator end() const { return items_.cend(); }

 private:
  // Keys are compared in lower case; a key without capitals (month files use numbers) is
  // taken as it is.
  static QString lowerKey(QString key) {
    for (const QChar c : std::as_const(key)) {
      const char16_t u = c.unicode();
      if (u >= 0x80 || (u >= u'A' && u <= u'Z')) return std::move(key).toLower();
    }
    return key;
  }
  void checkIndex(int index) const {
    if (index < 1 || index > int(items_.size())) throw CalendarError("Index außerhalb des gültigen Bereichs");
  }
  QVector<T> items_;
  // Lower-case key of each item, parallel to items_; empty while no item has ever had a
  // key, so that unkeyed collections (query results) hold the items alone.
  QVector<QString> keys_;
  QHash<QString, T> index_;
};

}  // namespace cycalendar
