#pragma once
// A card's image as it leaves the planner: the 360 × 640 card painted at three times its size
// on a transparent picture, and that picture encoded as PNG.

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <functional>

#include "core/Result.h"

class QPainter;

namespace nolvex {

inline constexpr QSizeF kCardSize(360, 640);
inline constexpr int kCardExportRatio = 3;

// The card painted by `paintCard` (in card units) on a transparent 1080 × 1920 premultiplied
// picture.
QImage renderCardImage(const std::function<void(QPainter&)>& paintCard);

// The picture as PNG bytes, or why it could not be encoded.
Result<QByteArray> encodeCardPng(const QImage& image);

}  // namespace nolvex
