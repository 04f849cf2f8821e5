/*
 * Converts theme categories and block styles to their manifest names and back, and gives
 * categories a separate label for display. Both directions share one table per enum, in which a
 * name's position is the enum's value.
 */
#include "theme/ThemePack.h"

#include <array>

namespace nolvex {
namespace {

// The order must match ThemeCategory: "darkNeon" at index 3 is ThemeCategory::darkNeon. A new
// value needs its name at the same position and a larger array size.
constexpr std::array<const char*, 6> kCategoryNames{"classic",  "seasonsNature", "calmAsmr",
                                                    "darkNeon", "kawaiiCandy",   "animeDreams"};

// Tied to the order of BlockVisualStyle in the same way.
constexpr std::array<const char*, 7> kStyleNames{"classic",     "frostedGlass", "neonCyber",
                                                 "kawaiiCandy", "cozyPaper",    "retroArcade",
                                                 "brushedMetal"};

// The match is exact and case-sensitive, so "Classic" finds nothing. Callers name Enum themselves,
// since the table holds only strings and "kawaiiCandy" occurs in both.
template <typename Enum, std::size_t N>
std::optional<Enum> enumFromName(const std::array<const char*, N>& names, const QString& name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (name == QLatin1String(names[i])) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

}  // namespace

QString themeCategoryLabel(ThemeCategory category) {
  switch (category) {
    case ThemeCategory::classic:
      return QStringLiteral("Classic");
    case ThemeCategory::seasonsNature:
      return QStringLiteral("Seasons & Nature");
    case ThemeCategory::calmAsmr:
      return QStringLiteral("Calm & ASMR");
    case ThemeCategory::darkNeon:
      return QStringLiteral("Dark & Neon");
    case ThemeCategory::kawaiiCandy:
      return QStringLiteral("Kawaii & Candy");
    case ThemeCategory::animeDreams:
      return QStringLiteral("Anime & Dreams");
  }
  // Reached only by a value outside the enumerators.
  return QStringLiteral("Classic");
}

QString themeCategoryName(ThemeCategory category) {
  return QString::fromLatin1(kCategoryNames[static_cast<std::size_t>(category)]);
}

std::optional<ThemeCategory> themeCategoryFromName(const QString& name) {
  return enumFromName<ThemeCategory>(kCategoryNames, name);
}

QString blockVisualStyleName(BlockVisualStyle style) {
  return QString::fromLatin1(kStyleNames[static_cast<std::size_t>(style)]);
}

std::optional<BlockVisualStyle> blockVisualStyleFromName(const QString& name) {
  return enumFromName<BlockVisualStyle>(kStyleNames, name);
}

}  // namespace nolvex
