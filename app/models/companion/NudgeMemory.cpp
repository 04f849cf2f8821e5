/*
 * Builds the next nudge memory as a new value, leaving the old one untouched, and converts
 * memories to and from compact JSON. Values at their defaults are left out when writing, so the
 * empty memory becomes an empty object, which reads back as the empty memory.
 */
#include "models/companion/NudgeMemory.h"

#include <algorithm>

#include "models/companion/CompanionTime.h"
#include "models/companion/StoredJson.h"

namespace nolvex {

NudgeMemory NudgeMemory::sent(const QDateTime& now) const {
  return {now, nudgesSent + 1, gaveUp};
}

NudgeMemory NudgeMemory::stopped(const QDateTime& now) const {
  return {now, nudgesSent, true};
}

Json NudgeMemory::toJson() const {
  Json json = Json::object();
  if (lastNudgeAt) json["l"] = companionTimeJson(*lastNudgeAt);
  if (nudgesSent != 0) json["i"] = nudgesSent;
  if (gaveUp) json["g"] = true;
  return json;
}

NudgeMemory NudgeMemory::fromJson(const Json& value) {
  NudgeMemory memory;
  if (!value.is_object()) return memory;
  if (const Json* last = storedMember(value, "l")) memory.lastNudgeAt = companionTimeFrom(*last);
  if (const Json* sent = storedMember(value, "i"); sent && sent->is_number_integer()) {
    // A negative stored count reads as 0, so it cannot push back the farewell, which decide gives
    // at three.
    memory.nudgesSent = std::max<std::int64_t>(truncatedNumber(*sent), 0);
  }
  const Json* gaveUp = storedMember(value, "g");
  memory.gaveUp = gaveUp && gaveUp->is_boolean() && gaveUp->get<bool>();
  return memory;
}

}  // namespace nolvex
