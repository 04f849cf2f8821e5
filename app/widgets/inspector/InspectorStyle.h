#pragma once
// The inspector panel's visual constants, in one place.

namespace nolvex::InspectorStyle {

// The panel's surface fill under a light and a dark theme, and the empty face's.
inline constexpr double kLightSurfaceAlpha = 0.9;
inline constexpr double kDarkSurfaceAlpha = 0.8;
inline constexpr double kEmptySurfaceAlpha = 0.75;

inline constexpr int kDividerHeight = 1;
inline constexpr int kBodyPadding = 16;
inline constexpr int kSectionSpacing = 12;
inline constexpr int kCanvasBoardSpacing = 10;
inline constexpr int kUtilitiesSpacing = 8;

// A section behind the lock.
inline constexpr double kLockedOpacity = 0.55;

// The lock banner.
inline constexpr int kBannerMarginH = 12;
inline constexpr int kBannerMarginV = 6;
inline constexpr int kBannerPaddingH = 12;
inline constexpr int kBannerPaddingV = 8;
inline constexpr int kBannerSpacing = 10;
inline constexpr int kBannerIconSize = 18;
inline constexpr int kBannerTextSize = 12;
inline constexpr double kBannerRadius = 10;
inline constexpr int kBannerActionIconSize = 15;
inline constexpr int kBannerActionGap = 4;

// The reading view.
inline constexpr int kReadingTitleSize = 20;
inline constexpr int kReadingIconSize = 22;
inline constexpr int kReadingTextSize = 14;
inline constexpr int kReadingSpacing = 14;
inline constexpr int kReadingRowSpacing = 2;
inline constexpr int kReadingRowHeight = 30;
inline constexpr int kReadingCheckSize = 18;
inline constexpr int kReadingNestIndent = 26;
inline constexpr int kReadingEmptyTextSize = 13;

// The sealed view.
inline constexpr int kSealedMaxWidth = 280;
inline constexpr int kSealedIconSize = 34;
inline constexpr int kSealedTitleSize = 17;
inline constexpr int kSealedTextSize = 13;
inline constexpr int kSealedSpacing = 10;

}  // namespace nolvex::InspectorStyle
