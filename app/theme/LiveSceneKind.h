#pragma once
// The animated backdrop scenes a theme pack can show, with their particle layers' labels.

#include <QString>
#include <optional>

namespace nolvex {

enum class LiveSceneKind {
  starship,
  mechaRain,
  shonenEmbers,
  pixelQuest,
  sakuraWind,
  magicalPrism,
  cloudKingdom,
  oceanLagoon,
  noirRain,
  gothamSignal,
  pastelDream,
  cozyAsmr,
  forestMist,
  nightOwl,
  candyPop,
  goldenSummer,
  springMeadow,
  autumnMaple,
  winterSnow,
  stormyStudy,
  cafeLofi,
  bunnyMeadow,
  koiPond,
};

inline constexpr int kLiveSceneKindCount = 23;

QString liveSceneKindName(LiveSceneKind kind);
// The kind whose name equals the text exactly; none for any other text or none.
std::optional<LiveSceneKind> liveSceneKindFromName(const std::optional<QString>& name);
// The label of the kind's particle layer, as the pickers show it.
QString liveSceneParticleLabel(LiveSceneKind kind);

}  // namespace nolvex
