/*
 * Holds compile-time constants only, with no functions and no state. Each is an inline constexpr,
 * so several source files can include this header without a separate definition, and changing a
 * value here changes it for every file that uses it.
 */
#pragma once
// Sizes, gaps and type sizes of the settings panel and its small controls.

namespace nolvex::SettingsStyle {

inline constexpr double kPanelRadius = 18;
inline constexpr int kMaxEntryWidth = 560;
inline constexpr int kPanelPadding = 16;
inline constexpr int kEntryGap = 14;
inline constexpr int kHeaderHeight = 44;
inline constexpr int kTitleSize = 18;

inline constexpr int kCaptionSize = 10;
// The fractional values here, such as spacing, radii and alphas, are doubles; whole-pixel sizes
// are ints.
inline constexpr double kCaptionLetterSpacing = 0.8;
inline constexpr int kCaptionGap = 6;
inline constexpr double kCardRadius = 12;
inline constexpr int kCardPadding = 14;
inline constexpr int kCardSpacing = 10;

inline constexpr int kButtonHeight = 30;
inline constexpr int kButtonPadding = 10;
inline constexpr int kButtonIconSize = 16;
inline constexpr int kButtonGap = 6;
inline constexpr double kButtonRadius = 8;
inline constexpr int kButtonTextSize = 12;

inline constexpr int kLabelSize = 10;
inline constexpr int kBodyTextSize = 12;
inline constexpr int kNoteTextSize = 11;

inline constexpr int kChipHeight = 28;
// Half of kChipHeight (28 / 2 = 14), which makes a chip's ends full half circles. If the height
// changes, this has to change with it.
inline constexpr double kChipRadius = 14;
// An opacity from 0 to 1: 0.12 lets about an eighth of the fill colour through.
inline constexpr double kChipFillAlpha = 0.12;

inline constexpr int kCheckIconSize = 18;
inline constexpr int kCheckGap = 8;

inline constexpr int kCopyLabelWidth = 58;
inline constexpr int kMaskedDots = 24;
// In milliseconds, so 3000 is three seconds.
inline constexpr int kMcpCopiedMs = 3000;

inline constexpr int kAccountButtonGap = 8;
inline constexpr int kAccountBackupGap = 16;
inline constexpr int kAccountLabelSize = 14;
inline constexpr int kSwitchWidth = 36;
inline constexpr int kSwitchHeight = 20;
inline constexpr int kDialogWidth = 380;
inline constexpr int kNameDialogHeight = 250;
inline constexpr int kPasswordDialogHeight = 380;
inline constexpr int kDeleteDialogHeight = 360;
inline constexpr int kDialogFieldGap = 6;
inline constexpr int kDialogFieldHeight = 32;

inline constexpr int kNewTokenDialogHeight = 200;
inline constexpr int kTokenRowGap = 10;
inline constexpr int kTokenGroupGap = 8;
inline constexpr int kTokenIconSize = 18;
inline constexpr int kTokenSpinnerSide = 18;
inline constexpr int kFreshTokenPadding = 12;
inline constexpr double kFreshTokenRadius = 10;
inline constexpr double kFreshTokenFillAlpha = 0.08;
// A plain C string rather than a QString, so the header needs no Qt include.
inline constexpr const char* kMonoFamily = "JetBrainsMono";
inline constexpr int kSecretTextSize = 13;
inline constexpr int kExampleTextSize = 10;

}  // namespace nolvex::SettingsStyle
