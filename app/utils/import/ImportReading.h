#pragma once
// What reading a file for an import gave: its content, or why there is none (it could not be
// read, it was refused as past the import's limits, or the user cancelled).

#include <QString>
#include <optional>
#include <utility>

namespace nolvex {

template <class T>
struct ImportReading {
  enum class Kind { read, unreadable, refused, cancelled };

  Kind kind = Kind::read;
  std::optional<T> content;
  // The operating system's message when unreadable; the sentence that says why when refused.
  QString detail;

  static ImportReading of(T value) { return {Kind::read, std::move(value), {}}; }
  static ImportReading unreadable(QString why) { return {Kind::unreadable, std::nullopt, why}; }
  static ImportReading refused(QString why) { return {Kind::refused, std::nullopt, why}; }
  static ImportReading stopped() { return {Kind::cancelled, std::nullopt, {}}; }
  // The same outcome for another content, when this one holds none.
  template <class U>
  ImportReading<U> as() const {
    return {static_cast<typename ImportReading<U>::Kind>(kind), std::nullopt, detail};
  }
};

}  // namespace nolvex
