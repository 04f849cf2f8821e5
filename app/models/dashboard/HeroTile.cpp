#include "models/dashboard/HeroTile.h"

#include <cstddef>

namespace nolvex {

namespace {

struct HeroTileInfo {
  const char* name;
  const char* label;
  const char* icon;
  HeroIconStyle style;
  int width;
  int height;
  bool retired;
};

constexpr HeroIconStyle kHeroOutlined = HeroIconStyle::outlined;
constexpr HeroIconStyle kHeroRounded = HeroIconStyle::rounded;

// One row per kind, in declaration order.
constexpr std::array<HeroTileInfo, HeroTileX::kCount> kHeroTileInfos{{
    {"timer", "Timer", "timer", kHeroOutlined, 2, 1, false},
    {"focused", "Focused time", "hourglass_bottom", kHeroRounded, 2, 1, false},
    {"consistency", "Consistency", "percent", kHeroRounded, 2, 1, false},
    {"dailyStreak", "Daily streak", "bolt", kHeroRounded, 2, 1, false},
    {"taskStreaks", "Task streaks", "local_fire_department", kHeroRounded, 2, 1, false},
    {"level", "Level", "military_tech", kHeroRounded, 2, 1, false},
    {"companion", "Showed up", "star", kHeroRounded, 4, 2, false},
    {"pins", "Pinned notes", "push_pin", kHeroOutlined, 7, 4, false},
    {"nowNext", "Now and next", "play_circle_outline", kHeroRounded, 10, 2, false},
    {"unscheduled", "Unscheduled", "inbox", kHeroRounded, 5, 2, false},
    {"onThisDay", "On this day", "history", kHeroRounded, 5, 4, false},
    {"dayLoad", "Today's load", "donut_large", kHeroRounded, 2, 1, false},
    {"pushed", "Kept postponing", "moving", kHeroRounded, 5, 4, false},
    {"trend", "Trend", "show_chart", kHeroRounded, 5, 4, false},
    {"heatmap", "Activity grid", "grid_view", kHeroRounded, 5, 4, false},
    {"activity", "Recent activity", "receipt_long", kHeroRounded, 5, 4, false},
    {"trackBreakdown", "By lane", "horizontal_split", kHeroRounded, 5, 4, false},
    {"personalBest", "Personal best", "emoji_events", kHeroOutlined, 2, 1, false},
    {"lastCompleted", "Last finished", "task_alt", kHeroRounded, 2, 1, false},
    {"sessionRing", "Focus session", "donut_small", kHeroRounded, 2, 1, false},
    {"secondClock", "Second clock", "schedule", kHeroRounded, 2, 1, false},
    {"backupNudge", "Backup", "backup", kHeroOutlined, 2, 1, true},
    {"storage", "Storage", "sd_storage", kHeroOutlined, 2, 1, true},
    {"dailyNote", "Today's note", "wb_sunny", kHeroOutlined, 5, 4, false},
    {"moodboard", "Moodboard", "dashboard_customize", kHeroOutlined, 4, 2, false},
    {"ambientVideo", "Media", "smart_display", kHeroOutlined, 4, 2, false},
    {"quotes", "Quotes", "format_quote", kHeroRounded, 6, 5, false},
    {"games", "Games", "videogame_asset", kHeroRounded, 2, 1, false},
    {"habits", "Habits", "event_repeat", kHeroRounded, 6, 4, false},
    {"friends", "Friends", "people_alt", kHeroRounded, 6, 4, true},
    {"phone", "Phone", "call", kHeroRounded, 6, 4, true},
    {"teamStatus", "Status", "chat_bubble_outline", kHeroRounded, 6, 3, true},
}};

constexpr std::array<const char*, 3> kHeroStateNames{"full", "icon", "hidden"};

const HeroTileInfo& heroTileInfo(HeroTile tile) {
  return kHeroTileInfos[static_cast<std::size_t>(tile)];
}

}  // namespace

const std::array<HeroTile, HeroTileX::kCount>& HeroTileX::all() {
  static const std::array<HeroTile, kCount> kinds = [] {
    std::array<HeroTile, kCount> list{};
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

QSize HeroTileX::gridSize(HeroTile tile, HeroTileState state) {
  return state == HeroTileState::icon ? QSize(1, 1) : fullSize(tile);
}

bool HeroTileX::isRetired(HeroTile tile) {
  return heroTileInfo(tile).retired;
}

std::optional<HeroTile> HeroTileX::parse(const QString& text) {
  for (std::size_t i = 0; i < kHeroTileInfos.size(); ++i) {
    if (text == QLatin1String(kHeroTileInfos[i].name)) return static_cast<HeroTile>(i);
  }
  return std::nullopt;
}

HeroTileState HeroTileX::defaultState(HeroTile tile) {
  switch (tile) {
    case HeroTile::timer:
    case HeroTile::dailyStreak:
    case HeroTile::taskStreaks:
      return HeroTileState::full;
    case HeroTile::focused:
    case HeroTile::consistency:
    case HeroTile::level:
    case HeroTile::companion:
    case HeroTile::pins:
    case HeroTile::nowNext:
    case HeroTile::unscheduled:
    case HeroTile::onThisDay:
    case HeroTile::dayLoad:
    case HeroTile::pushed:
    case HeroTile::trend:
    case HeroTile::heatmap:
    case HeroTile::activity:
    case HeroTile::trackBreakdown:
    case HeroTile::personalBest:
    case HeroTile::lastCompleted:
    case HeroTile::sessionRing:
    case HeroTile::secondClock:
    case HeroTile::backupNudge:
    case HeroTile::storage:
    case HeroTile::dailyNote:
    case HeroTile::moodboard:
    case HeroTile::ambientVideo:
    case HeroTile::quotes:
    case HeroTile::games:
    case HeroTile::habits:
    case HeroTile::friends:
    case HeroTile::phone:
    case HeroTile::teamStatus:
      break;
  }
  return HeroTileState::hidden;
}

QString HeroTileX::stateName(HeroTileState state) {
  return QString::fromLatin1(kHeroStateNames[static_cast<std::size_t>(state)]);
}

std::optional<HeroTileState> HeroTileX::parseState(const QString& text) {
  for (std::size_t i = 0; i < kHeroStateNames.size(); ++i) {
    if (text == QLatin1String(kHeroStateNames[i])) return static_cast<HeroTileState>(i);
  }
  return std::nullopt;
}

}  // namespace nolvex
