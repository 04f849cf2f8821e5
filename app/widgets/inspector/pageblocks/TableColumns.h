#pragma once
// How wide each column of a table block is drawn, from the measured width of its cell texts.

#include <QList>
#include <QString>
#include <functional>

#include "models/page/PageBlock.h"

namespace nolvex {

inline constexpr double kTableColumnMinWidth = 84;
inline constexpr double kTableColumnMaxWidth = 260;
// Room around a cell's text: its padding and the field's frame.
inline constexpr double kTableCellTextRoom = 22;
inline constexpr double kTableCellFontSize = 13;

// The width of a text on one line.
using TextWidth = std::function<double(const QString& text)>;

// One width per column of the table's header row: every column starts at the minimum, and each
// non-empty cell asks for its text's width plus the room, kept between minimum and maximum; the
// column takes the largest ask.
QList<double> measureColumnWidths(const PageTable& cells, const TextWidth& measure);

// The production measure: the default font at the cell size, on one line.
TextWidth tableCellTextWidth();

}  // namespace nolvex
