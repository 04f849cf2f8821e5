/*
 * Computes what a drag looks like at this moment from the recorded start values and the total
 * movement, without touching the stored rows. liveItems and liveArtboards return copies with the
 * live values filled in, and the functions they use also supply the values saved at the drop, so
 * both agree for the same snapping flag. An unset start value means that kind of change is not
 * under way.
 */
#include "widgets/board/MoodboardCanvasState.h"

#include <algorithm>
#include <cmath>

namespace nolvex {

double MoodboardCanvasState::_snapValue(double v) {
  // Halves round away from zero: 1.5 steps become 2, and -1.5 become -2.
  return std::round(v / kSnapStep) * kSnapStep;
}

QPointF MoodboardCanvasState::_snapOffset(QPointF p, bool snapping) {
  if (!snapping) return p;
  return {_snapValue(p.x()), _snapValue(p.y())};
}

QSizeF MoodboardCanvasState::_snapSize(QSizeF size, bool snapping) {
  if (!snapping) return size;
  // The floor of one step keeps a snapped card from shrinking to nothing or turning inside out.
  return {std::max(kSnapStep, _snapValue(size.width())),
          std::max(kSnapStep, _snapValue(size.height()))};
}

std::optional<QPointF> MoodboardCanvasState::_livePosition(bool snapping) const {
  if (!_dragStartPosition) return std::nullopt;
  // The sum is snapped, not the movement, so a card that began off the grid lands on it.
  return _snapOffset(*_dragStartPosition + _dragDelta, snapping);
}

std::optional<QSizeF> MoodboardCanvasState::_liveSize(bool snapping) const {
  if (!_dragStartSize) return std::nullopt;
  return _snapSize(QSizeF(_dragStartSize->width() + _dragDelta.x(),
                          _dragStartSize->height() + _dragDelta.y()),
                   snapping);
}

std::optional<BoardPositions> MoodboardCanvasState::_liveGroupPositions(bool snapping) const {
  if (!_groupStart) return std::nullopt;
  BoardPositions live;
  live.reserve(_groupStart->size());
  for (const auto& [id, start] : *_groupStart) {
    // Each card snaps on its own, so cards that were off the grid can shift slightly against each
    // other.
    live.emplace_back(id, _snapOffset(start + _dragDelta, snapping));
  }
  return live;
}

std::vector<BoardItem> MoodboardCanvasState::liveItems(const std::vector<BoardItem>& stored,
                                                       bool snapping) const {
  std::vector<BoardItem> items = stored;
  if (_dragMode == MoodboardDragMode::moveGroup) {
    if (const auto group = _liveGroupPositions(snapping)) {
      QHash<QString, QPointF> at;
      for (const auto& [id, point] : *group) at.insert(id, point);
      for (BoardItem& item : items) {
        const auto found = at.constFind(item.id);
        if (found == at.cend()) continue;
        item.x = found->x();
        item.y = found->y();
      }
      return items;
    }
  }
  // A page move records a start position too; having no dragged card keeps it from being applied
  // to one.
  if (!_dragItemId) return items;
  const std::optional<QPointF> position = _livePosition(snapping);
  const std::optional<QSizeF> size = _liveSize(snapping);
  if (!position && !size) return items;
  for (BoardItem& item : items) {
    if (item.id != *_dragItemId) continue;
    if (position) {
      item.x = position->x();
      item.y = position->y();
    }
    if (size) {
      item.width = size->width();
      item.height = size->height();
    }
  }
  return items;
}

QList<Artboard> MoodboardCanvasState::liveArtboards(const QList<Artboard>& stored,
                                                    bool snapping) const {
  const std::optional<QPointF> position = _livePosition(snapping);
  // A card move also yields a live position, so the page id decides whether it belongs to a page.
  if (!_dragArtboardId || !position) return stored;
  QList<Artboard> pages = stored;
  for (Artboard& page : pages) {
    if (page.id == *_dragArtboardId) page = page.copyWith({.position = *position});
  }
  return pages;
}

bool MoodboardCanvasState::showsGridLines() const {
  return _dragMode == MoodboardDragMode::move || _dragMode == MoodboardDragMode::resize ||
         _dragMode == MoodboardDragMode::moveArtboard;
}

// The last tap's time and place are kept, as they belong to double taps and not to the drag.
void MoodboardCanvasState::resetDrag() {
  _dragMode = MoodboardDragMode::none;
  _dragItemId.reset();
  _dragArtboardId.reset();
  _dragStartPosition.reset();
  _dragStartSize.reset();
  _dragDelta = QPointF();
  _groupStart.reset();
  _marqueeStart.reset();
  _marqueeEnd.reset();
}

}  // namespace nolvex
