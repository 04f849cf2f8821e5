#pragma once
// The timeline view of the bottom pane: one widget that paints the lanes, blocks, ruler, markers
// and playhead from the state cells, and reports its lane-area width to the viewport.

#include <QRegion>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "core/cells/Cells.h"
#include "core/motion/FrameTicker.h"
#include "data/tables/Markers.h"
#include "data/tables/TaskBlocks.h"
#include "data/tables/Tracks.h"
#include "models/timeline/BlockRangeKey.h"
#include "models/timeline/CanvasLayout.h"
#include "models/timeline/MarkerPinMotion.h"
#include "widgets/common/PaintedItemsAccessible.h"
#include "widgets/timeline/BlockFace.h"
#include "widgets/timeline/OverrunPulse.h"
#include "widgets/timeline/PlayheadHandle.h"
#include "widgets/timeline/PlayheadMotion.h"
#include "widgets/timeline/TimelineFramePainter.h"
#include "widgets/timeline/gestures/GestureRecogniser.h"
#include "widgets/timeline/gestures/MarkerPinInput.h"
#include "widgets/timeline/gestures/TimelineGestures.h"

namespace nolvex {

class TimelineCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit TimelineCanvas(Container& container, QWidget* parent = nullptr);

  // The layout of the last paint, in canvas coordinates.
  const CanvasLayout& lastLayout() const { return layout_; }
  const TimelineFramePainter& framePainter() const { return painter_; }
  // The playhead's moving parts as of the last paint.
  const PlayheadMotion& playheadMotion() const { return playheadMotion_; }
  // The task list last delivered by the visible window (kept while a new range loads).
  const std::vector<TaskBlock>& lastBlocks() const { return lastBlocks_; }
  // The gestures of this canvas, with what they draw.
  TimelineGestures& gestures() { return gestures_; }
  // What the gestures see of the last build.
  GestureScene scene() const;
  // The markers' pins as last painted, in ruler-strip coordinates.
  const std::vector<MarkerPin>& lastPins() const { return pins_; }

  // The blocks in view as the last paint showed them, in drawing order, named by their tasks'
  // titles, for assistive technology.
  std::vector<PaintedItem> shownBlocks() const;
  // The markers' pins as last drawn, named by their tooltips.
  std::vector<PaintedItem> shownPins() const;

 signals:
  // The lanes moved vertically; offset is how far they are scrolled up.
  void lanesScrolled(double offset);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Watches the range of the current viewport; the previous lists stay until it delivers.
  void followWindow();
  void takeBlocks();
  void takeMarkers();
  void takeTracks();
  QDateTime now() const;
  void computeLayout();
  // After each layout, on the next turn: touch flag, lane-area width, whether tasks exist and
  // the history floor.
  void scheduleReport();
  bool motion() const;
  // The pill's kind and text for this frame, handed to its motion.
  void followPill(const QDateTime& current, const TaskBlock* running, FrameTime at);
  // Asks the ticker for frames while something moves, and for none otherwise.
  void followMotion(FrameTime at);
  // A frame of the ticker: only what moves is painted again.
  void animationFrame();
  QRegion movingRegion(FrameTime at) const;
  bool touchOnHandle(QTouchEvent* event);
  bool touchOnPins(QTouchEvent* event);
  // The pins of the last paint with their scales moved on to `at`.
  void placePins(const TimelineViewport& viewport, FrameTime at);
  // The pointer's shape over that point when the ruler strip's own controls have it.
  std::optional<Qt::CursorShape> stripCursorAt(QPointF canvas) const;
  // The strip's cursor where it has one there, else the gestures'.
  Qt::CursorShape cursorAt(QPointF canvas) const;
  // The words of the pointer's rest over that point, none where nothing on the strip has any.
  std::optional<QString> stripTooltipAt(QPointF canvas) const;

  Container& container_;
  std::optional<BlockRangeKey> key_;
  Subscription blocksWatch_;
  Subscription markersWatch_;
  std::vector<TaskBlock> lastBlocks_;
  std::vector<BlockFace> faces_;
  std::vector<Marker> lastMarkers_;
  std::vector<Track> lastTracks_;
  CanvasLayout layout_{};
  TimelineFramePainter painter_;
  bool reportScheduled_ = false;
  TimelineGestures gestures_;
  GestureRecogniser recogniser_;
  PlayheadHandle handle_;
  MarkerPinInput pinInput_;
  MarkerPinMotion pinMotion_;
  std::vector<MarkerPin> pins_;
  PlayheadMotion playheadMotion_;
  OverrunPulse overrunPulse_;
  std::shared_ptr<FrameTicker> ticker_;
  FrameSubscription frames_;
  QRegion lastMoving_;  // what the last frame painted again
};

}  // namespace nolvex
