#pragma once
// Test helper: every field of a ThemePack as one JSON object, and back, so that two packs can be
// compared field by field and a pack can be kept as a fixture.

#include "core/Json.h"
#include "theme/ThemePack.h"

namespace nolvex::testing {

// Every field, in the record's order; an absent optional is null, a colour is "#AARRGGBB".
Json packRecord(const ThemePack& pack);

// The pack a record describes; packFromRecord(packRecord(p)) == p for every pack.
ThemePack packFromRecord(const Json& record);

}  // namespace nolvex::testing
