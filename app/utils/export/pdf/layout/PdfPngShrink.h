#pragma once
// A PNG decoded row by row straight into a smaller picture, so that a file far larger than the
// size it is drawn at never exists whole in memory.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

namespace nolvex {

// The picture of the PNG bytes averaged down to the size; nothing when the bytes are not a
// non-interlaced PNG that decodes, or the size is empty.
std::optional<QImage> shrunkPng(const QByteArray& bytes, QSize size);

}  // namespace nolvex
