#pragma once
// The value of a stream cell: loading, a value, or an error (keeping the last value while
// reloading).

#include <QString>
#include <optional>
#include <utility>

namespace nolvex {

template <class T>
class AsyncValue {
 public:
  enum class Status { Loading, Data, Error };

  static AsyncValue loading(std::optional<T> previous = std::nullopt) {
    return AsyncValue(Status::Loading, std::move(previous), {});
  }
  static AsyncValue data(T value) { return AsyncValue(Status::Data, std::move(value), {}); }
  static AsyncValue failure(QString message, std::optional<T> previous = std::nullopt) {
    return AsyncValue(Status::Error, std::move(previous), std::move(message));
  }

  Status status() const { return status_; }
  bool isLoading() const { return status_ == Status::Loading; }
  bool hasError() const { return status_ == Status::Error; }
  bool hasValue() const { return value_.has_value(); }
  // The latest value; only valid when hasValue().
  const T& value() const { return *value_; }
  const T* valueOrNull() const { return value_ ? &*value_ : nullptr; }
  const std::optional<T>& optional() const { return value_; }
  const QString& error() const { return error_; }

 private:
  AsyncValue(Status status, std::optional<T> value, QString error)
      : status_(status), value_(std::move(value)), error_(std::move(error)) {}

  Status status_;
  std::optional<T> value_;
  QString error_;
};

}  // namespace nolvex
