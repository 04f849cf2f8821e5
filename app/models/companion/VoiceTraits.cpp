/*
 * Carries the six voice numbers between their fields and one-letter JSON keys through one table of
 * member pointers. Reading and writing loop over the same table, so a key cannot mean one trait in
 * fromJson and another in toJson.
 */
#include "models/companion/VoiceTraits.h"

#include <algorithm>
#include <array>
#include <utility>

#include "models/companion/StoredJson.h"

namespace nolvex {

namespace {

using Trait = std::pair<const char*, double VoiceTraits::*>;

// A new trait needs a row here and a larger array size. description names its fields by hand and
// has to be extended separately.
constexpr std::array<Trait, 6> kTraits{{{"g", &VoiceTraits::grandeur},
                                        {"s", &VoiceTraits::slang},
                                        {"c", &VoiceTraits::crude},
                                        {"w", &VoiceTraits::warmth},
                                        {"e", &VoiceTraits::energy},
                                        {"x", &VoiceTraits::chaos}}};

}  // namespace

VoiceTraits VoiceTraits::fromJson(const Json& object) {
  VoiceTraits voice;
  for (const auto& [key, field] : kTraits) {
    const Json* value = storedMember(object, key);
    // A stored 1.4 becomes 1 and -0.2 becomes 0, while a text "0.5" is no number and leaves the
    // default.
    if (value && value->is_number()) voice.*field = std::clamp(value->get<double>(), 0.0, 1.0);
  }
  return voice;
}

Json VoiceTraits::toJson() const {
  Json json = Json::object();
  for (const auto& [key, field] : kTraits) json[key] = this->*field;
  return json;
}

QString VoiceTraits::description() const {
  return QStringLiteral(
             "VoiceTraits(grandeur %1, slang %2, crude %3, warmth %4, energy %5, "
             "chaos %6)")
      .arg(grandeur, 0, 'f', 2)
      .arg(slang, 0, 'f', 2)
      .arg(crude, 0, 'f', 2)
      .arg(warmth, 0, 'f', 2)
      .arg(energy, 0, 'f', 2)
      .arg(chaos, 0, 'f', 2);
}

}  // namespace nolvex
