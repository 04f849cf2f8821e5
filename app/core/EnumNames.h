#pragma once
// Enumerations stored by name: a table of names in declaration order, with a default for the rest.

#include <QString>
#include <array>
#include <cstddef>
#include <optional>

namespace nolvex {

template <class E, std::size_t N>
struct EnumNames {
  std::array<const char*, N> names;
  E fallback;

  QString nameOf(E value) const {
    const auto index = static_cast<std::size_t>(value);
    return index < N ? QString::fromLatin1(names[index]) : QString::fromLatin1(names[0]);
  }
  // The value named exactly (case-sensitive); any other text reads as the fallback.
  E fromName(const QString& name) const {
    for (std::size_t i = 0; i < N; ++i) {
      if (name == QLatin1String(names[i])) return static_cast<E>(i);
    }
    return fallback;
  }
  bool has(const QString& name) const {
    for (const char* n : names) {
      if (name == QLatin1String(n)) return true;
    }
    return false;
  }
  E at(std::size_t index) const { return static_cast<E>(index); }
  // The value of a stored name that may be missing; none reads as the fallback.
  E parse(const std::optional<QString>& name) const { return name ? fromName(*name) : fallback; }
  // Every value in declaration order.
  constexpr std::array<E, N> values() const {
    std::array<E, N> all{};
    for (std::size_t i = 0; i < N; ++i) all[i] = static_cast<E>(i);
    return all;
  }
  static constexpr std::size_t size() { return N; }
};

}  // namespace nolvex
