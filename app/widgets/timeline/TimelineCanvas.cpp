#include "widgets/timeline/TimelineCanvas.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QTouchEvent>
#include <QWheelEvent>

#include "core/Clock.h"
#include "models/task/ActiveBlocks.h"
#include "state/repository/BlockExistenceCells.h"
#include "state/repository/LaneCells.h"
#include "state/shell/SealedTasks.h"
#include "state/shell/Selection.h"
#include "state/timeline/HistoryFloor.h"
#include "state/timeline/PlayheadNudges.h"
#include "state/timeline/TimelineClock.h"
#include "state/timeline/TimelineModeCells.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "state/timeline/VisibleWindow.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "theme/UiMetrics.h"
#include "utils/format/ClockPreference.h"
#include "widgets/timeline/PlayheadLabels.h"
#include "widgets/timeline/gestures/GestureOverlayPainter.h"

namespace nolvex {

TimelineCanvas::TimelineCanvas(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      gestures_(container,
                [this] {
                  update();
                  emit lanesScrolled(gestures_.state.laneScroll);
                }),
      recogniser_(gestures_, [this] { return scene(); }) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setAttribute(Qt::WA_AcceptTouchEvents);
  setMouseTracking(true);
  const auto repaint = [this](const auto&) { update(); };
  container_.listen(timelineViewportProvider, this, [this](const auto&) {
    followWindow();
    update();
  });
  container_.listen(canvasTracksProvider, this, [this](const auto&) {
    takeTracks();
    update();
  });
  container_.listen(selectionProvider, this, repaint);
  container_.listen(timelineToolProvider, this, [this](const auto&) { update(); });
  container_.listen(themeColorsProvider, this, repaint);
  container_.listen(activeThemePackProvider, this, repaint);
  container_.listen(timelineClockProvider, this, repaint);
  container_.listen(trackGutterCollapsedProvider, this, repaint);
  container_.listen(hasAnyBlocksProvider, this, repaint);
  container_.listen(playheadOpenProvider, this, repaint);
  container_.listen(playheadHeldProvider, this, repaint);
  container_.listen(selectedPingIdProvider, this, repaint);
  container_.listen(playheadNudgeProvider, this, repaint);
  container_.listen(unsealedForSessionProvider, this, repaint);
  container_.listen(timelineHistoryFloorProvider, this, repaint);
  container_.listen(blocksWithBoardsProvider, this, repaint);
  takeTracks();
  followWindow();
}

void TimelineCanvas::followWindow() {
  const BlockRangeKey key = blockRangeKeyFor(container_.read(timelineViewportProvider).state());
  if (key_ && *key_ == key) return;
  key_ = key;
  container_.read(recentBlockRangesProvider)->use(key);
  container_.read(recentMarkerRangesProvider)->use(key);
  blocksWatch_ = container_.subscribe(visibleBlocksProvider(key), [this](const auto&) {
    takeBlocks();
    update();
  });
  markersWatch_ = container_.subscribe(visibleMarkersProvider(key), [this](const auto&) {
    takeMarkers();
    update();
  });
  takeBlocks();
  takeMarkers();
}

void TimelineCanvas::takeBlocks() {
  if (!key_) return;
  const auto& window = container_.read(visibleBlocksProvider(*key_));
  if (!window.hasValue()) return;
  lastBlocks_ = window.value();
  faces_.clear();
  faces_.reserve(lastBlocks_.size());
  for (const TaskBlock& task : lastBlocks_) faces_.push_back(blockFaceOf(task));
}

void TimelineCanvas::takeMarkers() {
  if (!key_) return;
  const auto& window = container_.read(visibleMarkersProvider(*key_));
  if (window.hasValue()) lastMarkers_ = window.value();
}

void TimelineCanvas::takeTracks() {
  const auto& lanes = container_.read(canvasTracksProvider);
  if (lanes.hasValue()) lastTracks_ = lanes.value();
}

QDateTime TimelineCanvas::now() const {
  const auto& clock = container_.read(timelineClockProvider);
  return clock.hasValue() ? clock.value() : container_.read(clockProvider)->now();
}

void TimelineCanvas::computeLayout() {
  const QWidget* top = window();
  CanvasLayoutInput input;
  input.size = size();
  input.metrics = UiMetrics::forWindowWidth(top ? top->width() : width()).timeline();
  input.gutterCollapsed = container_.read(trackGutterCollapsedProvider);
  input.viewport = container_.read(timelineViewportProvider).state();
  input.tracks = &lastTracks_;
  input.tasks = &lastBlocks_;
  input.now = instantFrom(now());
  input.activeGraceDeadline = activeGraceDeadlineOf;
  const QStringList& selected = container_.read(selectionProvider).state().ids();
  input.selectedIds = QSet<QString>(selected.begin(), selected.end());
  if (const auto& drag = gestures_.state.drag) input.drag = drag->preview();
  layout_ = layoutCanvas(input);
  gestures_.state.laneScrollMax = layout_.laneAreaHeight - layout_.laneViewRect.height();
  gestures_.state.scrollLanesBy(0);
}

GestureScene TimelineCanvas::scene() const {
  const QWidget* top = window();
  GestureScene scene;
  scene.blocks = &lastBlocks_;
  scene.layout = &layout_;
  scene.now = instantFrom(now());
  scene.blockEdge = UiMetrics::forWindowWidth(top ? top->width() : width()).blockEdgeWidth;
  scene.laneScroll = gestures_.state.laneScroll;
  return scene;
}

void TimelineCanvas::scheduleReport() {
  if (reportScheduled_) return;
  reportScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    reportScheduled_ = false;
    const QWidget* top = window();
    const UiMetrics& metrics = UiMetrics::forWindowWidth(top ? top->width() : width());
    const auto& hasBlocks = container_.read(hasAnyBlocksProvider);
    TimelineViewportNotifier& viewport = container_.read(timelineViewportProvider);
    viewport.setTouch(metrics.touch);
    viewport.setViewportWidth(layout_.laneAreaWidth);
    viewport.setHasBlocks(hasBlocks.hasValue() ? hasBlocks.value() : true);
    viewport.setHistoryFloor(container_.read(timelineHistoryFloorProvider));
  });
}

void TimelineCanvas::paintEvent(QPaintEvent*) {
  computeLayout();
  scheduleReport();
  const QDateTime current = now();
  const TimelineViewport& viewport = container_.read(timelineViewportProvider).state();
  const bool held = container_.read(playheadHeldProvider);
  const bool open = container_.read(playheadOpenProvider);
  const TaskBlock* running = runningTaskIn(lastBlocks_, current);

  TimelineFrame frame;
  frame.layout = &layout_;
  frame.viewport = viewport;
  frame.faces = &faces_;
  frame.pins = layoutMarkerPins(lastMarkers_, viewport, layout_.rulerHeight);
  frame.selectedPingId = container_.read(selectedPingIdProvider);
  frame.colors = &container_.read(themeColorsProvider).state();
  frame.pack = &container_.read(activeThemePackProvider);
  frame.taskRunning = running != nullptr;
  frame.pillOpen = open;
  frame.pillText = held   ? precisePlayheadLabel(current, viewport.pixelsPerSecond)
                   : open ? openPlayheadLabel(current, running)
                          : container_.read(playheadNudgeProvider).state().value_or(QString());
  frame.clock12 = use12HourClock();
  frame.now = instantFrom(current);
  frame.unsealedIds = &container_.read(unsealedForSessionProvider);
  const auto& boardOwners = container_.read(blocksWithBoardsProvider);
  frame.boardOwnerIds = boardOwners.hasValue() ? &boardOwners.value() : nullptr;
  frame.laneScroll = gestures_.state.laneScroll;

  QPainter painter(this);
  painter_.paint(painter, size(), frame, devicePixelRatioF());
  paintGestureOverlays(painter, gestures_.state, scene(), viewport, *frame.colors);
}

bool TimelineCanvas::event(QEvent* event) {
  bool handled = false;
  switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      handled = recogniser_.touch(static_cast<QTouchEvent*>(event));
      break;
    case QEvent::NativeGesture:
      handled = recogniser_.nativeGesture(static_cast<QNativeGestureEvent*>(event));
      break;
    default:
      return QWidget::event(event);
  }
  if (!handled) return QWidget::event(event);
  event->accept();
  update();
  return true;
}

void TimelineCanvas::mousePressEvent(QMouseEvent* event) {
  if (!recogniser_.mousePress(event)) return QWidget::mousePressEvent(event);
  setCursor(recogniser_.cursorAt(event->position()));
  update();
}

void TimelineCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (recogniser_.mouseMove(event)) update();
  setCursor(recogniser_.cursorAt(event->position()));
}

void TimelineCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (!recogniser_.mouseRelease(event)) return QWidget::mouseReleaseEvent(event);
  setCursor(recogniser_.cursorAt(event->position()));
  update();
}

void TimelineCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!recogniser_.mouseDoubleClick(event)) return QWidget::mouseDoubleClickEvent(event);
  update();
}

void TimelineCanvas::wheelEvent(QWheelEvent* event) {
  if (!recogniser_.wheel(event)) return QWidget::wheelEvent(event);
  event->accept();
}

void TimelineCanvas::hideEvent(QHideEvent* event) {
  recogniser_.cancel();
  QWidget::hideEvent(event);
}

}  // namespace nolvex
