#pragma once
// What the moodboard's tool rail shows and does for a given selection and board: the middle row,
// the fit rectangle, the fit tooltip, the layers popover's height, a card's layer title, and the
// texts and targets of the tools that act on a selection.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <numbers>
#include <optional>
#include <vector>

#include "data/BoardConnectionQueries.h"
#include "data/BoardItemQueries.h"
#include "models/board/BoardConnectionStyle.h"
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

// The turn of one tap of Rotate left or Rotate right: 15 degrees.
inline constexpr double kRailRotateStep = std::numbers::pi / 12;
// "Rotate right (<d>°)" with the angle in whole degrees, halves away from zero; "Rotate right"
// when that is 0.
QString rotateRightTooltipFor(double angle);
// The card's top-left point kept 24 inside the page on each axis; a card too large to fit in
// between goes to the page's near edge plus 24. The stored size counts, whatever the angle.
QPointF alignedToPagePosition(const BoardItem& item, const QRectF& page);

// The cycle bezier → straight → elbow → bezier.
BoardConnectionStyle nextConnectionStyle(BoardConnectionStyle style);
// "Shape: <style> — tap for <next style>", by their stored names.
QString shapeTooltipFor(BoardConnectionStyle style);
QString shapeIconFor(BoardConnectionStyle style);
// Rename "<label>" for a string with a label that is not blank; else "Name this string".
QString labelToolTooltipFor(const BoardConnection& string);

}  // namespace nolvex
