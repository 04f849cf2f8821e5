#pragma once
// The bunny's coat laid over its sprite sheet: every channel of every pixel, alpha included,
// multiplied by the coat's.

#include <QImage>
#include <QRgb>

namespace nolvex {

// A premultiplied copy of the sheet with each channel multiplied by the coat's ("modulate").
QImage tintCompanionSheet(const QImage& sheet, QRgb coat);

}  // namespace nolvex
