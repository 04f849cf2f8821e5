/*
 * Reads model entries from JSON, turning down those whose name, role or host cannot be used, and
 * writes them back. Decoding a list hands each element to fromJson together with the same tally,
 * so wrong types from all entries are noted in one place.
 */
#include "models/companion/RegisteredModel.h"

#include <algorithm>

namespace nolvex {

std::optional<RegisteredModel> RegisteredModel::fromJson(const Json& value, StoredFaults* faults) {
  if (!value.is_object()) return std::nullopt;
  const Json* name = storedMember(value, "n");
  if (!name || isBlankText(*name)) return std::nullopt;
  RegisteredModel model;
  model.name = storedText(*name);
  // A missing role is allowed, but a null one is not: contains sees the null, which storedMember
  // would treat as missing, and enumNamed then finds no role in it, so the entry is rejected.
  if (value.contains("r")) {
    model.role = enumNamed(value.at("r"), kModelRoleNames);
    if (!model.role) return std::nullopt;
  }
  const Json* host = storedMember(value, "h");
  const auto hostValue = host ? enumNamed(*host, kModelHostNames) : std::nullopt;
  if (!hostValue) return std::nullopt;
  model.host = *hostValue;
  model.p = textMember(value, "p");
  model.m = textMember(value, "m");
  model.u = textMember(value, "u");
  const Json* off = storedMember(value, "off");
  // Only a JSON true switches the entry off; 1 or the text "true" leaves it enabled.
  model.enabled = !(off && off->is_boolean() && off->get<bool>());
  model.a = std::clamp<std::int64_t>(strictInteger(value, "a", faults).value_or(0), 0, kMaxA);
  // The limit is the already clamped a, so a must be read first. Stored values of 5 for a and 9
  // for f give f 5, and a negative a makes both 0.
  model.f = std::clamp<std::int64_t>(strictInteger(value, "f", faults).value_or(0), 0, model.a);
  return model;
}

Json RegisteredModel::toJson() const {
  Json json = Json::object();
  json["n"] = toUtf8(name);
  if (role) json["r"] = enumJson(*role, kModelRoleNames);
  json["h"] = enumJson(host, kModelHostNames);
  if (p) json["p"] = toUtf8(*p);
  if (m) json["m"] = toUtf8(*m);
  if (u) json["u"] = toUtf8(*u);
  if (!enabled) json["off"] = true;
  if (a != 0) json["a"] = a;
  if (f != 0) json["f"] = f;
  return json;
}

namespace ModelRegistry {

RegisteredModelList decodeAll(const Json& value, StoredFaults* faults) {
  return decodeList<RegisteredModel>(
      value, [faults](const Json& element) { return RegisteredModel::fromJson(element, faults); });
}

Json encodeAll(const RegisteredModelList& models) {
  return encodeList(models);
}

}  // namespace ModelRegistry

}  // namespace nolvex
