/*
 * Turns one JSON number into 32 colour bits by widening it to 64 bits and keeping the low half, so
 * -1 and 4294967295 both give 0xFFFFFFFF.
 */
#include "mcp/tools/ArgbArgument.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace nolvex::ArgbArgument {

namespace {

// 2^63 as a double: the first value past the signed 64-bit range.
constexpr double kArgbInt64Bound = 9223372036854775808.0;

quint32 lowBitsOf(std::uint64_t bits) {
  return static_cast<quint32>(bits & 0xFFFFFFFFu);
}

}  // namespace

std::optional<quint32> argbOfNumber(const Json& value) {
  // Tested before is_number_integer, which is also true for unsigned values.
  if (value.is_number_unsigned()) {
    const auto magnitude = value.get<std::uint64_t>();
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return std::nullopt;
    return lowBitsOf(magnitude);
  }
  if (value.is_number_integer())
    return lowBitsOf(static_cast<std::uint64_t>(value.get<std::int64_t>()));
  if (value.is_number_float()) {
    const double whole = std::trunc(value.get<double>());
    // -2^63 itself fits a signed 64-bit integer and 2^63 does not, hence the inclusive lower and
    // exclusive upper bound.
    if (!std::isfinite(whole) || whole < -kArgbInt64Bound || whole >= kArgbInt64Bound)
      return std::nullopt;
    return lowBitsOf(static_cast<std::uint64_t>(static_cast<std::int64_t>(whole)));
  }
  return std::nullopt;
}

}  // namespace nolvex::ArgbArgument
