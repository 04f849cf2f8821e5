#include "mcp/tools/ToolNumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace nolvex::ToolNumberText {

namespace {

// Room for the widest double in fixed notation: a sign and 309 integer digits.
constexpr std::size_t kToolNumberBuffer = 400;
constexpr double kScientificFrom = 1e21;
constexpr double kScientificBelow = 1e-6;

QString writtenNumber(double value, std::chars_format format, std::optional<int> precision = {}) {
  std::array<char, kToolNumberBuffer> buffer{};
  const std::to_chars_result written =
      precision
          ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, *precision)
          : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
  return QString::fromLatin1(buffer.data(), static_cast<qsizetype>(written.ptr - buffer.data()));
}

}  // namespace

QString whole(double value) {
  double rounded = std::round(value);
  if (rounded == 0) rounded = 0;  // -0 and values rounding to it are written "0"
  return writtenNumber(rounded, std::chars_format::fixed, 0);
}

QString real(double value) {
  if (!std::isfinite(value)) return writtenNumber(value, std::chars_format::general);
  const double magnitude = std::fabs(value);
  if (magnitude >= kScientificFrom || (magnitude > 0 && magnitude < kScientificBelow))
    return writtenNumber(value, std::chars_format::scientific);
  QString text = writtenNumber(value, std::chars_format::fixed);
  if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
  return text;
}

}  // namespace nolvex::ToolNumberText
