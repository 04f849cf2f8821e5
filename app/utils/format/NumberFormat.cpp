#include "utils/format/NumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>

namespace nolvex {
namespace {

// Room for the widest double in fixed notation: a sign and 309 integer digits.
constexpr std::size_t kNumberFormatBuffer = 400;
constexpr double kExponentFormFrom = 1e21;
constexpr double kExponentFormBelow = 1e-6;

QString charsOf(double value, std::chars_format format) {
  std::array<char, kNumberFormatBuffer> buffer{};
  const std::to_chars_result written =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
  return QString::fromLatin1(buffer.data(), static_cast<qsizetype>(written.ptr - buffer.data()));
}

QString fixedWholeOf(double value) {
  std::array<char, kNumberFormatBuffer> buffer{};
  const std::to_chars_result written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                                     value, std::chars_format::fixed, 0);
  return QString::fromLatin1(buffer.data(), static_cast<qsizetype>(written.ptr - buffer.data()));
}

// "1.5e-07" as "1.5e-7": the exponent loses the zeros the library pads it with.
QString withBareExponent(QString text) {
  const qsizetype e = text.indexOf(QLatin1Char('e'));
  if (e < 0) return text;
  qsizetype digits = e + 2;  // past the exponent's sign, which the library always writes
  qsizetype zeros = 0;
  while (digits + zeros + 1 < text.size() && text[digits + zeros] == QLatin1Char('0')) ++zeros;
  text.remove(digits, zeros);
  return text;
}

}  // namespace

QString formatInteger(qint64 n) {
  return QString::number(n);
}

QString formatReal(double value) {
  if (!std::isfinite(value)) return charsOf(value, std::chars_format::general);
  const double magnitude = std::fabs(value);
  if (magnitude >= kExponentFormFrom || (magnitude > 0 && magnitude < kExponentFormBelow))
    return withBareExponent(charsOf(value, std::chars_format::scientific));
  QString text = charsOf(value, std::chars_format::fixed);
  if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
  return text;
}

QString formatRounded(double value) {
  double rounded = std::round(value);
  if (rounded == 0) rounded = 0;  // -0 and values rounding to it are written "0"
  return fixedWholeOf(rounded);
}

QString formatPercent(double ratio) {
  return formatRounded(ratio * 100) + QLatin1Char('%');
}

}  // namespace nolvex
