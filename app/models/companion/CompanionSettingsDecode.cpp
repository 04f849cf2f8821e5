// Reading the stored companion settings text: every field by its own rule, never failing.

#include <algorithm>

#include "models/companion/CompanionSettings.h"

namespace nolvex {

namespace {

// Provider name under which a key found in "teacherApiKey" is filed.
constexpr const char* kLegacyProvider = "Claude";

// Replaces a missing value by the fallback, then forces the result into the range. For bunnyChat,
// 7 becomes 2, -1 becomes 0 and a missing value stays 1.
std::int64_t clampedCount(std::optional<std::int64_t> value, std::int64_t fallback,
                          std::int64_t low, std::int64_t high) {
  return std::clamp(value.value_or(fallback), low, high);
}

// The same rule for decimals: a writingSize of 30 becomes 22, and a missing one stays 13.
double clampedLevel(std::optional<double> value, double fallback, double low, double high) {
  return std::clamp(value.value_or(fallback), low, high);
}

// A missing member, a wrong type and false all give false. It takes no fault list, so a wrong type
// here is not reported, unlike with the strictBool calls below.
bool isJsonTrue(const Json& object, const char* key) {
  const Json* value = storedMember(object, key);
  return value && value->is_boolean() && value->get<bool>();
}

// A missing member and an unknown name both give the table's fallback, such as pal or spicy,
// without recording a fault.
template <class E, std::size_t N>
E enumOr(const Json& object, const char* key, const EnumNames<E, N>& names) {
  const Json* value = storedMember(object, key);
  return value ? enumNamed(*value, names).value_or(names.fallback) : names.fallback;
}

GameHighScores highScoresFrom(const Json& object) {
  GameHighScores scores;
  const Json* value = storedMember(object, "gameHighScores");
  if (!value || !value->is_object()) return scores;
  for (const auto& [game, score] : value->items()) {
    // A score that is not a number is skipped by itself and the other games are kept; 12.9 is
    // stored as 12.
    if (score.is_number()) scores[fromUtf8(game)] = truncatedNumber(score);
  }
  return scores;
}

// Keys kept in the text by earlier versions; they move to the credential store.
ApiKeys legacyApiKeysFrom(const Json& object) {
  ApiKeys keys;
  if (const Json* stored = storedMember(object, "apiKeys"); stored && stored->is_object()) {
    for (const auto& [provider, key] : stored->items()) {
      if (key.is_string()) keys[fromUtf8(provider)] = storedText(key);
    }
  }
  const Json* teacher = storedMember(object, "teacherApiKey");
  if (teacher && !isBlankText(*teacher)) {
    // try_emplace does not overwrite, so a key already read from "apiKeys" for this provider wins
    // and this entry only fills a gap. That is why "apiKeys" is read first.
    keys.try_emplace(QString::fromLatin1(kLegacyProvider), storedText(*teacher));
  }
  return keys;
}

// Starts from a default record, so s.field inside value_or is still the struct's own default at
// that point and need not be repeated here. Each field is read independently, and wrong types are
// gathered in faults for the caller.
CompanionSettings fieldsFrom(const Json& object, const QDateTime& now, StoredFaults& faults) {
  CompanionSettings s;
  if (const Json* colour = storedMember(object, "colour"); colour && colour->is_number_integer()) {
    // Unsigned and signed values are fetched by their own type before narrowing, which keeps the
    // low 32 bits: -1 becomes 0xFFFFFFFF. A colour that is not an integer leaves the default.
    s.colour = static_cast<quint32>(colour->is_number_unsigned() ? colour->get<std::uint64_t>()
                                                                 : colour->get<std::int64_t>());
  }
  const auto x = strictNumber(object, "x", &faults);
  const auto y = strictNumber(object, "y", &faults);
  // One coordinate without the other is dropped, leaving the position unset.
  if (x && y) s.position = QPointF(*x, *y);
  s.visible = strictBool(object, "visible", &faults).value_or(s.visible);
  s.roam2 = strictBool(object, "roam2", &faults).value_or(s.roam2);
  s.parked = isJsonTrue(object, "parked");
  s.music = strictBool(object, "music", &faults).value_or(s.music);
  s.track = strictText(object, "track", &faults);
  s.musicVolume = clampedLevel(strictNumber(object, "musicVolume", &faults), s.musicVolume, 0, 1);
  s.persona = enumOr(object, "persona", kCompanionPersonaNames);
  s.edge = enumOr(object, "edge", kCompanionEdgeNames);
  // Anything but an object leaves the mind unset, and toJson then writes no entry for it; the bond
  // follows the same rule.
  if (const Json* mind = storedMember(object, "mind"); mind && mind->is_object()) {
    s.mind = CompanionMind::fromJson(*mind, now, &faults);
  }
  if (const Json* bond = storedMember(object, "bond"); bond && bond->is_object()) {
    s.bond = CompanionBond::fromJson(*bond, now, &faults);
  }
  if (const Json* voice = storedMember(object, "voice"); voice && voice->is_object()) {
    s.voice = VoiceTraits::fromJson(*voice);
  }
  // Stands in for missing members. It must outlive the calls below, because member returns a
  // reference to it, and the decoders therefore receive a JSON null when a key is absent.
  const Json none;
  const auto member = [&](const char* key) -> const Json& {
    const Json* value = storedMember(object, key);
    return value ? *value : none;
  };
  s.learned = LearnedUnits::fromJson(member("learned"));
  s.routines = CompanionRoutine::decodeAll(member("routines"), &faults);
  s.models = ModelRegistry::decodeAll(member("models"), &faults);
  s.mcpServers = McpConnections::decodeAll(member("mcpServers"));
  s.onboarding = OnboardingState::fromJson(member("onboard"));
  s.episodes = CompanionEpisodes::decodeAll(member("episodes"), &faults);
  s.apiKeys = legacyApiKeysFrom(object);
  s.nixoLinkEnabled = strictBool(object, "nixoLinkEnabled", &faults).value_or(s.nixoLinkEnabled);
  // Negative counts become 0 and larger ones stop at kMaxCount, for hostedAiUsage as well.
  s.guideSeenVersion =
      clampedCount(strictInteger(object, "guideSeen", &faults), 0, 0, CompanionSettings::kMaxCount);
  s.hostedAiUsage = clampedCount(strictInteger(object, "hostedAiUsage", &faults), 0, 0,
                                 CompanionSettings::kMaxCount);
  s.hostedAiUsageDate = strictText(object, "hostedAiUsageDate", &faults);
  s.gameHighScores = highScoresFrom(object);
  s.typingSounds = strictBool(object, "typingSounds", &faults).value_or(s.typingSounds);
  s.speechSounds = strictBool(object, "speechSounds", &faults).value_or(s.speechSounds);
  s.reminderSounds = strictBool(object, "reminderSounds", &faults).value_or(s.reminderSounds);
  s.appFont = strictText(object, "appFont", &faults).value_or(s.appFont);
  s.writingFont = strictText(object, "writingFont", &faults).value_or(s.writingFont);
  s.writingSize = clampedLevel(strictNumber(object, "writingSize", &faults), s.writingSize, 11, 22);
  s.asmrSounds = strictBool(object, "asmrSounds", &faults).value_or(s.asmrSounds);
  s.appIcon = strictText(object, "appIcon", &faults).value_or(s.appIcon);
  s.bunnyChat = clampedCount(strictInteger(object, "bunnyChat", &faults), s.bunnyChat, 0, 2);
  s.soundLevel = clampedLevel(strictNumber(object, "soundLevel", &faults), s.soundLevel, 0, 1);
  s.welcomed = strictBool(object, "welcomed", &faults).value_or(s.welcomed);
  // No fallback here: unset is a state of its own and is kept.
  s.updateNoticeBuild = strictInteger(object, "updateNoticeBuild", &faults);
  s.clock12 = isJsonTrue(object, "clock12");
  return s;
}

}  // namespace

CompanionSettingsReading CompanionSettings::read(const QString& text, const QDateTime& now) {
  // Empty text means nothing was stored yet, so the defaults come back without the unreadable
  // flag.
  if (text.isEmpty()) return {};
  const Json object = parseJson(text);
  // Text holding something else, such as a list, gives defaults with the flag set. The key list
  // stays empty because no single key is at fault.
  if (!object.is_object()) return {CompanionSettings{}, true, {}};
  StoredFaults faults;
  CompanionSettings settings = fieldsFrom(object, now, faults);
  return {std::move(settings), faults.any(), faults.keys()};
}

// Drops the fault report, so code that will write the record back needs read to learn whether
// stored values were lost.
CompanionSettings CompanionSettings::decode(const QString& text, const QDateTime& now) {
  return read(text, now).settings;
}

}  // namespace nolvex
