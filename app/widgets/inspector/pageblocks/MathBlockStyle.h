/*
 * Gathers fixed values for drawing and laying out several block editors, grouped by editor.
 * Whole-number constants are int, while sizes that may be fractional are double. The values are
 * inline, so files that include this header share one definition of each. The family list is the
 * exception to constexpr: it is built at program start, so the initialiser of another file's
 * global must not rely on it being ready.
 */
#pragma once
// The sizes and colours of the equation, button, synced, signature and countdown editors.

#include <QRgb>
#include <QString>
#include <QStringList>

namespace nolvex::MathBlockStyle {

// The monospaced family of the equation's source and its unparsed fallback.
inline const QStringList kSourceFamilies{QStringLiteral("monospace"), QStringLiteral("Consolas"),
                                         QStringLiteral("Courier New"),
                                         QStringLiteral("monospace")};

// The equation.
inline constexpr double kFormulaSize = 17;
inline constexpr int kFormulaGap = 6;
inline constexpr double kSourceSize = 12;
inline constexpr double kSourceLineHeight = 1.4;
inline constexpr double kSourceBoxRadius = 6;
inline constexpr int kSourceBoxPadding = 8;
// Separate from the caption gap of the media editors, which has the same name in its own namespace
// and a different value.
inline constexpr int kCaptionGap = 3;
inline constexpr int kCaptionHeight = 22;
inline constexpr double kCaptionSize = 11;

// The button.
inline constexpr double kButtonRadius = 8;
inline constexpr int kButtonHeight = 38;
inline constexpr int kButtonPadding = 14;
inline constexpr double kButtonLabelSize = 13;
inline constexpr double kButtonArrow = 13;
inline constexpr int kButtonArrowGap = 5;
inline constexpr double kButtonLightAbove = 0.5;
// Both inks are written as alpha, red, green, blue; the leading FF makes them fully opaque.
inline constexpr QRgb kButtonDarkInk = 0xFF141312;
inline constexpr QRgb kButtonLightInk = 0xFFFAF8F5;
inline constexpr int kButtonFieldGap = 6;
inline constexpr int kButtonLinkGap = 3;
inline constexpr double kButtonLinkSize = 12;

// The signature line and the drawn signature.
inline constexpr int kSignatureLineSpace = 30;
// The widths and the shares below describe the same proportion: 200 to 110 equals 20 to 11. Change
// them together to keep it.
inline constexpr int kSignatureLineWidth = 200;
inline constexpr int kSignatureDateWidth = 110;
inline constexpr int kSignatureLineShare = 20;
inline constexpr int kSignatureDateShare = 11;
inline constexpr int kSignatureGap = 20;
inline constexpr double kSignatureSmallSize = 11;
inline constexpr int kPadWidth = 260;
inline constexpr int kPadHeight = 90;
inline constexpr double kPadRadius = 8;
inline constexpr double kPadStrokeWidth = 2;
inline constexpr int kPadGuideInset = 10;
inline constexpr int kPadGuideLift = 14;
// An opacity, from 0 for invisible to 1 for solid.
inline constexpr double kPadHintAlpha = 0.6;
inline constexpr int kPadRowGap = 6;
inline constexpr int kPadNameWidth = 150;

// The countdown.
inline constexpr double kCountdownTitleSize = 15;
inline constexpr double kCountdownLeftSize = 24;
inline constexpr int kCountdownGap = 6;
// In milliseconds, so one second.
inline constexpr int kCountdownTickMs = 1000;
// In seconds, unlike the tick above: 7 x 24 x 60 x 60 = 604800, which is seven days.
inline constexpr qint64 kCountdownDefaultAheadSeconds = 604800;
// Counted in years, the third unit of time in this group.
inline constexpr int kCountdownYearsAhead = 10;

// The synced block and its picker.
inline constexpr double kSyncedMissingSize = 12;
inline constexpr int kSyncedMissingGap = 6;
inline constexpr double kSyncedLine = 2;
inline constexpr int kSyncedInset = 10;
inline constexpr double kSyncedIcon = 13;
inline constexpr double kSyncedHeaderSize = 11;
inline constexpr int kSyncedHeaderGap = 6;
// The picker's width and height are whole pixels, while its text and icon sizes further down are
// double.
inline constexpr int kPickerWidth = 460;
inline constexpr int kPickerHeight = 420;
inline constexpr double kPickerSentenceSize = 12;
inline constexpr int kPickerFieldGap = 10;
inline constexpr int kPickerListGap = 8;
inline constexpr double kPickerIcon = 18;
inline constexpr double kPickerTitleSize = 13;
inline constexpr double kPickerSubtitleSize = 11;
inline constexpr int kPickerRowPadding = 8;
inline constexpr double kPickerEmptySize = 13;

}  // namespace nolvex::MathBlockStyle
