#pragma once
// The sizes, radii and text sizes the planner's dialogs share.

#include <QSize>

namespace nolvex::DialogMetrics {

inline constexpr double kCardRadius = 12;
inline constexpr int kPadding = 18;
// The least gap kept between a card and the window's edges.
inline constexpr int kWindowMargin = 12;
inline constexpr double kBackdropOpacity = 0.38;
inline constexpr int kHeaderGap = 12;

inline constexpr int kTitlePx = 15;
inline constexpr int kRowTitlePx = 13;
inline constexpr int kRowSubtitlePx = 11;
inline constexpr int kEmptyTextPx = 13;
inline constexpr double kEmptyLineHeight = 1.45;
inline constexpr int kCaptionPx = 10;
inline constexpr int kChipPx = 12;
inline constexpr int kRowIconPx = 16;
inline constexpr int kCloseIconPx = 18;
inline constexpr int kTrailingGap = 10;
inline constexpr int kTooltipDelayMs = 400;

inline constexpr QSize kSavedSelectionsSize{400, 440};
inline constexpr QSize kTrashSize{440, 460};
// The smart view dialog is at most this wide and this share of the usable height.
inline constexpr int kSmartViewWidth = 400;
inline constexpr double kSmartViewHeightShare = 0.85;
inline constexpr QSize kConfirmSize{360, 190};

}  // namespace nolvex::DialogMetrics
