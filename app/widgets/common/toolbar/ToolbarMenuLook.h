#pragma once
// The theme's colours for the toolbar's popup menus: the raised fill, the text colour and a faint
// hover wash.

#include <QPalette>

class QMenu;

namespace nolvex {

struct TarpinColors;

QPalette toolbarMenuPalette(QPalette base, const TarpinColors& colors);
// Gives the menu the toolbar menus' palette.
void applyToolbarMenuLook(QMenu* menu, const TarpinColors& colors);

}  // namespace nolvex
