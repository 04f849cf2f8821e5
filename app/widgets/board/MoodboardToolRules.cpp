/*
 * Works out what the tool rail shows for a selection, in free functions that keep no state and
 * write nothing. findRailSelection() turns the selected ids into copies of the cards and strings
 * on the board, and its result goes with the same MoodboardState into railRowFor(),
 * fitTooltipFor() and fitRectFor(), so the two should come from the same moment. The remaining
 * functions derive sizes, titles, icons, positions and tooltips from the values passed in.
 */
#include "widgets/board/MoodboardToolRules.h"

#include <algorithm>
#include <cmath>

#include "models/board/BoardItemX.h"
#include "models/board/BoardPlacement.h"
#include "state/board/MoodboardState.h"

namespace nolvex {

namespace {

constexpr int kLayersBaseHeight = 60;
constexpr int kLayersRowHeight = 40;
constexpr int kLayersMaxHeight = 360;
// How far inside a page's edges Align to page keeps a card.
constexpr double kPageAlignInset = 24;

// Returns a copy of the first match, so the result does not depend on the list staying alive. No
// id and an id that is not in the list give the same empty result.
template <typename T>
std::optional<T> findRailEntry(const std::vector<T>& list, const std::optional<QString>& id) {
  if (!id) return std::nullopt;
  const auto found =
      std::find_if(list.begin(), list.end(), [&](const T& entry) { return entry.id == *id; });
  if (found == list.end()) return std::nullopt;
  return *found;
}

QString lastPathComponent(const QString& path) {
  // Both separators count, whichever comes last: "C:\a/b.png" gives "b.png". With neither, both
  // searches return -1 and mid(0) keeps the whole text.
  const qsizetype cut =
      std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.mid(cut + 1);
}

QString firstLineOrBlank(const QString& content, const QString& blank) {
  // Trimming before the split skips leading blank lines: "\n\nMilk\nEggs" gives "Milk", not an
  // empty title.
  const QString trimmed = content.trimmed();
  if (trimmed.isEmpty()) return blank;
  return trimmed.section(QLatin1Char('\n'), 0, 0);
}

}  // namespace

MoodboardRailFinds findRailSelection(const MoodboardState& state, const BoardItems& items,
                                     const BoardConnections& connections) {
  MoodboardRailFinds finds;
  finds.item = findRailEntry(items, state.selectedItemId());
  finds.string = findRailEntry(connections, state.selectedConnectionId);
  if (state.isMultiSelect()) {
    // Going through the ids and not the cards is what keeps the selection order.
    for (const QString& id : state.selectedItemIds) {
      if (auto item = findRailEntry(items, std::optional<QString>(id))) {
        finds.items.push_back(*item);
      }
    }
  }
  return finds;
}

MoodboardRailRow railRowFor(const MoodboardState& state, const MoodboardRailFinds& finds) {
  // Decided by the selected ids, not by the cards found, so the multi-selection row stays even if
  // some of those cards are gone. A single id that is not found falls through to the creation row.
  if (state.isMultiSelect()) return MoodboardRailRow::multiSelection;
  if (finds.item || finds.string) return MoodboardRailRow::selection;
  return MoodboardRailRow::creation;
}

QString fitTooltipFor(const MoodboardState& state, const MoodboardRailFinds& finds) {
  return state.hasSelection() && !finds.string ? QStringLiteral("Fit selection")
                                               : QStringLiteral("Fit everything");
}

std::optional<QRectF> fitRectFor(const MoodboardState& state, const MoodboardRailFinds& finds,
                                 const BoardItems& items) {
  if (state.isMultiSelect()) return visualContentBounds(finds.items);
  if (finds.item) return BoardItemX::visualRect(*finds.item);
  // A selected string has no rectangle of its own here, so it ends up at the bounds of all cards,
  // in line with its "Fit everything" tooltip.
  return visualContentBounds(items);
}

int layersPopoverHeight(int cardCount) {
  // Seven cards give 60 + 280 = 340; eight would give 380 and are cut to 360.
  return std::min(kLayersBaseHeight + kLayersRowHeight * cardCount, kLayersMaxHeight);
}

std::vector<BoardItem> layerOrder(const BoardItems& items) {
  // The drawing order runs from bottom to top, so it is reversed to put the topmost card first.
  std::vector<BoardItem> order = stackedForDrawing(items);
  std::reverse(order.begin(), order.end());
  return order;
}

QString _titleFor(const BoardItem& item) {
  const QString label = item.label.trimmed();
  if (!label.isEmpty()) return label;
  switch (BoardItemX::itemKind(item)) {
    case BoardItemKind::image:
    case BoardItemKind::file:
      return lastPathComponent(item.content);
    case BoardItemKind::link:
      return item.content;
    case BoardItemKind::note:
      return firstLineOrBlank(item.content, QStringLiteral("Empty note"));
    case BoardItemKind::comment:
      return firstLineOrBlank(item.content, QStringLiteral("Empty comment"));
    case BoardItemKind::task:
      return QStringLiteral("Task");
    case BoardItemKind::section:
      return QStringLiteral("Section");
  }
  // Reached only by a kind that the switch does not name.
  return item.content;
}

QString layerIconFor(BoardItemKind kind) {
  switch (kind) {
    case BoardItemKind::image:
      return QStringLiteral("image");
    case BoardItemKind::link:
      return QStringLiteral("link");
    case BoardItemKind::note:
      return QStringLiteral("sticky_note_2");
    case BoardItemKind::task:
      return QStringLiteral("check_circle");
    case BoardItemKind::file:
      return QStringLiteral("attach_file");
    case BoardItemKind::section:
      return QStringLiteral("crop_square");
    case BoardItemKind::comment:
      return QStringLiteral("chat_bubble_outline");
  }
  return QStringLiteral("sticky_note_2");
}

QString rotateRightTooltipFor(double angle) {
  const long degrees = std::lround(angle * 180.0 / std::numbers::pi);
  // Tested after rounding, so an angle of 0.008 (about 0.46 degrees) gives the plain text,
  // although the rail still offers Straighten for it. A turn to the left shows as negative: -pi /
  // 12 gives "-15°".
  if (degrees == 0) return QStringLiteral("Rotate right");
  return QStringLiteral("Rotate right (%1°)").arg(degrees);
}

namespace {

// One axis of Align to page: the start kept inset inside [low, high].
double alignedToPageAxis(double start, double extent, double low, double high) {
  // On a page from 0 to 500 there is room for 500 - 48 = 452. A card 460 wide goes to 24; one 100
  // wide at 450 is clamped to 376. This return also keeps the lower bound of std::clamp() below
  // the upper one, without which its result is undefined.
  if (extent >= (high - low) - 2 * kPageAlignInset) return low + kPageAlignInset;
  return std::clamp(start, low + kPageAlignInset, high - kPageAlignInset - extent);
}

}  // namespace

QPointF alignedToPagePosition(const BoardItem& item, const QRectF& page) {
  // The axes are independent: a card too wide for the page can still keep its y.
  return {alignedToPageAxis(item.x, item.width, page.left(), page.right()),
          alignedToPageAxis(item.y, item.height, page.top(), page.bottom())};
}

BoardConnectionStyle nextConnectionStyle(BoardConnectionStyle style) {
  switch (style) {
    case BoardConnectionStyle::bezier:
      return BoardConnectionStyle::straight;
    case BoardConnectionStyle::straight:
      return BoardConnectionStyle::elbow;
    case BoardConnectionStyle::elbow:
      return BoardConnectionStyle::bezier;
  }
  return BoardConnectionStyle::bezier;
}

QString shapeTooltipFor(BoardConnectionStyle style) {
  return QStringLiteral("Shape: %1 — tap for %2")
      .arg(BoardConnectionStyleX::name(style),
           BoardConnectionStyleX::name(nextConnectionStyle(style)));
}

QString shapeIconFor(BoardConnectionStyle style) {
  switch (style) {
    case BoardConnectionStyle::bezier:
      return QStringLiteral("gesture");
    case BoardConnectionStyle::straight:
      return QStringLiteral("horizontal_rule");
    case BoardConnectionStyle::elbow:
      return QStringLiteral("turn_right");
  }
  return QStringLiteral("gesture");
}

QString labelToolTooltipFor(const BoardConnection& string) {
  // Trimming only decides whether there is a label; the tooltip shows it as stored.
  if (string.label.trimmed().isEmpty()) return QStringLiteral("Name this string");
  return QStringLiteral("Rename \"%1\"").arg(string.label);
}

}  // namespace nolvex
