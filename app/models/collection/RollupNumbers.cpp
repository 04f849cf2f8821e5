/*
 * Computes the number and date summaries over a column's filled cells and formats numbers for
 * display. Each cell is first read strictly, as an integer, a real number or a date, and cells
 * that do not read are left out rather than failing the whole rollup. Integers are kept beside
 * their floating value so that a sum can be exact. With no usable cell, or a result that is not
 * finite, there is no text at all.
 */
#include "models/collection/RollupNumbers.h"

#include <QDateTime>
#include <QList>
#include <QRegularExpression>
#include <QtNumeric>
#include <algorithm>
#include <cmath>
#include <limits>

#include "utils/IsoDateTime.h"
#include "utils/format/CountFormat.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex {

namespace {

// A cell read as a number: an integer when it spells one that fits 64 bits.
struct CellNumber {
  // Kept beside value because a double cannot hold every 64-bit integer; sumOf adds this one as
  // long as it can.
  std::optional<qint64> integer;
  double value = 0;
};

// Takes an optional sign, then decimal digits or hexadecimal after 0x, so "-0x10" is -16. The text
// must already be trimmed, as spaces do not match.
std::optional<qint64> integerOf(const QString& text) {
  static const QRegularExpression kInteger(QStringLiteral("^([+-]?)(\\d+|0[xX][0-9a-fA-F]+)$"));
  const auto match = kInteger.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const QString digits = match.captured(2);
  const bool hex = digits.size() > 1 && (digits[1] == u'x' || digits[1] == u'X');
  bool ok = false;
  // With too many digits ok turns false and no integer is given. cellNumberOf then still reads a
  // long decimal as a real number, but a hexadecimal one matches neither pattern and is skipped.
  const quint64 magnitude = hex ? digits.mid(2).toULongLong(&ok, 16) : digits.toULongLong(&ok, 10);
  const bool negative = match.captured(1) == u"-";
  constexpr quint64 kMax = static_cast<quint64>(std::numeric_limits<qint64>::max());
  // The negative range reaches one further than the positive, so -9223372036854775808 is accepted
  // while the same digits without the minus are not.
  if (!ok || magnitude > kMax + (negative ? 1 : 0)) return std::nullopt;
  // Negating while still unsigned wraps without undefined behaviour, which matters for the
  // smallest value: its magnitude does not fit a signed 64-bit integer.
  return negative ? static_cast<qint64>(0 - magnitude) : static_cast<qint64>(magnitude);
}

// Only finite numbers count: the words for infinity and not-a-number are not read.
std::optional<CellNumber> cellNumberOf(const QString& text) {
  static const QRegularExpression kReal(
      QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
  if (const auto integer = integerOf(text)) {
    return CellNumber{integer, static_cast<double>(*integer)};
  }
  if (!kReal.match(text).hasMatch()) return std::nullopt;
  const double value = text.toDouble();
  // The pattern lets large exponents through, so "1e999" matches but is beyond a double and gets
  // dropped here.
  if (!std::isfinite(value)) return std::nullopt;
  return CellNumber{std::nullopt, value};
}

// The sum in cell order; it stays an integer while every value is one and the sum fits 64 bits,
// and is otherwise the sum of the values as floats.
double sumOf(const QList<CellNumber>& numbers) {
  qint64 integerSum = 0;
  bool integral = true;
  for (const CellNumber& number : numbers) {
    // One real number or one overflow ends the exact sum, and the loop below starts again from
    // zero with floats. Staying exact matters for large cells: 9007199254740993 and
    // -9007199254740992 add up to 1 as integers but to 0 as doubles.
    if (!number.integer || qAddOverflow(integerSum, *number.integer, &integerSum)) {
      integral = false;
      break;
    }
  }
  if (integral) return static_cast<double>(integerSum);
  double sum = 0;
  for (const CellNumber& number : numbers) sum += number.value;
  return sum;
}

}  // namespace

std::optional<QString> dateRollup(Rollup rollup, const QStringList& filledCells) {
  QList<QDateTime> dates;
  for (const QString& cell : filledCells) {
    if (const auto date = readIsoDateTime(cell)) dates.append(*date);
  }
  // The dereferences below need at least one date, since minmax_element gives the end iterator for
  // an empty list.
  if (dates.isEmpty()) return std::nullopt;
  const auto [earliest, latest] = std::minmax_element(dates.cbegin(), dates.cend());
  return formatDateYear(rollup == Rollup::min ? *earliest : *latest);
}

std::optional<QString> numberRollup(Rollup rollup, const QStringList& filledCells) {
  QList<CellNumber> numbers;
  for (const QString& cell : filledCells) {
    if (const auto number = cellNumberOf(cell)) numbers.append(*number);
  }
  // Guards both the min and max dereferences and the division by the number of cells in the
  // average.
  if (numbers.isEmpty()) return std::nullopt;
  const auto byValue = [](const CellNumber& a, const CellNumber& b) { return a.value < b.value; };
  double result = 0;
  switch (rollup) {
    case Rollup::min:
      result = std::min_element(numbers.cbegin(), numbers.cend(), byValue)->value;
      break;
    case Rollup::max:
      result = std::max_element(numbers.cbegin(), numbers.cend(), byValue)->value;
      break;
    case Rollup::average:
      // Divides by the cells that read as numbers, not by the rows: "10", "n/a" and "20" average
      // to 15.
      result = sumOf(numbers) / static_cast<double>(numbers.size());
      break;
    // Rollups::compute answers these kinds itself and passes on only sum from this group; the
    // cases are spelled out so that the switch covers the whole enum.
    case Rollup::count:
    case Rollup::filled:
    case Rollup::empty:
    case Rollup::sum:
    case Rollup::done:
    case Rollup::distinct:
      result = sumOf(numbers);
      break;
  }
  // Finite cells can still add up beyond the largest double.
  if (!std::isfinite(result)) return std::nullopt;
  return Rollups::tidyNumber(result);
}

QString Rollups::tidyNumber(double value) {
  if (!std::isfinite(value)) return QString::number(value);
  // Scales, rounds and scales back: 1234.567 becomes 123457 and then 1234.57.
  double rounded = std::round(value * 100) / 100;
  // Multiplying by 100 can overflow for huge values; those have no fraction left to round, so the
  // value is used as it is.
  if (!std::isfinite(rounded)) rounded = value;
  // The sign comes from the rounded value, so -0.001, which rounds to negative zero, shows as "0".
  // The digits are formatted without a sign and get it back at the end.
  const QString sign = rounded < 0 ? QStringLiteral("-") : QString();
  if (rounded == std::trunc(rounded)) {
    return sign + groupDigits(QString::number(std::fabs(rounded), 'f', 0));
  }
  QString text = QString::number(std::fabs(rounded), 'f', 2);
  // Whole values have returned above, so at most one of the two decimals is a zero: "1234.50"
  // becomes "1234.5".
  if (text.endsWith(u'0')) text.chop(1);
  const qsizetype point = text.indexOf(u'.');
  // Only the part before the point is grouped; the rest, including the point, is added unchanged.
  return sign + groupDigits(text.left(point)) + text.mid(point);
}

}  // namespace nolvex
