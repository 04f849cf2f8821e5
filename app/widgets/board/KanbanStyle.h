#pragma once
// The sizes, fonts and colours of the kanban board view: its header, chips, columns and cards.

#include <QFont>

namespace nolvex::KanbanStyle {

// The header row above the columns.
inline constexpr int kHeaderMarginX = 14;
inline constexpr int kHeaderMarginTop = 10;
inline constexpr int kHeaderMarginBottom = 8;
inline constexpr int kCountGap = 8;
inline constexpr int kCountSize = 11;
inline constexpr int kEmptySize = 13;

// Grouping chips.
inline constexpr int kChipGap = 6;
inline constexpr int kChipTextSize = 12;
inline constexpr double kChipRadius = 8;
inline constexpr int kChipPadX = 10;
inline constexpr int kChipPadY = 5;
inline constexpr double kChipFillOpacity = 0.18;
inline constexpr double kChipBorderOpacity = 0.5;
inline constexpr double kChipPressOpacity = 0.1;

// Columns, side by side.
inline constexpr int kBodyMarginX = 14;
inline constexpr int kBodyMarginBottom = 12;
inline constexpr int kColumnWidth = 236;
inline constexpr int kColumnGap = 10;
inline constexpr double kColumnRadius = 12;
inline constexpr double kEmphasisOpacity = 0.55;
// Below this height the column's header scrolls away with its cards.
inline constexpr int kStickyHeaderMinHeight = 140;
inline constexpr int kColumnHeaderMarginX = 12;
inline constexpr int kColumnHeaderMarginTop = 10;
inline constexpr int kColumnHeaderMarginBottom = 8;
inline constexpr int kColumnTitleSize = 13;
inline constexpr int kColumnSubtitleSize = 11;
inline constexpr int kPillSize = 11;
inline constexpr double kPillRadius = 6;
inline constexpr int kPillPadX = 6;
inline constexpr int kPillPadY = 2;
inline constexpr int kPillGap = 8;
// The cards' room inside a column.
inline constexpr int kCardsMarginX = 8;
inline constexpr int kCardsMarginBottom = 8;

// Cards.
inline constexpr int kCardGap = 6;
inline constexpr double kCardRadius = 10;
inline constexpr double kSelectedBorderWidth = 1.6;
inline constexpr double kBorderWidth = 1;
inline constexpr double kStripeWidth = 3.5;
inline constexpr int kCardPadLeft = 12;
inline constexpr int kCardPadTop = 8;
inline constexpr int kCardPadRight = 10;
inline constexpr int kCardPadBottom = 9;
inline constexpr int kCardTitleSize = 13;
inline constexpr double kCardTitleLineHeight = 1.25;
inline constexpr int kCardTitleLines = 2;
inline constexpr double kDotSize = 6;
inline constexpr double kDotGap = 5;
inline constexpr int kStepGap = 4;
inline constexpr int kStepSize = 11;
inline constexpr int kFooterGap = 5;
inline constexpr int kFooterSize = 10;
inline constexpr double kHoverOpacity = 0.05;

// The width a card has inside a column.
inline constexpr int kCardWidth = kColumnWidth - 2 * kCardsMarginX;

QFont chipFont(bool selected);
QFont countFont();
QFont emptyFont();
QFont columnTitleFont();
QFont columnSubtitleFont();
QFont pillFont();
QFont cardTitleFont();
QFont stepFont();
QFont footerFont();
// The height of a line of a card's title, as its font is drawn.
double cardTitleLine();

}  // namespace nolvex::KanbanStyle
