#pragma once
// The gesture in progress on the moodboard canvas and the live positions and sizes it shows
// before anything is stored; snapping to the 40-unit grid unless Alt is held.

#include <QDateTime>
#include <QHash>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "models/board/Artboard.h"
#include "models/board/BoardPlacement.h"

namespace nolvex {

enum class MoodboardDragMode { none, pan, move, resize, marquee, moveGroup, moveArtboard };

struct MoodboardCanvasState {
  static constexpr double kSnapStep = 40;

  MoodboardDragMode _dragMode = MoodboardDragMode::none;
  std::optional<QString> _dragItemId;
  std::optional<QString> _dragArtboardId;
  std::optional<QPointF> _dragStartPosition;
  std::optional<QSizeF> _dragStartSize;
  QPointF _dragDelta;
  // Start positions of the cards of a group move, in selection order.
  std::optional<BoardPositions> _groupStart;
  std::optional<QDateTime> _lastTapAt;
  std::optional<QPointF> _lastTapPosition;
  std::optional<QPointF> _marqueeStart;
  std::optional<QPointF> _marqueeEnd;
  bool _fitted = false;

  // Snapping is off while Alt is held; callers read the keyboard each time they ask.
  static double _snapValue(double v);
  static QPointF _snapOffset(QPointF p, bool snapping);
  static QSizeF _snapSize(QSizeF size, bool snapping);
  std::optional<QPointF> _livePosition(bool snapping) const;
  std::optional<QSizeF> _liveSize(bool snapping) const;
  std::optional<BoardPositions> _liveGroupPositions(bool snapping) const;

  // The cards as drawn during the gesture: moved or resized copies of the stored rows.
  std::vector<BoardItem> liveItems(const std::vector<BoardItem>& stored, bool snapping) const;
  // The pages as drawn during the gesture: the dragged page at its live position.
  QList<Artboard> liveArtboards(const QList<Artboard>& stored, bool snapping) const;
  // Grid lines show while one card or a page is dragged or a card resized.
  bool showsGridLines() const;
  // Back to no gesture; the double-tap record and the fit stay.
  void resetDrag();
};

}  // namespace nolvex
