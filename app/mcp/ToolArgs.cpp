/*
 * Reads typed values out of a tool's argument object and turns bad input into an RpcInvalidParams
 * that names the key. The optional readers answer nothing for a missing or null argument, while
 * the required ones refuse it. Numbers are also accepted as text, and a number too large to hold
 * is kept apart from one that is unreadable, so that the agent is told the allowed range instead
 * of a wrong type.
 */
#include "mcp/ToolArgs.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "mcp/RpcInvalidParams.h"
#include "utils/IsoDateTime.h"

namespace nolvex {
namespace {

// The argument's value, or nothing when it is missing or null.
const Json* valueOf(const Json& args, std::string_view key) {
  // Arguments that are not an object behave as if every key were missing.
  if (!args.is_object()) return nullptr;
  const auto it = args.find(std::string(key));
  if (it == args.end() || it->is_null()) return nullptr;
  return &*it;
}

// Being noreturn, it lets callers use a value right after the check, and lets optionalBool end
// without a return.
[[noreturn]] void refuse(std::string_view key, const char* rule) {
  throw RpcInvalidParams(QStringLiteral("\"%1\" %2").arg(fromUtf8(key), QLatin1String(rule)));
}

constexpr const char* kWholeNumber = "must be a whole number";

// 2^63 as a double: the first value past the signed 64-bit range.
constexpr double kInt64Bound = 9223372036854775808.0;

// A whole number as read; one beyond 64 bits does not fit, and lies outside every range.
struct WholeNumber {
  // False by default, so a value-initialised WholeNumber means "too large"; its value of 0 must
  // not be used.
  bool fits = false;
  qint64 value = 0;
};

constexpr WholeNumber kBeyond64Bits{};

// 3.0 gives 3, while 3.5 and NaN give nothing.
std::optional<WholeNumber> wholeOfDouble(double value) {
  // An infinity is what a number too large for a double reads as.
  if (std::isinf(value)) return kBeyond64Bits;
  if (std::isnan(value) || std::trunc(value) != value) return std::nullopt;
  // The lower bound is inclusive and the upper exclusive, since -2^63 fits 64 bits and 2^63 does
  // not. Casting a double outside these bounds would be undefined.
  if (value < -kInt64Bound || value >= kInt64Bound) return kBeyond64Bits;
  return WholeNumber{true, static_cast<qint64>(value)};
}

// An optionally signed decimal integer, or hex after "0x", with white space around it.
std::optional<WholeNumber> wholeOfText(const QString& raw) {
  QString text = raw.trimmed();
  bool negative = false;
  if (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-'))) {
    negative = text.front() == QLatin1Char('-');
    // One sign is taken off before the base is read, so "-0x10" gives -16, while "+-5" fails the
    // digit check below.
    text.remove(0, 1);
  }
  int base = 10;
  if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    base = 16;
    text.remove(0, 2);
  }
  // Reached with nothing left for a blank text, a lone sign or a bare "0x".
  if (text.isEmpty()) return std::nullopt;
  for (const QChar c : text) {
    // isDigit also accepts the digits of other scripts, hence the limit to ASCII.
    const bool digit = base == 10 ? c.isDigit() && c.unicode() < 128
                                  : QStringLiteral("0123456789abcdefABCDEF").contains(c);
    if (!digit) return std::nullopt;
  }
  bool ok = false;
  const qulonglong magnitude = text.toULongLong(&ok, base);
  constexpr auto kMax = static_cast<qulonglong>(std::numeric_limits<qint64>::max());
  // Only digits are left, so a failed conversion is one past 64 bits.
  if (!ok || magnitude > kMax + (negative ? 1 : 0)) return kBeyond64Bits;
  if (negative) {
    // The least value is returned directly because its magnitude, 9223372036854775808, is one more
    // than a qint64 can hold before negation.
    return WholeNumber{true, magnitude == kMax + 1 ? std::numeric_limits<qint64>::min()
                                                   : -static_cast<qint64>(magnitude)};
  }
  return WholeNumber{true, static_cast<qint64>(magnitude)};
}

std::optional<WholeNumber> wholeOf(const Json& value) {
  // Unsigned has to be tested first: the JSON library counts unsigned numbers as integers too, and
  // reading one above the signed maximum as int64 would give a wrong value.
  if (value.is_number_unsigned()) {
    const auto magnitude = value.get<std::uint64_t>();
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
      return kBeyond64Bits;
    return WholeNumber{true, static_cast<qint64>(magnitude)};
  }
  if (value.is_number_integer()) return WholeNumber{true, value.get<std::int64_t>()};
  if (value.is_number_float()) return wholeOfDouble(value.get<double>());
  if (value.is_string()) return wholeOfText(fromUtf8(value.get_ref<const std::string&>()));
  return std::nullopt;
}

[[noreturn]] void refuseOutside(std::string_view key, const QString& least, const QString& most) {
  throw RpcInvalidParams(
      QStringLiteral("\"%1\" must be between %2 and %3.").arg(fromUtf8(key), least, most));
}

// A decimal number with an optional exponent, as written; one too large for a double reads as an
// infinity.
std::optional<double> numberOfText(const QString& raw) {
  // Takes "12", "12.", ".5" and "1e3"; refuses ".", "0x10", "nan" and "inf", so an infinity can
  // come just from overflow.
  static const QRegularExpression kNumber(
      QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
  const QString text = raw.trimmed();
  if (!kNumber.match(text).hasMatch()) return std::nullopt;
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (!ok && !std::isinf(value)) return std::nullopt;
  return value;
}

}  // namespace

// With allowEmpty the text comes back untouched, blanks included; without it, "  a " comes back as
// "a" and a blank text is refused.
QString requiredString(const Json& args, std::string_view key, bool allowEmpty) {
  const Json* value = valueOf(args, key);
  constexpr const char* kRule = "is required and must be a non-empty string";
  if (!value || !value->is_string()) refuse(key, kRule);
  const QString text = fromUtf8(value->get_ref<const std::string&>());
  if (allowEmpty) return text;
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) refuse(key, kRule);
  return trimmed;
}

std::optional<QString> optionalString(const Json& args, std::string_view key) {
  const Json* value = valueOf(args, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) refuse(key, "must be a string");
  return fromUtf8(value->get_ref<const std::string&>());
}

std::optional<qint64> optionalInt(const Json& args, std::string_view key, IntRange range) {
  const Json* value = valueOf(args, key);
  if (!value) return std::nullopt;
  const std::optional<WholeNumber> number = wholeOf(*value);
  if (!number) refuse(key, kWholeNumber);
  // The fits test comes first because the stored 0 of a number past 64 bits could lie inside the
  // range. With a range of 1 to 100, both "250" and a 30-digit number get the same sentence.
  if (!number->fits || number->value < range.least || number->value > range.most)
    refuseOutside(key, QString::number(range.least), QString::number(range.most));
  return number->value;
}

qint64 requiredInt(const Json& args, std::string_view key, IntRange range) {
  if (!valueOf(args, key)) refuse(key, "is required and must be a whole number");
  // The missing case is refused above, and optionalInt otherwise returns a value or throws, so the
  // result can be dereferenced.
  return *optionalInt(args, key, range);
}

std::optional<bool> optionalBool(const Json& args, std::string_view key) {
  const Json* value = valueOf(args, key);
  if (!value) return std::nullopt;
  if (value->is_boolean()) return value->get<bool>();
  // Just the exact lower-case words count: "True", "1" and the number 1 are refused.
  if (value->is_string()) {
    const auto& text = value->get_ref<const std::string&>();
    if (text == "true") return true;
    if (text == "false") return false;
  }
  refuse(key, "must be true or false");
}

bool requiredBool(const Json& args, std::string_view key) {
  const auto value = optionalBool(args, key);
  if (!value) refuse(key, "is required and must be true or false");
  return *value;
}

namespace {

// A number, or a string holding one, as a real (an infinity when too large for one); nothing for
// anything else.
std::optional<double> numberOf(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return numberOfText(fromUtf8(value.get_ref<const std::string&>()));
  return std::nullopt;
}

// For readers without a range: an infinity, as from the text "1e999", is refused as not being a
// number.
std::optional<double> finiteNumberOf(const Json& value) {
  const std::optional<double> number = numberOf(value);
  if (!number || !std::isfinite(*number)) return std::nullopt;
  return number;
}

}  // namespace

std::optional<double> optionalDouble(const Json& args, std::string_view key) {
  const Json* value = valueOf(args, key);
  if (!value) return std::nullopt;
  const auto number = finiteNumberOf(*value);
  if (!number) refuse(key, "must be a number");
  return number;
}

double requiredDouble(const Json& args, std::string_view key) {
  const Json* value = valueOf(args, key);
  const auto number = value ? finiteNumberOf(*value) : std::nullopt;
  if (!number) refuse(key, "is required and must be a number");
  return *number;
}

double requiredDouble(const Json& args, std::string_view key, NumberRange range) {
  const Json* value = valueOf(args, key);
  // Uses numberOf, not finiteNumberOf, so that "1e999" survives to the range test and is answered
  // with the limits when these are finite.
  const auto number = value ? numberOf(*value) : std::nullopt;
  if (!number || std::isnan(*number)) refuse(key, "is required and must be a number");
  if (*number < range.least || *number > range.most) {
    refuseOutside(key, QString::number(range.least, 'g', 17),
                  QString::number(range.most, 'g', 17));
  }
  return *number;
}

namespace {

// The trimmed text of a date argument, or nothing when it is missing, empty or not text.
std::optional<QString> dateTextOf(const Json& args, std::string_view key) {
  const Json* value = valueOf(args, key);
  if (!value || !value->is_string()) return std::nullopt;
  const QString text = fromUtf8(value->get_ref<const std::string&>()).trimmed();
  if (text.isEmpty()) return std::nullopt;
  return text;
}

QDateTime localDateOf(const QString& text, std::string_view key) {
  const auto read = readIsoDateTime(text);
  if (!read) {
    throw RpcInvalidParams(QStringLiteral("\"%1\" is not a readable date. Use ISO 8601, e.g. "
                                          "2026-08-17T09:00:00.")
                               .arg(fromUtf8(key)));
  }
  // The year is judged after conversion to local time, since a moment late on 31 December in UTC
  // can already fall in the next year locally.
  const QDateTime local = read->toLocalTime();
  const int year = local.isValid() ? local.date().year() : 0;
  if (year < kEarliestDateYear || year > kLatestDateYear) {
    throw RpcInvalidParams(QStringLiteral("\"%1\" is outside the years %2 to %3 that the planner "
                                          "keeps. Use a date from %2-01-01 to %3-12-31.")
                               .arg(fromUtf8(key))
                               .arg(kEarliestDateYear)
                               .arg(kLatestDateYear));
  }
  return local;
}

}  // namespace

std::optional<QDateTime> optionalDate(const Json& args, std::string_view key) {
  // Just a missing or null argument means "no date"; an empty string or a number is present but
  // unusable, and is refused below.
  if (!valueOf(args, key)) return std::nullopt;
  const auto text = dateTextOf(args, key);
  if (!text) refuse(key, "must be an ISO 8601 date string");
  return localDateOf(*text, key);
}

QDateTime requiredDate(const Json& args, std::string_view key) {
  // Missing, blank and non-text values all arrive here as nothing and share one refusal.
  const auto text = dateTextOf(args, key);
  if (!text) refuse(key, "is required and must be an ISO 8601 date string");
  return localDateOf(*text, key);
}

}  // namespace nolvex
