/*
 * Converts a computed column to its two-key JSON object and back, and refuses stored columns whose
 * formula ComputedColumns cannot read.
 */
#include "models/collection/ComputedColumn.h"

#include "models/collection/ComputedColumns.h"

namespace nolvex {

namespace {

QString trimmedText(const Json& json, const char* key) {
  const auto member = json.find(key);
  // A missing key and a value that is not a string both give empty text, which fromJson then
  // rejects.
  if (member == json.end() || !member->is_string()) return {};
  return fromUtf8(member->get_ref<const std::string&>()).trimmed();
}

}  // namespace

// Writes the texts as they stand; fromJson trims them, so a name saved with outer spaces comes
// back without them.
Json ComputedColumn::toJson() const {
  return Json{{"n", toUtf8(name)}, {"e", toUtf8(formula)}};
}

std::optional<ComputedColumn> ComputedColumn::fromJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  ComputedColumn column{trimmedText(json, "n"), trimmedText(json, "e")};
  if (column.name.isEmpty() || column.formula.isEmpty()) return std::nullopt;
  // Checks the syntax only, so a formula naming a field that no row has is still accepted.
  if (!ComputedColumns::parses(column.formula)) return std::nullopt;
  return column;
}

}  // namespace nolvex
