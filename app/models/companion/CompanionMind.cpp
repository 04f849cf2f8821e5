/*
 * Stores the mood as two numbers with a time, reads and writes it as JSON, and names the state the
 * numbers fall into. The state is worked out on each call and not stored, so it cannot disagree
 * with the numbers.
 */
#include "models/companion/CompanionMind.h"

#include <algorithm>

#include "models/companion/CompanionTime.h"

namespace nolvex {

CompanionMind CompanionMind::fresh(const QDateTime& now) {
  CompanionMind mind;
  mind.at = now;
  return mind;
}

CompanionMind CompanionMind::fromJson(const Json& object, const QDateTime& now,
                                      StoredFaults* faults) {
  // Faults go to a local collector, so the caller gets one note, "mind", however many fields have
  // a wrong type.
  StoredFaults own;
  const auto valence = strictNumber(object, "v", &own);
  const auto energy = strictNumber(object, "e", &own);
  const auto atText = strictText(object, "at", &own);
  if (own.any()) {
    if (faults) faults->note("mind");
    return fresh(now);
  }
  const auto time = atText ? companionTimeFrom(*atText) : std::nullopt;
  if (!time) return fresh(now);
  CompanionMind mind;
  // A missing number keeps the default of a new mind, and one outside its range is cut to the
  // nearest end: 1.7 becomes 1.0.
  mind.valence = std::clamp(valence.value_or(mind.valence), -1.0, 1.0);
  mind.energy = std::clamp(energy.value_or(mind.energy), 0.0, 1.0);
  mind.at = *time;
  return mind;
}

Json CompanionMind::toJson() const {
  Json json = Json::object();
  json["v"] = valence;
  json["e"] = energy;
  json["at"] = companionTimeJson(at);
  return json;
}

MindState CompanionMind::state() const {
  // The limits are strict, so a valence of exactly 0.22 is not high.
  const bool high = valence > 0.22, sour = valence < -0.22;
  const bool lively = energy > 0.72, tired = energy < 0.28;
  // Pairs are tested before single traits, or the single ones would hide them. Valence 0.5 with
  // energy 0.9 is bouncy, with energy 0.5 only pleased; the defaults 0.18 and 0.5 meet no test and
  // are steady.
  if (high && lively) return MindState::bouncy;
  if (high && tired) return MindState::content;
  if (sour && lively) return MindState::prickly;
  if (sour && tired) return MindState::low;
  if (high) return MindState::pleased;
  if (sour) return MindState::sulky;
  if (lively) return MindState::restless;
  if (tired) return MindState::drowsy;
  return MindState::steady;
}

QString CompanionMind::description() const {
  return QStringLiteral("CompanionMind(%1, v=%2, e=%3)")
      .arg(kMindStateNames.nameOf(state()))
      .arg(valence, 0, 'f', 2)
      .arg(energy, 0, 'f', 2);
}

}  // namespace nolvex
