#pragma once
// Small colour helpers shared by the appearance code: blending, alpha and WCAG contrast.

#include <QColor>
#include <QRgb>
#include <QString>

namespace nolvex {

// Straight per-channel interpolation from a to b (alpha included), rounded.
QRgb lerpRgb(QRgb a, QRgb b, double t);
// The colour with its alpha replaced by a fraction (clamped to 0..1).
QColor withAlphaF(QRgb color, double alpha);
// Relative luminance in the WCAG definition.
double relativeLuminance(QRgb color);
// WCAG contrast ratio of two colours, from 1 to 21.
double contrastRatio(QRgb a, QRgb b);
// The colour laid over an opaque backdrop by its own alpha, fully opaque.
QRgb compositeOver(QRgb color, QRgb backdrop);
// The colour as a style sheet writes it, alpha first: "#AARRGGBB".
QString styleSheetColor(QRgb color);

}  // namespace nolvex
