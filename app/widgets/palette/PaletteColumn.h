#pragma once
// The column every quick sheet is laid out in: its top line, a 1-pixel divider, the flexible
// body (so the card never outgrows its maximum height) and the footer.

#include <QWidget>

#include "theme/TarpinColors.h"

namespace nolvex {

void layOutPaletteColumn(QWidget* sheet, QWidget* top, QWidget* body, QWidget* footer,
                         const TarpinColors& colors);

// A text in the body of a sheet, drawn as plain text.
QWidget* paletteNote(const QString& text, int pixelSize, QRgb color, QWidget* parent);

}  // namespace nolvex
