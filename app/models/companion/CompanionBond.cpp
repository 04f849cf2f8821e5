/*
 * Creates the bond record, reads it from stored JSON and writes it back under the same six keys. A
 * wrong type in one field or an unreadable meeting time discards the whole record for a fresh one,
 * while missing counts fall back to defaults.
 */
#include "models/companion/CompanionBond.h"

#include <algorithm>

#include "models/companion/CompanionTime.h"

namespace nolvex {

CompanionBond CompanionBond::fresh(const QDateTime& now) {
  CompanionBond bond;
  bond.met = now;
  bond.seen = now;
  return bond;
}

CompanionBond CompanionBond::fromJson(const Json& object, const QDateTime& now,
                                      StoredFaults* faults) {
  // Faults are collected here first, so several wrong types reach the caller as the single note
  // "bond", and the check works when faults is null.
  StoredFaults own;
  const auto metText = strictText(object, "met", &own);
  const auto seenText = strictText(object, "seen", &own);
  const auto sessions = strictInteger(object, "sessions", &own);
  const auto tasks = strictInteger(object, "tasks", &own);
  const auto chats = strictInteger(object, "chats", &own);
  const auto away = strictInteger(object, "away", &own);
  if (own.any()) {
    if (faults) faults->note("bond");
    return fresh(now);
  }
  const auto met = metText ? companionTimeFrom(*metText) : std::nullopt;
  if (!met) return fresh(now);
  const auto seen = seenText ? companionTimeFrom(*seenText) : std::nullopt;
  CompanionBond bond;
  // A meeting time later than now is pulled back to now.
  bond.met = *met > now ? now : *met;
  bond.seen = seen.value_or(*met);
  // Missing or too small counts are raised to their minimum: a stored -3 becomes 1 for sessions
  // and 0 for the others.
  bond.sessions = std::max<std::int64_t>(sessions.value_or(1), 1);
  bond.tasks = std::max<std::int64_t>(tasks.value_or(0), 0);
  bond.chats = std::max<std::int64_t>(chats.value_or(0), 0);
  bond.awaySeconds = std::max<std::int64_t>(away.value_or(0), 0);
  return bond;
}

Json CompanionBond::toJson() const {
  Json json = Json::object();
  json["met"] = companionTimeJson(met);
  json["seen"] = companionTimeJson(seen);
  json["sessions"] = sessions;
  json["tasks"] = tasks;
  json["chats"] = chats;
  json["away"] = awaySeconds;
  return json;
}

}  // namespace nolvex
