#pragma once
// Gives a scrolling area the theme's thin scroll bars in place of the bare platform bars with
// their arrow boxes, kept in the colour set as it changes.

class QAbstractScrollArea;

namespace nolvex {

class Container;

void themeScrollBars(Container& container, QAbstractScrollArea& area);

}  // namespace nolvex
