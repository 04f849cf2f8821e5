/*
 * Reads and writes four counts, taking a missing or non-numeric entry as 0.
 */
#include "models/companion/LearnedUnits.h"

#include "models/companion/StoredJson.h"

namespace nolvex {

namespace {

std::int64_t countUnder(const Json& object, const char* key) {
  const Json* value = storedMember(object, key);
  return value && value->is_number() ? truncatedNumber(*value) : 0;
}

}  // namespace

LearnedUnits LearnedUnits::fromJson(const Json& value) {
  return {countUnder(value, "w"), countUnder(value, "t"), countUnder(value, "r"),
          countUnder(value, "k")};
}

Json LearnedUnits::toJson() const {
  Json json = Json::object();
  json["w"] = w;
  json["t"] = t;
  json["r"] = r;
  // Omitted at 0, which loses nothing because countUnder returns 0 for an absent key.
  if (k != 0) json["k"] = k;
  return json;
}

}  // namespace nolvex
