/*
 * Converts checklist lines and chart points to their short-key JSON, and reads chart points back.
 */
#include "models/page/PageBlockEntries.h"

#include "core/JsonRead.h"
#include "models/page/PageBlockReading.h"

namespace nolvex {

Json PageBlockCheck::toJson() const {
  Json json = {{"t", toUtf8(text)}};
  // An absent "d" stands for not done, which keeps open lines short.
  if (done) json["d"] = true;
  return json;
}

Json PageBlockBar::toJson() const {
  return {{"l", toUtf8(label)}, {"v", value}};
}

Result<std::optional<PageBlockBar>> PageBlockBar::fromJson(const Json& value) {
  // The reading itself sits in readPageBlockBar; the wrapper turns a JSON type error thrown there
  // into a failed Result, so callers need no try block.
  return catchJsonTypeErrors<std::optional<PageBlockBar>>([&] { return readPageBlockBar(value); });
}

}  // namespace nolvex
