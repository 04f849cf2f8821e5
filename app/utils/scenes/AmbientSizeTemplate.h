#pragma once
// The guide picture for people who make their own backdrops: a 1920 × 1080 PNG marking the area
// that survives any crop and where the dashboard's controls usually sit.

#include <QByteArray>
#include <QFuture>
#include <QImage>

namespace nolvex {

inline constexpr int kAmbientTemplateWidth = 1920;
inline constexpr int kAmbientTemplateHeight = 1080;

// Paints the template into an image of exactly 1920 × 1080 pixels, whatever the screen.
QImage paintAmbientSizeTemplate();
// Paints and encodes the template as PNG on a worker thread; empty bytes when encoding failed.
QFuture<QByteArray> generateAmbientSizeTemplate();

}  // namespace nolvex
