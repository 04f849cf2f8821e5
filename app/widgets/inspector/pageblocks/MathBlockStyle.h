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
inline constexpr int kCaptionGap = 3;
inline constexpr int kCaptionHeight = 22;
inline constexpr double kCaptionSize = 11;

}  // namespace nolvex::MathBlockStyle
