#pragma once
// Reads a user's picture for a card at the size the card needs, within a memory limit.

#include <QImage>
#include <QSize>
#include <QString>

namespace nolvex {

// The picture cut to cover `target` pixels (centred), decoded no larger than that needs; a
// picture whose file is unreadable or whose full size exceeds the decoding limit gives a null
// image and the reason in `error`.
QImage readCardPhoto(const QString& path, QSize target, QString* error = nullptr);

// The most pixels a picture's decoding may hold (a JPEG read at a reduced scale counts at that
// scale); 80 million pixels are some 320 MB.
inline constexpr qint64 kCardPhotoPixelLimit = 80'000'000;

}  // namespace nolvex
