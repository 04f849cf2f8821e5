#pragma once
// The kinds of dashboard tile and what each is, described once (HeroTile.cpp): its stored name,
// label, icon, full size, the state a new dashboard shows it in and its retired mark; and the
// three display states a placed tile can be in.

#include <QSize>
#include <QString>
#include <array>
#include <optional>

namespace nolvex {

// Declaration order is the default layout's order and the dock's last tie-break.
enum class HeroTile {
  timer,
  focused,
  consistency,
  dailyStreak,
  taskStreaks,
  level,
  companion,
  pins,
  nowNext,
  unscheduled,
  onThisDay,
  dayLoad,
  pushed,
  trend,
  heatmap,
  activity,
  trackBreakdown,
  personalBest,
  lastCompleted,
  sessionRing,
  secondClock,
  backupNudge,
  storage,
  dailyNote,
  moodboard,
  ambientVideo,
  quotes,
  games,
  habits,
  friends,
  phone,
  teamStatus,
};

enum class HeroTileState { full, icon, hidden };

// The style of a tile's icon in the icon set.
enum class HeroIconStyle { outlined, rounded };

struct HeroTileX {
  // A new kind goes last, so that stored layouts keep their order, and this count follows it.
  static constexpr int kCount = 32;
  // A grid unit in logical pixels.
  static constexpr int kUnitWidth = 68;
  static constexpr int kUnitHeight = 74;

  // Every kind in declaration order.
  static const std::array<HeroTile, kCount>& all();
  static QString name(HeroTile tile);
  static QString label(HeroTile tile);
  static QString iconName(HeroTile tile);
  static HeroIconStyle iconStyle(HeroTile tile);
  // The size in grid units of the full state.
  static QSize fullSize(HeroTile tile);
  // 1 × 1 for an icon tile, the full size otherwise.
  static QSize gridSize(HeroTile tile, HeroTileState state);
  static bool isRetired(HeroTile tile);
  // The kind named exactly (case-sensitive); none for another text.
  static std::optional<HeroTile> parse(const QString& text);
  // Full for the timer and the two streaks, hidden for every other kind.
  static HeroTileState defaultState(HeroTile tile);

  static QString stateName(HeroTileState state);
  // The state named exactly; none for another text.
  static std::optional<HeroTileState> parseState(const QString& text);
};

static_assert(static_cast<int>(HeroTile::teamStatus) + 1 == HeroTileX::kCount);

}  // namespace nolvex
