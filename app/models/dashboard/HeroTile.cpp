/*
 * Answers what a tile kind is called, looks like and measures by reading one constant table. A
 * kind's enum value is its row number, so lookups index the table directly, while parse searches
 * the names and turns the row it finds back into a kind. The display states work the same way
 * through a second, smaller array of names. Stored layouts contain the names from both arrays, so
 * renaming one changes how older text is read.
 */
#include "models/dashboard/HeroTile.h"

#include <cstddef>

#include "core/KindTable.h"

namespace nolvex {

namespace {

// The fixed facts about one kind; what a user changes lives in HeroTilePlacement instead.
struct HeroTileInfo {
  // The lookups below go by row index and do not read this field, so a row in the wrong place
  // would describe another kind.
  HeroTile kind;
  // Written to stored JSON and matched by parse. After a rename, a stored element with the old
  // name is dropped and the kind comes back in its default state.
  const char* name;
  // Decoded as UTF-8, unlike the name and the icon, which are read as Latin-1.
  const char* label;
  const char* icon;
  HeroIconStyle style;
  // Size in grid units of the full state; pins with 7 × 4 gets a box of 500 × 316 pixels until it
  // has been measured.
  int width;
  int height;
  // Full for the few tiles a new dashboard shows, hidden in the dock for the rest.
  HeroTileState startsAs;
  // A retired kind keeps its row, because removing it would shift the rows after it. Its name
  // still parses, but layouts read it as hidden and list it neither as placed nor as docked.
  bool retired;
};

constexpr HeroIconStyle kOutlined = HeroIconStyle::outlined;
constexpr HeroIconStyle kRounded = HeroIconStyle::rounded;
// Starting state of the timer, dailyStreak and taskStreaks rows; the other rows use kDocked.
constexpr HeroTileState kShown = HeroTileState::full;
constexpr HeroTileState kDocked = HeroTileState::hidden;

// One row per kind, in declaration order.
// clang-format off
constexpr std::array<HeroTileInfo, HeroTileX::kCount> kHeroTileInfos{{
    {HeroTile::timer, "timer", "Timer", "timer", kOutlined, 2, 1, kShown, false},
    {HeroTile::focused, "focused", "Focused time", "hourglass_bottom",
     kRounded, 2, 1, kDocked, false},
    {HeroTile::consistency, "consistency", "Consistency", "percent",
     kRounded, 2, 1, kDocked, false},
    {HeroTile::dailyStreak, "dailyStreak", "Daily streak", "bolt", kRounded, 2, 1, kShown, false},
    {HeroTile::taskStreaks, "taskStreaks", "Task streaks", "local_fire_department",
     kRounded, 2, 1, kShown, false},
    {HeroTile::level, "level", "Level", "military_tech", kRounded, 2, 1, kDocked, false},
    {HeroTile::companion, "companion", "Showed up", "star", kRounded, 4, 2, kDocked, false},
    {HeroTile::pins, "pins", "Pinned notes", "push_pin", kOutlined, 7, 4, kDocked, false},
    {HeroTile::nowNext, "nowNext", "Now and next", "play_circle_outline",
     kRounded, 10, 2, kDocked, false},
    {HeroTile::unscheduled, "unscheduled", "Unscheduled", "inbox", kRounded, 5, 2, kDocked, false},
    {HeroTile::onThisDay, "onThisDay", "On this day", "history", kRounded, 5, 4, kDocked, false},
    {HeroTile::dayLoad, "dayLoad", "Today's load", "donut_large", kRounded, 2, 1, kDocked, false},
    {HeroTile::pushed, "pushed", "Kept postponing", "moving", kRounded, 5, 4, kDocked, false},
    {HeroTile::trend, "trend", "Trend", "show_chart", kRounded, 5, 4, kDocked, false},
    {HeroTile::heatmap, "heatmap", "Activity grid", "grid_view", kRounded, 5, 4, kDocked, false},
    {HeroTile::activity, "activity", "Recent activity", "receipt_long",
     kRounded, 5, 4, kDocked, false},
    {HeroTile::trackBreakdown, "trackBreakdown", "By lane", "horizontal_split",
     kRounded, 5, 4, kDocked, false},
    {HeroTile::personalBest, "personalBest", "Personal best", "emoji_events",
     kOutlined, 2, 1, kDocked, false},
    {HeroTile::lastCompleted, "lastCompleted", "Last finished", "task_alt",
     kRounded, 2, 1, kDocked, false},
    {HeroTile::sessionRing, "sessionRing", "Focus session", "donut_small",
     kRounded, 2, 1, kDocked, false},
    {HeroTile::secondClock, "secondClock", "Second clock", "schedule",
     kRounded, 2, 1, kDocked, false},
    {HeroTile::backupNudge, "backupNudge", "Backup", "backup", kOutlined, 2, 1, kDocked, true},
    {HeroTile::storage, "storage", "Storage", "sd_storage", kOutlined, 2, 1, kDocked, true},
    {HeroTile::dailyNote, "dailyNote", "Today's note", "wb_sunny", kOutlined, 5, 4, kDocked, false},
    {HeroTile::moodboard, "moodboard", "Moodboard", "dashboard_customize",
     kOutlined, 4, 2, kDocked, false},
    {HeroTile::ambientVideo, "ambientVideo", "Media", "smart_display",
     kOutlined, 4, 2, kDocked, false},
    {HeroTile::quotes, "quotes", "Quotes", "format_quote", kRounded, 6, 5, kDocked, false},
    {HeroTile::games, "games", "Games", "videogame_asset", kRounded, 2, 1, kDocked, false},
    {HeroTile::habits, "habits", "Habits", "event_repeat", kRounded, 6, 4, kDocked, false},
    {HeroTile::friends, "friends", "Friends", "people_alt", kRounded, 6, 4, kDocked, true},
    {HeroTile::phone, "phone", "Phone", "call", kRounded, 6, 4, kDocked, true},
    {HeroTile::teamStatus, "teamStatus", "Status", "chat_bubble_outline",
     kRounded, 6, 3, kDocked, true},
}};
// clang-format on

static_assert(rowsFollowKinds(kHeroTileInfos), "one row per dashboard tile, in declaration order");

// The order must match HeroTileState, since the enum value is the index in both directions: 0 is
// full, 1 is icon, 2 is hidden.
constexpr std::array<const char*, 3> kHeroStateNames{"full", "icon", "hidden"};

// The tile must be a declared enumerator, as its value becomes the index without a check; level,
// the sixth kind, reads row 5.
const HeroTileInfo& heroTileInfo(HeroTile tile) {
  return kHeroTileInfos[static_cast<std::size_t>(tile)];
}

}  // namespace

const std::array<HeroTile, HeroTileX::kCount>& HeroTileX::all() {
  // Built once, on the first call, and shared from then on, so callers may keep the reference.
  static const std::array<HeroTile, kCount> kinds = [] {
    std::array<HeroTile, kCount> list{};
    // Relies on the enumerators running from 0 without gaps; giving one an explicit value would
    // break this loop and the table lookups.
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = static_cast<HeroTile>(i);
    return list;
  }();
  return kinds;
}

QString HeroTileX::name(HeroTile tile) {
  return QString::fromLatin1(heroTileInfo(tile).name);
}

QString HeroTileX::label(HeroTile tile) {
  return QString::fromUtf8(heroTileInfo(tile).label);
}

QString HeroTileX::iconName(HeroTile tile) {
  return QString::fromLatin1(heroTileInfo(tile).icon);
}

HeroIconStyle HeroTileX::iconStyle(HeroTile tile) {
  return heroTileInfo(tile).style;
}

QSize HeroTileX::fullSize(HeroTile tile) {
  return {heroTileInfo(tile).width, heroTileInfo(tile).height};
}

// A hidden tile reports its full size as well: the timer is 1 × 1 as an icon and 2 × 1 in the
// other two states.
QSize HeroTileX::gridSize(HeroTile tile, HeroTileState state) {
  return state == HeroTileState::icon ? QSize(1, 1) : fullSize(tile);
}

bool HeroTileX::isRetired(HeroTile tile) {
  return heroTileInfo(tile).retired;
}

// Searches the stored names and not the labels, so "timer" is found and "Timer" is not. Retired
// kinds are found too; leaving them out is up to the caller.
std::optional<HeroTile> HeroTileX::parse(const QString& text) {
  for (std::size_t i = 0; i < kHeroTileInfos.size(); ++i) {
    if (text == QLatin1String(kHeroTileInfos[i].name)) return static_cast<HeroTile>(i);
  }
  return std::nullopt;
}

HeroTileState HeroTileX::defaultState(HeroTile tile) {
  return heroTileInfo(tile).startsAs;
}

QString HeroTileX::stateName(HeroTileState state) {
  return QString::fromLatin1(kHeroStateNames[static_cast<std::size_t>(state)]);
}

// The none for an unknown text is what lets HeroTilePlacement::fromJson fall back to the kind's
// default state.
std::optional<HeroTileState> HeroTileX::parseState(const QString& text) {
  for (std::size_t i = 0; i < kHeroStateNames.size(); ++i) {
    if (text == QLatin1String(kHeroStateNames[i])) return static_cast<HeroTileState>(i);
  }
  return std::nullopt;
}

}  // namespace nolvex
