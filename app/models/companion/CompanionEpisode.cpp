/*
 * Converts remembered events to and from JSON objects with short keys, and keeps their list within
 * a fixed length. Decoding passes each element through fromJson, which answers none for an
 * unusable one, and hands the same fault collector to them all.
 */
#include "models/companion/CompanionEpisode.h"

#include "models/companion/CompanionTime.h"

namespace nolvex {

std::optional<CompanionEpisode> CompanionEpisode::fromJson(const Json& value,
                                                           StoredFaults* faults) {
  if (!value.is_object()) return std::nullopt;
  const Json* kindValue = storedMember(value, "k");
  const auto kind = kindValue ? enumNamed(*kindValue, kEpisodeKindNames) : std::nullopt;
  const auto subject = textMember(value, "s");
  // These texts are read before the required fields are judged, so a wrong type is noted even when
  // the episode is then dropped.
  const auto atText = strictText(value, "t", faults);
  const auto detail = strictText(value, "d", faults);
  const auto title = strictText(value, "ti", faults);
  const auto at = atText ? companionTimeFrom(*atText) : std::nullopt;
  if (!kind || !subject || !at) return std::nullopt;
  return CompanionEpisode{*kind, *subject, detail, title, *at};
}

Json CompanionEpisode::toJson() const {
  Json json = Json::object();
  json["k"] = enumJson(kind, kEpisodeKindNames);
  json["s"] = toUtf8(subject);
  // Absent optional texts are left out of the object rather than written as null.
  if (detail) json["d"] = toUtf8(*detail);
  if (title) json["ti"] = toUtf8(*title);
  json["t"] = companionTimeJson(at);
  return json;
}

namespace CompanionEpisodes {

CompanionEpisodeList decodeAll(const Json& value, StoredFaults* faults) {
  return decodeList<CompanionEpisode>(listOrListText(value), [faults](const Json& element) {
    return CompanionEpisode::fromJson(element, faults);
  });
}

Json encodeAll(const CompanionEpisodeList& episodes) {
  return encodeList(episodes);
}

CompanionEpisodeList record(CompanionEpisodeList episodes, CompanionEpisode episode) {
  episodes.append(std::move(episode));
  // Entries are dropped from the front by position, without looking at their times, so the list
  // must run from oldest to newest. With 201 entries, one goes.
  if (episodes.size() > kMaxEpisodes) episodes.remove(0, episodes.size() - kMaxEpisodes);
  return episodes;
}

}  // namespace CompanionEpisodes

}  // namespace nolvex
