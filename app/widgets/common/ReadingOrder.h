#pragma once
// The order in which Tab walks the controls of an area: as they are read on screen, from top to
// bottom and left to right, whatever the order in which the views were made.

#include <vector>

class QWidget;

namespace nolvex {

// The controls under the scope that Tab reaches (shown, enabled, taking focus by Tab), in reading
// order. With regions, a control inside an earlier region comes first whatever its place (the
// regions are parts of the scope, in their order); one inside `skip` is left out.
std::vector<QWidget*> tabStopsInReadingOrder(const QWidget& scope,
                                             const std::vector<const QWidget*>& regions = {},
                                             const QWidget* skip = nullptr);

// Gives the focus to the stop after (or before) the focused widget, around the end; to the first
// (or last) when the focus is on none of them. False without stops.
bool moveFocusAlong(const std::vector<QWidget*>& stops, bool next);

}  // namespace nolvex
