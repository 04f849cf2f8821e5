#pragma once
// A three-state slot of a partial row: absent, present as NULL, or present with a value.

#include <optional>
#include <type_traits>
#include <utility>

namespace nolvex {

template <class T>
class Slot {
 public:
  // Absent: the column is left out of the write.
  Slot() = default;
  Slot(T value) : present_(true), value_(std::move(value)) {}
  // Present; an empty optional writes NULL.
  Slot(std::optional<T> value) : present_(true), value_(std::move(value)) {}
  Slot(std::nullopt_t) : present_(true) {}

  static Slot absent() { return Slot(); }
  static Slot null() { return Slot(std::nullopt); }

  bool isPresent() const { return present_; }
  bool isNull() const { return present_ && !value_; }
  // The present value; empty when absent or NULL.
  const std::optional<T>& optional() const { return value_; }
  const T& value() const { return *value_; }

  bool operator==(const Slot&) const = default;

 private:
  bool present_ = false;
  std::optional<T> value_;
};

// The argument type of a copy-with change: a plain optional for a non-nullable field (absent
// keeps it), a slot for a nullable one (absent keeps it, present NULL clears it).
template <class Field>
struct ChangeOfT {
  using type = std::optional<Field>;
};
template <class T>
struct ChangeOfT<std::optional<T>> {
  using type = Slot<T>;
};
template <class Field>
using ChangeOf = typename ChangeOfT<Field>::type;

template <class T>
void applyChange(T& field, const std::optional<T>& change) {
  if (change) field = *change;
}
template <class T>
void applyChange(std::optional<T>& field, const Slot<T>& change) {
  if (change.isPresent()) field = change.optional();
}

}  // namespace nolvex
