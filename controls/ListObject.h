#pragma once
// A typed, shared reference to any object an owner keeps in a list item (an appointment,
// a task, a picture). Two references are the same object when they point to the same
// instance; the value of the object is never compared.
#include <memory>
#include <typeinfo>

class ListObject {
 public:
  ListObject() = default;
  template <class T>
  ListObject(std::shared_ptr<T> object)  // NOLINT: implicit on purpose, like assigning an object
      : ptr_(std::move(object)), type_(ptr_ ? &typeid(T) : nullptr) {}

  bool isNull() const { return !ptr_; }
  explicit operator bool() const { return bool(ptr_); }

  // The object as T when it was stored as T, else null.
  template <class T>
  std::shared_ptr<T> as() const {
    if (!ptr_ || !type_ || *type_ != typeid(T)) return nullptr;
    return std::static_pointer_cast<T>(ptr_);
  }

  friend bool operator==(const ListObject& a, const ListObject& b) { return a.ptr_ == b.ptr_; }

 private:
  std::shared_ptr<void> ptr_;
  const std::type_info* type_ = nullptr;
};
