#pragma once
// What the moodboard's tool rail shows and does for a given selection and board: the middle row,
// the fit rectangle, the fit tooltip, the layers popover's height and a card's layer title.

#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "data/BoardConnectionQueries.h"
#include "data/BoardItemQueries.h"
#include "models/board/BoardItemKind.h"

namespace nolvex {

struct MoodboardState;

enum class MoodboardRailRow { creation, selection, multiSelection };

// The selection as found on the board: ids whose card or string is gone are not found.
struct MoodboardRailFinds {
  std::optional<BoardItem> item;
  std::optional<BoardConnection> string;
  // Only with two or more selected ids: the cards found, in selection order.
  std::vector<BoardItem> items;
};

MoodboardRailFinds findRailSelection(const MoodboardState& state, const BoardItems& items,
                                     const BoardConnections& connections);
MoodboardRailRow railRowFor(const MoodboardState& state, const MoodboardRailFinds& finds);

// "Fit selection" while something is selected and no string was found; else "Fit everything".
QString fitTooltipFor(const MoodboardState& state, const MoodboardRailFinds& finds);
// The selected cards' bounds, the one card's, or all cards'; none for a board without cards.
std::optional<QRectF> fitRectFor(const MoodboardState& state, const MoodboardRailFinds& finds,
                                 const BoardItems& items);

// 60 + 40 per card, at most 360.
int layersPopoverHeight(int cardCount);
// The cards from the topmost non-section card down to the lowest section.
std::vector<BoardItem> layerOrder(const BoardItems& items);
// The trimmed label, or a title made from the kind and content when the label is blank.
QString _titleFor(const BoardItem& item);
QString layerIconFor(BoardItemKind kind);

}  // namespace nolvex
