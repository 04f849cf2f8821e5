#pragma once
// The companion's state and most general preferences, stored as one JSON text in the app-wide row.

#include <QDateTime>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>

#include "models/companion/CompanionBond.h"
#include "models/companion/CompanionEpisode.h"
#include "models/companion/CompanionMind.h"
#include "models/companion/CompanionRoutine.h"
#include "models/companion/LearnedUnits.h"
#include "models/companion/McpServerConnection.h"
#include "models/companion/OnboardingState.h"
#include "models/companion/RegisteredModel.h"
#include "models/companion/VoiceTraits.h"

namespace nolvex {

enum class CompanionPersona { pal, sibling, rival, coach, gremlin, deadpan, softie };
enum class CompanionEdge { gentle, spicy, unfiltered, unhinged };

inline constexpr EnumNames<CompanionPersona, 7> kCompanionPersonaNames{
    {"pal", "sibling", "rival", "coach", "gremlin", "deadpan", "softie"}, CompanionPersona::pal};
inline constexpr EnumNames<CompanionEdge, 4> kCompanionEdgeNames{
    {"gentle", "spicy", "unfiltered", "unhinged"}, CompanionEdge::spicy};

using GameHighScores = std::map<QString, std::int64_t>;
// Access keys for outside AI providers by provider name; they belong in the credential store
// and are never written into the settings text.
using ApiKeys = std::map<QString, QString>;

// The fields that copyWith can change; an unset one keeps the current value.
struct CompanionSettingsChange {
  std::optional<QString> appFont;
  std::optional<QString> appIcon;
  std::optional<bool> asmrSounds;
  std::optional<std::int64_t> bunnyChat;
  std::optional<bool> clock12;
  std::optional<quint32> colour;
  std::optional<CompanionEdge> edge;
  std::optional<CompanionEpisodeList> episodes;
  std::optional<GameHighScores> gameHighScores;
  std::optional<std::int64_t> guideSeenVersion;
  std::optional<OnboardingState> onboarding;
  std::optional<bool> reminderSounds;
  std::optional<CompanionRoutineList> routines;
  std::optional<double> soundLevel;
  std::optional<bool> typingSounds;
  std::optional<std::int64_t> updateNoticeBuild;
  std::optional<QString> writingFont;
  std::optional<double> writingSize;
};

struct CompanionSettingsReading;

struct CompanionSettings {
  static constexpr std::int64_t kMaxCount = 1048576;

  quint32 colour = 0xFFF6ECD4;
  std::optional<QPointF> position;
  bool visible = true;
  bool roam2 = true;
  bool parked = false;
  bool music = false;
  std::optional<QString> track;
  double musicVolume = 0.16;
  CompanionPersona persona = CompanionPersona::pal;
  CompanionEdge edge = CompanionEdge::spicy;
  std::optional<CompanionMind> mind;
  std::optional<CompanionBond> bond;
  VoiceTraits voice;
  LearnedUnits learned;
  CompanionRoutineList routines;
  RegisteredModelList models;
  McpServerConnectionList mcpServers;
  OnboardingState onboarding;
  CompanionEpisodeList episodes;
  ApiKeys apiKeys;
  bool nixoLinkEnabled = true;
  std::int64_t guideSeenVersion = 0;
  std::int64_t hostedAiUsage = 0;
  std::optional<QString> hostedAiUsageDate;
  GameHighScores gameHighScores;
  bool typingSounds = true;
  bool speechSounds = true;
  bool reminderSounds = true;
  QString appFont = QStringLiteral("default");
  QString writingFont = QStringLiteral("match");
  double writingSize = 13;
  bool asmrSounds = true;
  QString appIcon = QStringLiteral("default");
  std::int64_t bunnyChat = 1;  // 0 quiet, 1 normal, 2 chatty
  double soundLevel = 0.55;
  bool welcomed = false;
  std::optional<std::int64_t> updateNoticeBuild;
  bool clock12 = false;

  // The record a stored text holds (absent or empty text: the defaults); never fails. The mind
  // and the bond are read against now.
  static CompanionSettings decode(const QString& text, const QDateTime& now);
  // The same, telling also whether anything stored could not be kept.
  static CompanionSettingsReading read(const QString& text, const QDateTime& now);
  // The JSON text; access keys are never part of it.
  QString encode() const;
  Json toJson() const;

  CompanionSettings copyWith(const CompanionSettingsChange& change) const;

  bool operator==(const CompanionSettings&) const = default;
};

// A decode together with what it could not keep. A stored value of the wrong type falls back to
// its own default instead of resetting the record; the original text should be kept aside before
// the record is written again, or the value is lost.
struct CompanionSettingsReading {
  CompanionSettings settings;
  // The text was not a JSON object, or some stored values had the wrong type.
  bool unreadable = false;
  // The keys whose values were dropped (names only, never values).
  QStringList droppedKeys;
};

}  // namespace nolvex
