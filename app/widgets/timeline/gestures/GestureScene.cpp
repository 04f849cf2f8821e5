/*
 * Answers hit tests and lookups from the canvas's last build through pointers it doesn't own,
 * giving an empty or default answer when one is null. Pointer positions pass through
 * contentPoint() before blockAt(), which works in lane content coordinates. That mapping also
 * accepts points off the lanes, so overLanes() is the separate test for those.
 */
#include "widgets/timeline/gestures/GestureScene.h"

namespace nolvex {

const TaskBlock* GestureScene::blockById(const QString& id) const {
  if (!blocks) return nullptr;
  for (const TaskBlock& task : *blocks) {
    if (task.id == id) return &task;
  }
  return nullptr;
}

std::optional<QRectF> GestureScene::rectOf(const QString& id) const {
  if (!layout) return std::nullopt;
  const auto found = layout->blocks.rects.constFind(id);
  if (found == layout->blocks.rects.cend()) return std::nullopt;
  return *found;
}

std::vector<Instant> GestureScene::magnetCandidates(const QSet<QString>& excluded,
                                                    bool magnetsOff) const {
  std::vector<Instant> candidates;
  if (magnetsOff) return candidates;
  if (blocks) {
    for (const TaskBlock& task : *blocks) {
      if (excluded.contains(task.id)) continue;
      candidates.push_back(instantFrom(task.start));
      candidates.push_back(instantFrom(task.end));
    }
  }
  candidates.push_back(now);
  return candidates;
}

QString GestureScene::laneForY(double y) const {
  const TrackBand* band = layout ? layout->bands.bandForY(y) : nullptr;
  return band ? band->track.id : QStringLiteral("default");
}

std::optional<QString> GestureScene::blockAt(QPointF point) const {
  if (!layout || !blocks) return std::nullopt;
  const auto& placed = layout->blocks.blocks;
  // Walks backwards so that the last placed of overlapping blocks wins. taskIndex points into
  // blocks, so both must come from the same build.
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
    if (it->rect.contains(point)) return (*blocks)[static_cast<size_t>(it->taskIndex)].id;
  }
  return std::nullopt;
}

bool GestureScene::overLanes(QPointF canvasPoint) const {
  return layout && layout->laneViewRect.contains(canvasPoint);
}

QPointF GestureScene::contentPoint(QPointF canvasPoint) const {
  if (!layout) return canvasPoint;
  // With lanes starting at y 30 and scrolled by 50, canvas y 40 becomes 60.
  return canvasPoint - layout->laneViewRect.topLeft() + QPointF(0, laneScroll);
}

}  // namespace nolvex
