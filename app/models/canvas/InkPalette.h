#pragma once
// The six ink colours the canvas offers: five fixed hues and a near-black or near-white last.

#include <QList>
#include <QtGlobal>

namespace nolvex {

// 32-bit ARGB colours in offer order; the last suits the theme's brightness.
QList<quint32> inkPaletteFor(bool darkTheme);

}  // namespace nolvex
