/*
 * Gathers the numbers that layout and painting share, so that a changed size reaches both.
 */
#pragma once
// The sizes and shades of the table and chart block editors.

namespace nolvex::TableStyle {

// The table grid.
inline constexpr int kCellPadX = 11;
// Applied above and below, so it adds 12 to the height of a cell.
inline constexpr int kCellPadY = 6;
inline constexpr double kGridRadius = 8;
// Drawn over the cell boundaries, half on each side; the grid's spacing is 0, so lines take no
// room in the layout.
inline constexpr double kGridLine = 1;
// An opacity for the theme's text colour, not a colour of its own, so the shade follows the theme.
inline constexpr double kHeaderShade = 0.06;
inline constexpr double kTotalsShade = 0.06;
// The vertical gap between the grid and its buttons; the next constant is the horizontal gap
// between the two buttons.
inline constexpr int kTableButtonsGap = 6;
inline constexpr int kTableButtonGap = 6;

// The chart editor.
inline constexpr int kChartSpacing = 6;
inline constexpr int kLineChartHeight = 110;
inline constexpr int kPieSize = 118;
inline constexpr int kPieLegendGap = 12;
inline constexpr int kLegendSwatch = 8;
inline constexpr int kLegendSwatchGap = 6;
inline constexpr double kLegendSize = 12;
inline constexpr int kLegendRowGap = 4;
inline constexpr int kStatCardMinWidth = 84;
inline constexpr int kStatCardPadX = 10;
inline constexpr int kStatCardPadY = 8;
inline constexpr double kStatCardRadius = 8;
inline constexpr double kStatValueSize = 20;
inline constexpr double kStatLabelSize = 11;
inline constexpr int kStatCardGap = 8;
inline constexpr int kBarLabelWidth = 78;
inline constexpr int kBarValueWidth = 46;
inline constexpr int kBarTrackHeight = 16;
// Half the track height of 16, which makes the ends full half circles; change both together.
inline constexpr double kBarTrackRadius = 8;
inline constexpr double kBarTrackShade = 0.10;
inline constexpr int kBarRowGap = 8;
inline constexpr double kBarRemove = 12;
inline constexpr double kLinkIcon = 14;
inline constexpr double kLinkedTextSize = 12;

// The painters.
inline constexpr double kLineChartInset = 8;
inline constexpr double kLineChartStroke = 2;
inline constexpr double kLineChartDot = 2.8;
inline constexpr double kLineChartGrid = 1;
inline constexpr double kPieRing = 18;
inline constexpr double kPieMargin = 3;

}  // namespace nolvex::TableStyle
