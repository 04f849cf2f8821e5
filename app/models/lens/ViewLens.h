#pragma once
// How a smart view or a collection opens: workspace view, board grouping and table sort, each
// kept as the stored name so that an unknown name survives reading.

#include <QString>
#include <optional>

#include "core/Json.h"

namespace nolvex {

struct ViewLens {
  std::optional<QString> view;
  std::optional<QString> grouping;
  std::optional<QString> sort;
  std::optional<bool> descending;

  bool isEmpty() const { return !view && !grouping && !sort && !descending; }

  // {"v","g","s","d"} in that order, each only when set.
  Json toJson() const;
  // None for the empty lens, else the compact JSON text.
  std::optional<QString> encode() const;
  // None for absent, empty or malformed text, a non-object, an object setting none of the four
  // parts, and a part of the wrong JSON type.
  static std::optional<ViewLens> decode(const std::optional<QString>& text);
  // The same reading over an already parsed value.
  static std::optional<ViewLens> fromJson(const Json& json);

  // One line such as "Timeline, by day, by start"; empty for the empty lens.
  QString describe() const;

  bool operator==(const ViewLens&) const = default;
};

size_t qHash(const ViewLens& lens, size_t seed = 0);

}  // namespace nolvex
