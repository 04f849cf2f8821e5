/*
 * Converts the onboarding state to and from short JSON keys. Each key is read on its own, so a
 * missing or mistyped value leaves only its own field at the default and the other answers
 * survive. The step is written every time, the other fields only when they differ from their
 * defaults.
 */
#include "models/companion/OnboardingState.h"

#include "models/companion/StoredJson.h"

namespace nolvex {

namespace {

// Takes JSON integers only: 17 is kept, while 17.5 or a text "17" reads as none.
std::optional<std::int64_t> integerMember(const Json& object, const char* key) {
  const Json* value = storedMember(object, key);
  if (!value || !value->is_number_integer()) return std::nullopt;
  return truncatedNumber(*value);
}

}  // namespace

OnboardingState OnboardingState::fromJson(const Json& value) {
  OnboardingState state;
  if (!value.is_object()) return state;
  if (const Json* step = storedMember(value, "s")) {
    state.step = enumNamed(*step, kOnboardingStepNames).value_or(state.step);
  }
  state.ownName = textMember(value, "n");
  state.ownerName = textMember(value, "o");
  state.handle = textMember(value, "h");
  state.age = integerMember(value, "a");
  state.email = textMember(value, "e");
  state.b = integerMember(value, "b").value_or(0);
  return state;
}

Json OnboardingState::toJson() const {
  Json json = Json::object();
  json["s"] = enumJson(step, kOnboardingStepNames);
  if (ownName) json["n"] = toUtf8(*ownName);
  if (ownerName) json["o"] = toUtf8(*ownerName);
  if (handle) json["h"] = toUtf8(*handle);
  if (age) json["a"] = *age;
  if (email) json["e"] = toUtf8(*email);
  if (b != 0) json["b"] = b;
  return json;
}

}  // namespace nolvex
