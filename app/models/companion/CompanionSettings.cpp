/*
 * Makes changed copies of the settings record and writes the record out as JSON. copyWith works on
 * a copy and overwrites just the fields set in the change. toJson leaves out many values that
 * equal their default, so it depends on the reader putting the same defaults back; encode turns
 * its result into text.
 */
#include "models/companion/CompanionSettings.h"

namespace nolvex {

namespace {

// T is deduced from both arguments, so the field and the content of the optional must have the
// same type.
template <class T>
void take(T& field, const std::optional<T>& change) {
  if (change) field = *change;
}

}  // namespace

CompanionSettings CompanionSettings::copyWith(const CompanionSettingsChange& change) const {
  CompanionSettings next = *this;
  take(next.appFont, change.appFont);
  take(next.appIcon, change.appIcon);
  take(next.asmrSounds, change.asmrSounds);
  take(next.bunnyChat, change.bunnyChat);
  take(next.clock12, change.clock12);
  take(next.colour, change.colour);
  take(next.edge, change.edge);
  take(next.episodes, change.episodes);
  take(next.gameHighScores, change.gameHighScores);
  take(next.guideSeenVersion, change.guideSeenVersion);
  take(next.onboarding, change.onboarding);
  take(next.reminderSounds, change.reminderSounds);
  take(next.routines, change.routines);
  take(next.soundLevel, change.soundLevel);
  take(next.typingSounds, change.typingSounds);
  // The field is itself optional, so take would deduce two different types and not compile. A
  // change can set or replace the build number but not clear it, since unset means keep.
  if (change.updateNoticeBuild) next.updateNoticeBuild = change.updateNoticeBuild;
  take(next.writingFont, change.writingFont);
  take(next.writingSize, change.writingSize);
  return next;
}

Json CompanionSettings::toJson() const {
  Json json = Json::object();
  json["colour"] = colour;
  // Both coordinates are written or neither, as the reader accepts a position only when it finds
  // both.
  if (position) {
    json["x"] = position->x();
    json["y"] = position->y();
  }
  json["visible"] = visible;
  json["roam2"] = roam2;
  if (parked) json["parked"] = true;
  json["music"] = music;
  if (track) json["track"] = toUtf8(*track);
  json["musicVolume"] = musicVolume;
  json["persona"] = enumJson(persona, kCompanionPersonaNames);
  json["edge"] = enumJson(edge, kCompanionEdgeNames);
  if (mind) json["mind"] = mind->toJson();
  if (bond) json["bond"] = bond->toJson();
  json["voice"] = voice.toJson();
  json["learned"] = learned.toJson();
  if (!routines.isEmpty()) json["routines"] = CompanionRoutine::encodeAll(routines);
  if (!models.isEmpty()) json["models"] = ModelRegistry::encodeAll(models);
  if (!mcpServers.isEmpty()) json["mcpServers"] = McpConnections::encodeAll(mcpServers);
  // The step alone decides whether onboarding is stored; a missing entry stands for arrivalScene.
  if (onboarding.step != OnboardingStep::arrivalScene) json["onboard"] = onboarding.toJson();
  if (!episodes.isEmpty()) json["episodes"] = CompanionEpisodes::encodeAll(episodes);
  if (!nixoLinkEnabled) json["nixoLinkEnabled"] = false;
  if (guideSeenVersion != 0) json["guideSeen"] = guideSeenVersion;
  if (hostedAiUsage != 0) json["hostedAiUsage"] = hostedAiUsage;
  if (hostedAiUsageDate) json["hostedAiUsageDate"] = toUtf8(*hostedAiUsageDate);
  if (!gameHighScores.empty()) {
    Json scores = Json::object();
    for (const auto& [game, score] : gameHighScores) scores[toUtf8(game)] = score;
    json["gameHighScores"] = std::move(scores);
  }
  if (!typingSounds) json["typingSounds"] = false;
  if (!speechSounds) json["speechSounds"] = false;
  if (!reminderSounds) json["reminderSounds"] = false;
  // The literals here and below must match the initialisers in the struct. If only the initialiser
  // changed, a user's "default" would be omitted here and come back as the new value.
  if (appFont != QLatin1String("default")) json["appFont"] = toUtf8(appFont);
  if (writingFont != QLatin1String("match")) json["writingFont"] = toUtf8(writingFont);
  if (writingSize != 13) json["writingSize"] = writingSize;
  if (!asmrSounds) json["asmrSounds"] = false;
  if (appIcon != QLatin1String("default")) json["appIcon"] = toUtf8(appIcon);
  if (bunnyChat != 1) json["bunnyChat"] = bunnyChat;
  // Written even at its default, like musicVolume, so a later change of the default leaves saved
  // records as they are.
  json["soundLevel"] = soundLevel;
  if (welcomed) json["welcomed"] = true;
  if (updateNoticeBuild) json["updateNoticeBuild"] = *updateNoticeBuild;
  if (clock12) json["clock12"] = true;
  return json;
}

QString CompanionSettings::encode() const {
  return dumpJson(toJson());
}

}  // namespace nolvex
