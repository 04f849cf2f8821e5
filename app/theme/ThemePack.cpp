#include "theme/ThemePack.h"

namespace nolvex {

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
  return QStringLiteral("Classic");
}

}  // namespace nolvex
