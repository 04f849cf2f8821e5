#pragma once
// Paints what lies under a card's content: its background layer, then the wash that keeps
// white text legible; and the checkerboard a sheet shows behind a transparent card.

#include <QColor>
#include <QSizeF>
#include <cstdint>

#include "widgets/share/CardBackground.h"

class QPainter;

namespace nolvex {

// The background layer and the wash over a box of that logical size at the painter's origin;
// the device scale comes from the painter, so a preview and an export share this path.
void paintCardBackdrop(QPainter& painter, QSizeF size, const CardBackground& background,
                       const QColor& accent, const QColor& accent2);

void paintCardBackgroundLayer(QPainter& painter, QSizeF size, const CardBackground& background,
                              const QColor& accent, const QColor& accent2);
// Two shades for a photo, nothing for a transparent card, an even 14 % black for the rest.
void paintCardWash(QPainter& painter, QSizeF size, const CardBackground& background);

// Five blurred dots over a dark field, drawn from the seed.
void paintCardPattern(QPainter& painter, QSizeF size, std::int64_t seed, const QColor& accent,
                      const QColor& accent2);
// Four large blurred blobs and a soft light streak over an accent gradient, from the seed.
void paintCardGlass(QPainter& painter, QSizeF size, std::int64_t seed, const QColor& accent,
                    const QColor& accent2);
// The indigo-to-vermilion dusk with its sun and two dark bands.
void paintCardJapan(QPainter& painter, QSizeF size);
// The photo covering the card; a scene's still enlarged and blurred. Nothing when unreadable.
void paintCardPhoto(QPainter& painter, QSizeF size, const CardPhotoBackground& photo);

// The dark box with its faint checkerboard that stands behind a transparent card's preview.
void paintTransparencyCheckerboard(QPainter& painter, QSizeF size);

inline constexpr QRgb kCheckerboardBase = 0xFF3A3A3A;
inline constexpr double kCheckerCell = 12;

}  // namespace nolvex
