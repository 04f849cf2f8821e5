/*
 * Works out where cards go and in what order they are painted and hit, as functions over a list of
 * card rows that change no row and hand back copies, rectangles or new positions. Placement, hit
 * testing, alignment and distribution use the stored, unrotated rectangles; only
 * visualContentBounds takes the angle into account. stackedForDrawing and itemAt both treat
 * sections as lying beneath all other cards, whatever their depths, and must keep agreeing on
 * that.
 */
#include "models/board/BoardPlacement.h"

#include <algorithm>

#include "models/board/BoardItemX.h"

namespace nolvex {

namespace {

constexpr int kSpotTries = 40;
constexpr double kSpotStep = 28;

bool overlaps(const QRectF& a, const QRectF& b) {
  return a.right() > b.left() && b.right() > a.left() && a.bottom() > b.top() &&
         b.bottom() > a.top();
}

std::optional<QRectF> unionOf(const std::vector<BoardItem>& items,
                              QRectF (*rectOf)(const BoardItem&)) {
  if (items.empty()) return std::nullopt;
  QRectF bounds = rectOf(items.front());
  for (const BoardItem& item : items) {
    const QRectF r = rectOf(item);
    // QRectF::united would skip a rectangle of zero width and height; taking the edges one by one
    // keeps such a card's point inside the bounds.
    bounds.setCoords(std::min(bounds.left(), r.left()), std::min(bounds.top(), r.top()),
                     std::max(bounds.right(), r.right()), std::max(bounds.bottom(), r.bottom()));
  }
  return bounds;
}

bool isSection(const BoardItem& item) {
  return BoardItemX::itemKind(item) == BoardItemKind::section;
}

}  // namespace

qint64 nextZ(const std::vector<BoardItem>& items) {
  // Because the search starts at 0, a board whose depths are all negative also gives 1.
  qint64 highest = 0;
  for (const BoardItem& item : items) highest = std::max(highest, item.z);
  return highest + 1;
}

// With one 100 by 100 card at the origin, a new card of that size started there overlaps at
// offsets 0, 28, 56 and 84 and is placed at 112, 112.
QPointF freeSpotNear(const std::vector<BoardItem>& items, QPointF start, QSizeF size) {
  for (int k = 0; k < kSpotTries; ++k) {
    const QRectF candidate(start + QPointF(k * kSpotStep, k * kSpotStep), size);
    const bool taken = std::any_of(items.begin(), items.end(), [&](const BoardItem& item) {
      return overlaps(candidate, BoardItemX::rect(item));
    });
    if (!taken) return candidate.topLeft();
  }
  return start + QPointF(kSpotTries * kSpotStep, kSpotTries * kSpotStep);
}

std::optional<QRectF> contentBounds(const std::vector<BoardItem>& items) {
  return unionOf(items, &BoardItemX::rect);
}

std::optional<QRectF> visualContentBounds(const std::vector<BoardItem>& items) {
  return unionOf(items, &BoardItemX::visualRect);
}

namespace {

// The cards by depth, equal depths in list order, as pointers: sorting rows would move every
// field of every row.
std::vector<const BoardItem*> depthOrder(const std::vector<BoardItem>& items) {
  // The pointers refer into items, so they hold only while that list lives unchanged; both callers
  // copy the rows out before they return.
  std::vector<const BoardItem*> order;
  order.reserve(items.size());
  for (const BoardItem& item : items) order.push_back(&item);
  std::stable_sort(order.begin(), order.end(),
                   [](const BoardItem* a, const BoardItem* b) { return a->z < b->z; });
  return order;
}

std::vector<BoardItem> rowsInOrder(const std::vector<const BoardItem*>& order) {
  std::vector<BoardItem> rows;
  rows.reserve(order.size());
  for (const BoardItem* item : order) rows.push_back(*item);
  return rows;
}

}  // namespace

std::vector<BoardItem> stackedByDepth(const std::vector<BoardItem>& items) {
  return rowsInOrder(depthOrder(items));
}

std::vector<BoardItem> stackedForDrawing(const std::vector<BoardItem>& items) {
  std::vector<const BoardItem*> order = depthOrder(items);
  // The partition must be stable to keep the depth order within each half: a card at 1, a section
  // at 2, a card at 3 and a section at 4 come out as 2, 4, 1, 3.
  std::stable_partition(order.begin(), order.end(),
                        [](const BoardItem* item) { return isSection(*item); });
  return rowsInOrder(order);
}

// One pass without copying or sorting the cards: the deepest hit wins, and of equal depths the
// one later in the list, as in the reverse of stackedByDepth.
std::optional<BoardItem> itemAt(const std::vector<BoardItem>& items, QPointF point) {
  const BoardItem* card = nullptr;
  const BoardItem* section = nullptr;
  for (const BoardItem& item : items) {
    // The far edges are left out, so a point on the border shared by two touching cards hits only
    // the right-hand or lower one.
    const bool hit = item.x <= point.x() && point.x() < item.x + item.width &&
                     item.y <= point.y() && point.y() < item.y + item.height;
    if (!hit) continue;
    // This is a reference to one of the two pointers, so the assignment below records the hit
    // among sections or among other cards, and a section never displaces a card.
    const BoardItem*& best = isSection(item) ? section : card;
    if (!best || item.z >= best->z) best = &item;
  }
  if (card) return *card;
  if (section) return *section;
  return std::nullopt;
}

std::vector<BoardItem> groupMembers(const std::vector<BoardItem>& items, const BoardItem& item) {
  // An empty group id counts as no group; otherwise all cards with an empty id would come back as
  // one group. For a real group the card itself is in the answer only when items holds it.
  if (!item.groupId || item.groupId->isEmpty()) return {item};
  std::vector<BoardItem> members;
  std::copy_if(items.begin(), items.end(), std::back_inserter(members),
               [&](const BoardItem& other) { return other.groupId == item.groupId; });
  return members;
}

BoardPositions alignedPositions(const std::vector<BoardItem>& items, BoardAlign align) {
  if (items.size() < 2) return {};
  // With two or more cards contentBounds has a value, so it can be dereferenced here. Cards at x
  // 0, 100 wide, and x 300, 50 wide, have bounds from 0 to 350: aligning right gives x 250 and
  // 300, and centerH gives 125 and 150. The other coordinate stays as it was.
  const QRectF b = *contentBounds(items);
  BoardPositions positions;
  for (const BoardItem& item : items) {
    QPointF point(item.x, item.y);
    switch (align) {
      case BoardAlign::left:
        point.setX(b.left());
        break;
      case BoardAlign::right:
        point.setX(b.right() - item.width);
        break;
      case BoardAlign::top:
        point.setY(b.top());
        break;
      case BoardAlign::bottom:
        point.setY(b.bottom() - item.height);
        break;
      case BoardAlign::centerH:
        point.setX(b.left() + (b.right() - b.left()) / 2 - item.width / 2);
        break;
      case BoardAlign::centerV:
        point.setY(b.top() + (b.bottom() - b.top()) / 2 - item.height / 2);
        break;
    }
    positions.emplace_back(item.id, point);
  }
  return positions;
}

// Lines the cards up by their leading edge on the chosen axis, keeps the first in place and sets
// each next one after the one before it plus an equal gap. The positions come back in that sorted
// order, with the other coordinate unchanged.
BoardPositions distributedPositions(const std::vector<BoardItem>& items,
                                    BoardDistribute distribute) {
  if (items.size() < 3) return {};
  const bool across = distribute == BoardDistribute::horizontal;
  auto lead = [&](const BoardItem& item) { return across ? item.x : item.y; };
  auto extent = [&](const BoardItem& item) { return across ? item.width : item.height; };
  std::vector<BoardItem> sorted = items;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](const BoardItem& a, const BoardItem& b) { return lead(a) < lead(b); });
  const double span = lead(sorted.back()) + extent(sorted.back()) - lead(sorted.front());
  double total = 0;
  for (const BoardItem& item : sorted) total += extent(item);
  // Three cards 50 wide at x 0, 60 and 250 have a span of 300 and a total of 150, so the gap is 75
  // and they land at 0, 125 and 250. When the cards need more room than the span, the gap is 0:
  // they sit edge to edge and the last one moves outward.
  const double gap = std::max(0.0, (span - total) / static_cast<double>(sorted.size() - 1));
  double cursor = lead(sorted.front());
  BoardPositions positions;
  for (const BoardItem& item : sorted) {
    positions.emplace_back(item.id, across ? QPointF(cursor, item.y) : QPointF(item.x, cursor));
    cursor += extent(item) + gap;
  }
  return positions;
}

}  // namespace nolvex
