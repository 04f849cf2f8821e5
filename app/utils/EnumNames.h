#pragma once
// Stored names of small enumerations: the name of a value and the value of an exact name.

#include <QLatin1String>
#include <QString>
#include <array>
#include <cstddef>
#include <optional>

namespace nolvex {

// Every value of an enumeration whose values are 0 … N-1, in declaration order.
template <class Enum, std::size_t N>
constexpr std::array<Enum, N> enumValues() {
  std::array<Enum, N> values{};
  for (std::size_t i = 0; i < N; ++i) values[i] = static_cast<Enum>(i);
  return values;
}

// names[i] is the stored name of the value at position i of the enumeration.
template <class Enum, std::size_t N>
QString enumName(const std::array<const char*, N>& names, Enum value) {
  return QLatin1String(names[static_cast<std::size_t>(value)]);
}

// The value whose name equals text exactly (case-sensitive), or nothing.
template <class Enum, std::size_t N>
std::optional<Enum> enumFromName(const std::array<const char*, N>& names, const QString& text) {
  for (std::size_t i = 0; i < N; ++i) {
    if (text == QLatin1String(names[i])) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

// The value of a stored name, or fallback when there is none or it matches no name.
template <class Enum, std::size_t N>
Enum parseEnum(const std::array<const char*, N>& names, const std::optional<QString>& text,
               Enum fallback) {
  if (!text) return fallback;
  return enumFromName<Enum>(names, *text).value_or(fallback);
}

}  // namespace nolvex
