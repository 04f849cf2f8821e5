#pragma once
// The measures, colours and timings of the dashboard bunny, its speech bubble and its coat
// dialog, in one place.

#include <QRgb>

namespace nolvex::HeroBunnyStyle {

// The bunny.
inline constexpr int kTickFps = 30;  // one tick every 33 ms
inline constexpr QRgb kShadowColour = 0x22000000;

// The speech bubble.
inline constexpr double kBubblePadX = 12;
inline constexpr double kBubblePadY = 8;
inline constexpr QRgb kBubbleFill = 0xFFFFFCF5;
inline constexpr double kBubbleBorder = 1.6;
inline constexpr QRgb kInk = 0xFF2B2219;
inline constexpr double kBubbleRadius = 6;
inline constexpr QRgb kBubbleShadow = 0x22000000;
inline constexpr double kBubbleShadowDrop = 4;
inline constexpr double kBubbleShadowBlur = 10;
inline constexpr int kBubbleTextPx = 12;
inline constexpr double kBubbleLineHeight = 1.35;
inline constexpr double kEmojiSide = 18;
inline constexpr double kEmojiGap = 4;
inline constexpr int kBubbleFadeMs = 220;
inline constexpr double kBubbleSlide = 0.15;  // of the bubble's height, downwards as it goes
inline constexpr const char* kEmojiFolder = ":/assets/companion/emoji/";
inline constexpr const char* kBunnyFontFamily = "SpaceGrotesk";
// Where the bunny's face lines find the Kannada letters they borrow.
inline constexpr const char* kBunnyFaceFallbackFamily = "Noto Sans Kannada";

// The coat dialog.
inline constexpr double kCoatBarrierOpacity = 0x44 / 255.0;
inline constexpr int kCoatWidth = 310;
inline constexpr QRgb kCoatFill = 0xFFFFFCF5;
inline constexpr double kCoatRadius = 8;
inline constexpr double kCoatBorder = 1.8;
inline constexpr int kCoatPaddingX = 12;  // leaves the ten presets room for one row
inline constexpr int kCoatPaddingY = 16;
inline constexpr int kCoatSpriteSize = 72;
inline constexpr int kCoatTitlePx = 15;
inline constexpr int kCoatSubtitlePx = 11;
inline constexpr QRgb kCoatMuted = 0xFF6E5B47;
inline constexpr int kCoatWheelSide = 168;
inline constexpr int kPresetSide = 22;
inline constexpr int kPresetGap = 7;
inline constexpr double kPresetMarkedBorder = 2;
inline constexpr double kPresetBorder = 1;
inline constexpr QRgb kPresetFaintInk = 0x332B2219;
inline constexpr int kCoatLabelPx = 12;
inline constexpr int kCoatCaptionPx = 11;
inline constexpr int kSegmentGap = 3;  // on each side of an option
inline constexpr double kSegmentBorder = 1.2;
inline constexpr double kSegmentRadius = 6;
inline constexpr int kSegmentPadY = 7;
inline constexpr int kSegmentTextPx = 11;
inline constexpr int kCoatSectionGap = 12;
inline constexpr int kCoatSaveDelayMs = 350;
inline constexpr int kCoatWindowInset = 16;

}  // namespace nolvex::HeroBunnyStyle
