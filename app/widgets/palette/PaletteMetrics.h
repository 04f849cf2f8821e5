#pragma once
// The sizes, opacities and durations shared by the palette shell and every quick sheet.

namespace nolvex::PaletteMetrics {

inline constexpr int kCardMaxWidth = 560;
inline constexpr int kCardMaxHeight = 460;
// Where the card sits vertically: -1 is the window's top edge, 0 its centre.
inline constexpr double kCardAlignY = -0.62;
inline constexpr double kCardRadius = 14;
inline constexpr double kShadowOpacity = 0.45;
inline constexpr double kShadowOffsetY = 16;
inline constexpr double kShadowBlur = 40;
inline constexpr double kBackdropOpacity = 0.38;
inline constexpr int kScrollMs = 90;
inline constexpr int kFieldTextPx = 15;
inline constexpr int kFieldIconPx = 18;
inline constexpr int kFooterTextPx = 11;
inline constexpr int kEmptyTextPx = 13;
// An outlined field: where its box sits inside the field's row, the space inside the box, and
// its corner radius.
inline constexpr int kOutlineMarginX = 12;
inline constexpr int kOutlineMarginY = 10;
inline constexpr int kOutlinePaddingX = 12;
inline constexpr int kOutlinePaddingY = 7;
inline constexpr double kOutlineRadius = 10;

// The sticker sheet: its grid's area, the tiles' gap and columns, the space around a picture.
inline constexpr int kStickerAreaHeight = 260;
inline constexpr int kStickerColumns = 6;
inline constexpr int kStickerGap = 6;
inline constexpr int kStickerPicturePadding = 4;
inline constexpr int kStickerGridMargin = 12;
inline constexpr double kStickerTileRadius = 10;
inline constexpr int kStickerNoteTextPx = 12;

// The quick sheets' parts: header type, section labels, small outlined buttons and rows.
inline constexpr int kSheetTitlePx = 15;
inline constexpr int kSheetSubtitlePx = 12;
inline constexpr int kSheetCaptionPx = 11;
inline constexpr int kSheetRowTextPx = 13;
inline constexpr int kSheetSectionPx = 10;
inline constexpr double kSheetSectionSpacing = 0.6;
inline constexpr int kSheetHeaderIconPx = 22;
inline constexpr int kSheetPadX = 16;
inline constexpr int kSheetRowHeight = 34;
inline constexpr int kSheetSectionGap = 10;
inline constexpr int kMiniButtonTextPx = 11;
inline constexpr int kMiniButtonPadX = 10;
inline constexpr int kMiniButtonHeight = 22;
inline constexpr double kMiniButtonBorderAlpha = 0.45;

// The day plan: the colour dot of a leftover, the time column of today's rows, tray rows shown.
inline constexpr int kDayPlanDotPx = 7;
inline constexpr int kDayPlanTimeColumn = 44;
inline constexpr int kDayPlanTrayRows = 8;

// The adaptive review sheet's grade buttons.
inline constexpr int kGradeTextPx = 13;
inline constexpr int kGradePadY = 12;
inline constexpr int kGradeGap = 8;
inline constexpr double kGradeRadius = 10;
inline constexpr double kGradeTintAlpha = 0.12;
inline constexpr double kGradeBorderAlpha = 0.45;

// The suggestions sheet: its action button, effort dots, capsule dots and the space around the
// loading indicator.
inline constexpr double kActionTintAlpha = 0.18;
inline constexpr double kActionBorderAlpha = 0.50;
inline constexpr int kEffortDotPx = 14;
inline constexpr int kEffortLetterPx = 8;
inline constexpr double kEffortFillAlpha = 0.16;
inline constexpr double kEffortEdgeAlpha = 0.50;
inline constexpr int kCapsuleDotPx = 8;
inline constexpr int kCapsuleEndGap = 12;
inline constexpr int kLoadingSpace = 30;
inline constexpr int kLoadingIndicatorPx = 20;
inline constexpr double kHeadingSpacing = 0.7;

}  // namespace nolvex::PaletteMetrics
