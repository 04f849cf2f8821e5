#pragma once
// One computed column of a collection: its name and the formula its cells are computed from.

#include <QString>
#include <optional>

#include "core/Json.h"

namespace nolvex {

struct ComputedColumn {
  QString name;
  QString formula;

  // {"n": name, "e": formula}.
  Json toJson() const;
  // An object whose "n" and "e" are texts that are not blank once trimmed, and whose formula
  // reads; the texts are kept trimmed. Anything else gives none.
  static std::optional<ComputedColumn> fromJson(const Json& json);

  bool operator==(const ComputedColumn&) const = default;
};

}  // namespace nolvex
