#pragma once
// The outcome of an operation that can fail: a value, or a short error text.

#include <QString>
#include <optional>
#include <utility>

namespace nolvex {

template <class T>
class Result {
 public:
  static Result success(T value) { return Result(std::move(value), {}); }
  static Result failure(QString error) { return Result(std::nullopt, std::move(error)); }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return *value_; }
  T&& value() && { return std::move(*value_); }
  const T* operator->() const { return &*value_; }
  const T& operator*() const { return *value_; }
  T valueOr(T fallback) const { return value_ ? *value_ : std::move(fallback); }
  const QString& error() const { return error_; }

 private:
  Result(std::optional<T> value, QString error)
      : value_(std::move(value)), error_(std::move(error)) {}

  std::optional<T> value_;
  QString error_;
};

// The outcome of an operation that yields nothing but may fail.
class Status {
 public:
  static Status success() { return Status({}); }
  static Status failure(QString error) { return Status(std::move(error), true); }

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const QString& error() const { return error_; }

 private:
  explicit Status(QString error, bool failed = false) : error_(std::move(error)), failed_(failed) {}

  QString error_;
  bool failed_ = false;
};

}  // namespace nolvex
