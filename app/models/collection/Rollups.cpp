/*
 * Decides which rollups each field kind offers and works out their text. A kind's list does double
 * duty: its first entry is the default, and compute refuses a rollup that is not in it. Counting
 * rollups are answered here from the cells, while total, average and extremes go to dateRollup or
 * numberRollup with the blank cells removed.
 */
#include <QSet>
#include <array>

#include "models/collection/Rollup.h"
#include "models/collection/RollupNumbers.h"
#include "utils/format/CountFormat.h"

namespace nolvex {

QString Rollups::label(Rollup rollup) {
  // Indexed by the enum's value, so the captions must stay in the order of Rollup and grow with
  // it; a caption out of place would label the wrong figure.
  static const std::array<const char*, 9> kLabels{
      "Rows", "Filled", "Blank", "Total", "Average", "Lowest", "Highest", "Done", "Different"};
  return QLatin1String(kLabels[static_cast<std::size_t>(rollup)]);
}

// Must not return an empty list, because defaultFor takes the first entry without checking.
// Reordering a list changes that kind's default.
QList<Rollup> Rollups::forKind(PropertyKind kind) {
  using enum Rollup;
  switch (kind) {
    case PropertyKind::number:
      return {sum, average, max, min, filled, empty, count};
    case PropertyKind::date:
      return {min, max, filled, empty, count};
    case PropertyKind::checkbox:
      return {done, count};
    case PropertyKind::select:
    case PropertyKind::relation:
      return {distinct, filled, empty, count};
    case PropertyKind::url:
    case PropertyKind::text:
      break;
  }
  // Text and url columns share this list, as does a value outside the enum.
  return {filled, empty, count};
}

std::optional<QString> Rollups::compute(Rollup rollup, const QStringList& cells,
                                        PropertyKind kind) {
  if (cells.isEmpty() || !suits(rollup, kind)) return std::nullopt;
  QStringList filled;
  for (const QString& cell : cells) {
    // A cell holding only spaces counts as blank, and the kept cells are trimmed because the
    // number patterns match the whole text.
    if (!cell.trimmed().isEmpty()) filled.append(cell.trimmed());
  }
  const auto total = static_cast<qint64>(cells.size());
  switch (rollup) {
    case Rollup::count:
      return formatCount(total);
    case Rollup::filled:
      return formatCount(filled.size());
    case Rollup::empty:
      // Blank is whatever filled leaves over, so the two always add up to the number of rows.
      return formatCount(total - filled.size());
    case Rollup::done: {
      qint64 checked = 0;
      // Goes through all cells, not just the filled ones; one that asCheck cannot read counts as
      // not done. Three rows with one ticked give "1 of 3".
      for (const QString& cell : cells) checked += asCheck(cell).value_or(false) ? 1 : 0;
      return formatCount(checked) + QStringLiteral(" of ") + formatCount(total);
    }
    case Rollup::distinct: {
      if (filled.isEmpty()) return std::nullopt;
      QSet<QString> different;
      // Letter case is ignored, so "Red" and "red" count as one value.
      for (const QString& cell : filled) different.insert(cell.toLower());
      return formatCount(different.size());
    }
    case Rollup::sum:
    case Rollup::average:
    case Rollup::min:
    case Rollup::max:
      break;
  }
  // A date column reaches this only with min or max, since forKind offers it neither sum nor
  // average.
  if (kind == PropertyKind::date) return dateRollup(rollup, filled);
  return numberRollup(rollup, filled);
}

}  // namespace nolvex
