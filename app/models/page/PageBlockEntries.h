#pragma once
// The small entries inside a page block: a checklist line and a chart data point.

#include <QString>
#include <optional>

#include "core/Json.h"
#include "core/Result.h"

namespace nolvex {

// One checklist line of a block.
struct PageBlockCheck {
  QString text;
  bool done = false;

  // {"t": text} with "d": true only when done.
  Json toJson() const;
};

// One data point of a chart block.
struct PageBlockBar {
  QString label;
  double value = 0;

  // {"l": label, "v": value} with the value as a real number.
  Json toJson() const;
  // An object with a text "l" and a number "v" gives a bar; anything else gives nothing.
  // Either key holding another type is a type error.
  static Result<std::optional<PageBlockBar>> fromJson(const Json& value);
};

}  // namespace nolvex
