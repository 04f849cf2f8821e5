/*
 * Paints the timeline and routes mouse, touch, wheel and native gesture input on it. Listeners on
 * the container's state copy tracks, blocks and markers into local lists and ask for a repaint;
 * each paint lays those lists out anew, and hit tests, tooltips, cursors and the items given to
 * screen readers answer from that last layout. A press is offered to the playhead handle first,
 * then to the marker pins, then to the general recogniser. After each paint the frame ticker is
 * started or stopped, depending on whether anything still moves, and its frames repaint just the
 * moving parts.
 */
#include "widgets/timeline/TimelineCanvas.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>
#include <QTouchEvent>
#include <QWheelEvent>
#include <algorithm>

#include "core/Clock.h"
#include "core/motion/MotionCells.h"
#include "models/task/ActiveBlocks.h"
#include "state/repository/BlockExistenceCells.h"
#include "state/shell/SealedTasks.h"
#include "state/shell/Selection.h"
#include "state/timeline/CanvasLanes.h"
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
#include "utils/format/DateTimeFormat.h"
#include "widgets/common/PaintedItemsAccessible.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/timeline/PlayheadLabels.h"
#include "widgets/timeline/PlayheadPainter.h"
#include "widgets/timeline/gestures/GestureOverlayPainter.h"

namespace nolvex {

// The recogniser gets a callback for the scene instead of a copy, so each gesture sees the blocks
// and layout as they stand then. The frame subscription is made through the ticker, which
// therefore has to be initialised before it.
TimelineCanvas::TimelineCanvas(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      gestures_(container,
                [this] {
                  update();
                  emit lanesScrolled(gestures_.state.laneScroll);
                }),
      recogniser_(gestures_, [this] { return scene(); }),
      handle_(container),
      pinInput_(container, [this] { update(); }),
      ticker_(container.read(frameTickerProvider)),
      frames_(ticker_->subscribe([this](const FrameTick&) { animationFrame(); }, {}, this)) {
  // A screen reader finds the tasks by their titles where their blocks are drawn, and the markers'
  // pins by what their tooltips say.
  describePaintedItems("nolvex::TimelineCanvas", QStringLiteral("Timeline"),
                       [](const QWidget& canvas) {
                         const auto& timeline = static_cast<const TimelineCanvas&>(canvas);
                         std::vector<PaintedItem> shown = timeline.shownBlocks();
                         for (PaintedItem& pin : timeline.shownPins()) shown.push_back(std::move(pin));
                         return shown;
                       });
  // The paint need not cover every pixel, so the toolkit must keep filling the background first.
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  // Without this attribute the toolkit delivers no touch events to the widget.
  setAttribute(Qt::WA_AcceptTouchEvents);
  // Moves must arrive with no button held too, or the cursor would not change over pins and the
  // handle.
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
  // A canvas made while the pill is open shows the teardrop swollen at once.
  playheadMotion_.setOpen(container_.read(playheadOpenProvider), ticker_->now(), false);
  container_.listen(playheadOpenProvider, this, [this](bool open) {
    playheadMotion_.setOpen(open, ticker_->now(), motion());
    update();
  });
  container_.listen(playheadHeldProvider, this, repaint);
  container_.listen(motionEnabledProvider, this, [this](bool motion) {
    // With motion switched off, a movement under way is ended at once instead of running on.
    if (!motion) playheadMotion_.settle();
    update();
  });
  container_.listen(selectedPingIdProvider, this, repaint);
  container_.listen(playheadNudgeProvider, this, repaint);
  container_.listen(unsealedForSessionProvider, this, repaint);
  container_.listen(timelineHistoryFloorProvider, this, repaint);
  container_.listen(blocksWithBoardsProvider, this, repaint);
  // Fills the lists from the state as it stands now, without waiting for a listener to report a
  // change.
  takeTracks();
  followWindow();
}

// Points the block and marker subscriptions at the range that belongs to the current viewport.
// Until the new range has a value, the lists of the old one stay in use.
void TimelineCanvas::followWindow() {
  const BlockRangeKey key = blockRangeKeyFor(container_.read(timelineViewportProvider).state());
  // Scrolling or zooming that leaves the range key unchanged keeps the subscriptions; the viewport
  // listener then only repaints.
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
  // The new range may already hold its values, so they are taken now as well as on later changes.
  takeBlocks();
  takeMarkers();
}

void TimelineCanvas::takeBlocks() {
  if (!key_) return;
  const auto& window = container_.read(visibleBlocksProvider(*key_));
  // While a range has no value the previous blocks stay, so the canvas does not go blank between
  // two ranges.
  if (!window.hasValue()) return;
  lastBlocks_ = window.value();
  // Rebuilt in the order of lastBlocks_ and always together with it, so one index serves both
  // lists.
  faces_.clear();
  faces_.reserve(lastBlocks_.size());
  for (const TaskBlock& task : lastBlocks_) faces_.push_back(blockFaceOf(task));
}

void TimelineCanvas::takeMarkers() {
  if (!key_) return;
  const auto& window = container_.read(visibleMarkersProvider(*key_));
  // As with blocks, the last markers stay until the new range delivers its own.
  if (window.hasValue()) lastMarkers_ = window.value();
}

void TimelineCanvas::takeTracks() {
  const auto& lanes = container_.read(canvasTracksProvider);
  if (lanes.hasValue()) lastTracks_ = lanes.value();
}

// The ticking clock may not have a value yet; until then the plain clock is read directly.
QDateTime TimelineCanvas::now() const {
  const auto& clock = container_.read(timelineClockProvider);
  return clock.hasValue() ? clock.value() : container_.read(clockProvider)->now();
}

// Rebuilds layout_ from the current state. It has to run before anything in a paint that reads the
// layout, and it also sets how far the lanes can scroll.
void TimelineCanvas::computeLayout() {
  const QWidget* top = window();
  CanvasLayoutInput input;
  input.size = size();
  // Metrics follow the width of the whole window, not of this canvas, which may be narrower; the
  // canvas's own width is only a fallback.
  input.metrics = UiMetrics::forWindowWidth(top ? top->width() : width()).timeline();
  input.gutterCollapsed = container_.read(trackGutterCollapsedProvider);
  input.viewport = container_.read(timelineViewportProvider).state();
  // Tracks and tasks are passed by pointer, so the lists must not change while the layout is
  // computed.
  input.tracks = &lastTracks_;
  input.tasks = &lastBlocks_;
  input.now = instantFrom(now());
  input.activeGraceDeadline = activeGraceDeadlineOf;
  const QStringList& selected = container_.read(selectionProvider).state().ids();
  input.selectedIds = QSet<QString>(selected.begin(), selected.end());
  if (const auto& drag = gestures_.state.drag) input.drag = drag->preview();
  layout_ = layoutCanvas(input);
  // Lanes 900 high in a view of 600 give a maximum of 300. The maximum is stored before the scroll
  // by zero, so that call works with the new value.
  gestures_.state.laneScrollMax = layout_.laneAreaHeight - layout_.laneViewRect.height();
  gestures_.state.scrollLanesBy(0);
}

// Holds pointers to the canvas's own lists and layout, so a scene is meant for immediate use and
// built again for each request.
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

std::vector<PaintedItem> TimelineCanvas::shownBlocks() const {
  std::vector<PaintedItem> shown;
  // Block rectangles count from the top of the lane area. With the view at y 40 and lanes scrolled
  // by 100, a block at 130 appears at 70.
  const QPointF origin = layout_.laneViewRect.topLeft() - QPointF(0, gestures_.state.laneScroll);
  for (const PlacedBlock& block : layout_.blocks.blocks) {
    // The index was made for the list at the last paint; a shorter list may have replaced it
    // since.
    if (block.taskIndex < 0 || block.taskIndex >= static_cast<int>(lastBlocks_.size())) continue;
    const TaskBlock& task = lastBlocks_[block.taskIndex];
    // A list delivered since the last paint is not the one this layout placed.
    if (layout_.blocks.rects.value(task.id) != block.rect) continue;
    // Cut to the visible lanes, then rounded outwards so that partly covered pixels count.
    const QRect inView =
        block.rect.translated(origin).intersected(layout_.laneViewRect).toAlignedRect();
    if (inView.isEmpty()) continue;
    shown.push_back({task.id, task.title.isEmpty() ? QStringLiteral("Untitled") : task.title,
                     inView, block.selected, formatTimeRange(task.start, task.end)});
  }
  return shown;
}

std::vector<PaintedItem> TimelineCanvas::shownPins() const {
  std::vector<PaintedItem> shown;
  // Pins are placed relative to their strip, so the strip's corner is added to get canvas
  // coordinates.
  const QPointF origin = MarkerPinInput::stripOf(layout_).topLeft();
  const std::optional<QString> selected = container_.read(selectedPingIdProvider);
  for (const MarkerPin& pin : pins_) {
    const QRect inView = pin.rect.translated(origin).toAlignedRect().intersected(rect());
    const auto marker = std::find_if(lastMarkers_.begin(), lastMarkers_.end(),
                                     [&](const Marker& m) { return m.id == pin.markerId; });
    // The pins date from the last paint while the markers may be newer, so a pin whose marker has
    // gone is left out.
    if (inView.isEmpty() || marker == lastMarkers_.end()) continue;
    shown.push_back({pin.markerId, markerPinTooltip(*marker), inView, selected == pin.markerId});
  }
  return shown;
}

// Passes the measured width and related facts to the viewport after the paint instead of during
// it, since changing the viewport makes this canvas ask for another repaint. Several paints before
// the timer fires share one report, which reads the values current at that moment.
void TimelineCanvas::scheduleReport() {
  if (reportScheduled_) return;
  reportScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the setters run, so a paint they lead to can schedule its own report.
    reportScheduled_ = false;
    const QWidget* top = window();
    const UiMetrics& metrics = UiMetrics::forWindowWidth(top ? top->width() : width());
    const auto& hasBlocks = container_.read(hasAnyBlocksProvider);
    TimelineViewportNotifier& viewport = container_.read(timelineViewportProvider);
    viewport.setTouch(metrics.touch);
    viewport.setViewportWidth(layout_.laneAreaWidth);
    // As long as it is not known whether blocks exist, the viewport is told that they do.
    viewport.setHasBlocks(hasBlocks.hasValue() ? hasBlocks.value() : true);
    viewport.setHistoryFloor(container_.read(timelineHistoryFloorProvider));
  });
}

// The order matters: the layout comes first because the pill, pins and pulse read it, and
// followMotion comes last because by then each motion knows its new target.
void TimelineCanvas::paintEvent(QPaintEvent* event) {
  computeLayout();
  scheduleReport();
  const QDateTime current = now();
  const TimelineViewport& viewport = container_.read(timelineViewportProvider).state();
  const TaskBlock* running = runningTaskIn(lastBlocks_, current);
  // One time is used for the whole paint, so pill, teardrop, pins and pulse all show the same
  // instant.
  const FrameTime at = ticker_->now();
  followPill(current, running, at);
  const auto& placed = layout_.blocks.blocks;
  // The pulse is wanted as long as at least one placed block carries a real end width.
  overrunPulse_.follow(std::any_of(placed.begin(), placed.end(),
                                   [](const PlacedBlock& b) { return b.realEndWidth.has_value(); }),
                       at);

  TimelineFrame frame;
  frame.layout = &layout_;
  frame.viewport = viewport;
  frame.faces = &faces_;
  // The pins must be placed before the next line hands them to the frame.
  placePins(viewport, at);
  frame.pins = pins_;
  frame.selectedPingId = container_.read(selectedPingIdProvider);
  frame.colors = &container_.read(themeColorsProvider).state();
  frame.pack = &container_.read(activeThemePackProvider);
  frame.taskRunning = running != nullptr;
  frame.pillOpen = container_.read(playheadOpenProvider);
  frame.teardropScale = playheadMotion_.teardropScale(at);
  frame.pill = playheadMotion_.pill(at);
  frame.overrunPulse = overrunPulse_.valueAt(at, motion());
  frame.clock12 = use12HourClock();
  frame.now = instantFrom(current);
  frame.unsealedIds = &container_.read(unsealedForSessionProvider);
  const auto& boardOwners = container_.read(blocksWithBoardsProvider);
  frame.boardOwnerIds = boardOwners.hasValue() ? &boardOwners.value() : nullptr;
  frame.laneScroll = gestures_.state.laneScroll;
  // Set only for a partial repaint, such as one asked for by an animation frame; it stays unset
  // when the whole canvas is painted.
  if (event->rect() != rect()) frame.exposed = event->rect();

  QPainter painter(this);
  painter_.paint(painter, size(), frame, devicePixelRatioF());
  // Drawn after the timeline itself, so drag and selection feedback lies on top.
  paintGestureOverlays(painter, gestures_.state, scene(), viewport, *frame.colors);
  followMotion(at);
}

// Starts from the pins' resting places, tells the motion about them and the dragged pin, then
// applies the motion for this time. The result stays in pins_, which hit tests and tooltips use
// until the next paint.
void TimelineCanvas::placePins(const TimelineViewport& viewport, FrameTime at) {
  pins_ = layoutMarkerPins(lastMarkers_, viewport, layout_.rulerHeight);
  pinMotion_.follow(pins_, pinInput_.draggedId(), at, motion());
  pinMotion_.apply(pins_, at);
}

bool TimelineCanvas::motion() const {
  return container_.read(motionEnabledProvider);
}

// Picks one pill by precedence: held, then open, then a nudge. A playhead both held and open shows
// the precise held label.
void TimelineCanvas::followPill(const QDateTime& current, const TaskBlock* running, FrameTime at) {
  PillKind kind = PillKind::none;
  QString text;
  if (container_.read(playheadHeldProvider)) {
    kind = PillKind::held;
    text = precisePlayheadLabel(current,
                                container_.read(timelineViewportProvider).state().pixelsPerSecond);
  } else if (container_.read(playheadOpenProvider)) {
    kind = PillKind::open;
    text = openPlayheadLabel(current, running);
  } else if (auto nudge = container_.read(playheadNudgeProvider).state()) {
    kind = PillKind::nudge;
    text = *nudge;
  }
  // Called with kind none and an empty text as well, so the motion also learns when the pill
  // should go.
  playheadMotion_.showPill(kind, text, playheadPillWidth(text), layout_.playhead.labelInRange, at,
                           motion());
}

// Each paint decides afresh whether frames are needed, so a change that sets something moving only
// has to ask for a repaint. A hidden canvas asks for none.
void TimelineCanvas::followMotion(FrameTime at) {
  if (isVisible() && (playheadMotion_.movingAt(at) || overrunPulse_.running(motion()) ||
                      pinMotion_.movingAt(at))) {
    frames_.start();
  } else {
    frames_.stop();
  }
}

void TimelineCanvas::animationFrame() {
  const FrameTime at = ticker_->now();
  const QRegion moving = movingRegion(at);
  if (!isVisible() || moving.isEmpty()) {
    // Nothing left to move: one last paint settles what moved at its end.
    frames_.stop();
    update(lastMoving_);
    lastMoving_ = QRegion();
    return;
  }
  // Remembered so that the frame after the movement ends can repaint this area once more in its
  // final state.
  lastMoving_ = moving;
  update(moving);
}

QRegion TimelineCanvas::movingRegion(FrameTime at) const {
  QRegion region;
  if (playheadMotion_.movingAt(at) || pinMotion_.movingAt(at)) {
    // Playhead and pins share the strip, so all of it is repainted when either moves.
    region += MarkerPinInput::stripOf(layout_).toAlignedRect();
  }
  if (overrunPulse_.running(motion())) {
    const QPointF origin = layout_.laneViewRect.topLeft() - QPointF(0, gestures_.state.laneScroll);
    for (const PlacedBlock& block : layout_.blocks.blocks) {
      if (!block.realEndWidth) continue;
      // Covers the part from the real end to the block's right edge: in a block 200 wide with a
      // real end at 150, the last 50 pixels.
      const QRectF overlay = block.rect.adjusted(*block.realEndWidth, 0, 0, 0).translated(origin);
      region += overlay.intersected(layout_.laneViewRect).toAlignedRect().adjusted(-1, -1, 1, 1);
    }
  }
  return region;
}

bool TimelineCanvas::event(QEvent* event) {
  bool handled = false;
  switch (event->type()) {
    case QEvent::ToolTip: {
      const auto* help = static_cast<QHelpEvent*>(event);
      if (const auto text = stripTooltipAt(help->pos())) {
        Tooltips::showText(this, help->globalPos(), *text);
      } else {
        Tooltips::hideText();
      }
      return true;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      // The first to claim the touch stops the chain. Handle and pins go on claiming updates while
      // pressed, which keeps the recogniser out of a touch they took.
      handled = touchOnHandle(static_cast<QTouchEvent*>(event)) ||
                touchOnPins(static_cast<QTouchEvent*>(event)) ||
                recogniser_.touch(static_cast<QTouchEvent*>(event));
      break;
    case QEvent::NativeGesture:
      handled = recogniser_.nativeGesture(static_cast<QNativeGestureEvent*>(event));
      break;
    default:
      return QWidget::event(event);
  }
  // The base class gets what nobody claimed; a touch begin left unaccepted brings no further
  // updates of that touch.
  if (!handled) return QWidget::event(event);
  event->accept();
  update();
  return true;
}

bool TimelineCanvas::touchOnHandle(QTouchEvent* event) {
  // An event may carry no points, in which case the origin stands in.
  const QPointF at = event->points().isEmpty() ? QPointF() : event->points().first().position();
  switch (event->type()) {
    case QEvent::TouchBegin:
      // Only a single finger can take the handle; a touch that begins with two is left to the
      // recogniser.
      return event->points().size() == 1 &&
             handle_.press(layout_, at, QGuiApplication::styleHints()->startDragDistance(),
                           event->timestamp());
    case QEvent::TouchUpdate:
      if (handle_.pressed()) handle_.move(at);
      return handle_.pressed();
    case QEvent::TouchEnd:
      if (!handle_.pressed()) return false;
      handle_.release(event->timestamp());
      return true;
    case QEvent::TouchCancel:
      if (!handle_.pressed()) return false;
      handle_.cancel();
      return true;
    default:
      return false;
  }
}

bool TimelineCanvas::touchOnPins(QTouchEvent* event) {
  const QPointF at = event->points().isEmpty() ? QPointF() : event->points().first().position();
  switch (event->type()) {
    case QEvent::TouchBegin:
      // Fingers get the platform's drag distance before a press counts as a drag, whereas mouse
      // presses on pins use the recogniser's precise slop.
      return event->points().size() == 1 &&
             pinInput_.press(layout_, pins_, at,
                             QGuiApplication::styleHints()->startDragDistance());
    case QEvent::TouchUpdate:
      if (!pinInput_.pressed()) return false;
      // A second finger hands the strip back: the press ends without a tap.
      if (event->points().size() > 1) {
        pinInput_.cancel();
      } else {
        pinInput_.move(at);
      }
      // The update that cancels the press is still consumed; later ones find no press here and
      // pass on to the recogniser.
      return true;
    case QEvent::TouchEnd:
      if (!pinInput_.pressed()) return false;
      pinInput_.release();
      return true;
    case QEvent::TouchCancel:
      if (!pinInput_.pressed()) return false;
      pinInput_.cancel();
      return true;
    default:
      return false;
  }
}

Qt::CursorShape TimelineCanvas::cursorAt(QPointF canvas) const {
  if (const auto strip = stripCursorAt(canvas)) return *strip;
  return recogniser_.cursorAt(canvas);
}

std::optional<Qt::CursorShape> TimelineCanvas::stripCursorAt(QPointF canvas) const {
  // Checked in the same order as presses, so the cursor matches what a click would hit. The handle
  // may have no hit box, hence the test.
  const auto handle = PlayheadHandle::hitBox(layout_);
  if (handle && handle->contains(canvas)) return Qt::PointingHandCursor;
  // Comes before the strip test, so the closed hand stays while a dragged pin's pointer strays off
  // the strip.
  if (pinInput_.draggedId()) return Qt::ClosedHandCursor;
  const QRectF strip = MarkerPinInput::stripOf(layout_);
  if (strip.contains(canvas) && markerPinAt(pins_, canvas - strip.topLeft())) {
    return Qt::PointingHandCursor;
  }
  return std::nullopt;
}

std::optional<QString> TimelineCanvas::stripTooltipAt(QPointF canvas) const {
  const auto handle = PlayheadHandle::hitBox(layout_);
  if (handle && handle->contains(canvas)) return handle_.tooltip();
  const QRectF strip = MarkerPinInput::stripOf(layout_);
  if (!strip.contains(canvas)) return std::nullopt;
  const MarkerPin* pin = markerPinAt(pins_, canvas - strip.topLeft());
  if (!pin) return std::nullopt;
  // Pins carry only a marker id, so the tooltip's text comes from the current list; if the marker
  // has gone there is no tooltip.
  for (const Marker& marker : lastMarkers_) {
    if (marker.id == pin->markerId) return markerPinTooltip(marker);
  }
  return std::nullopt;
}

void TimelineCanvas::mousePressEvent(QMouseEvent* event) {
  // While the handle or a pin is held, another button's press is swallowed so that it cannot start
  // a second gesture.
  if (handle_.pressed() || pinInput_.pressed()) return event->accept();
  if (event->button() == Qt::LeftButton &&
      handle_.press(layout_, event->position(), QGuiApplication::styleHints()->startDragDistance(),
                    event->timestamp())) {
    return event->accept();
  }
  if (event->button() == Qt::LeftButton &&
      pinInput_.press(layout_, pins_, event->position(), GestureRecogniser::kPreciseSlop)) {
    return event->accept();
  }
  if (!recogniser_.mousePress(event)) return QWidget::mousePressEvent(event);
  setCursor(recogniser_.cursorAt(event->position()));
  update();
}

void TimelineCanvas::mouseMoveEvent(QMouseEvent* event) {
  // The handle takes the whole move and the cursor stays as it was.
  if (handle_.pressed()) return handle_.move(event->position());
  if (pinInput_.pressed()) {
    pinInput_.move(event->position());
  } else if (recogniser_.mouseMove(event)) {
    update();
  }
  setCursor(cursorAt(event->position()));
}

void TimelineCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (handle_.pressed()) {
    // On a release, buttons() lists those still down. If left and right are both held, letting go
    // of left keeps the press alive, and letting go of right ends it.
    if (event->buttons() == Qt::NoButton) handle_.release(event->timestamp());
    return event->accept();
  }
  if (pinInput_.pressed()) {
    if (event->buttons() == Qt::NoButton) pinInput_.release();
    setCursor(cursorAt(event->position()));
    return event->accept();
  }
  if (!recogniser_.mouseRelease(event)) return QWidget::mouseReleaseEvent(event);
  setCursor(recogniser_.cursorAt(event->position()));
  update();
}

void TimelineCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a quick pair on the strip counts as a press of its own.
  if (!pinInput_.pressed() && event->button() == Qt::LeftButton &&
      pinInput_.press(layout_, pins_, event->position(), GestureRecogniser::kPreciseSlop)) {
    return event->accept();
  }
  if (!recogniser_.mouseDoubleClick(event)) return QWidget::mouseDoubleClickEvent(event);
  update();
}

void TimelineCanvas::wheelEvent(QWheelEvent* event) {
  if (!recogniser_.wheel(event)) return QWidget::wheelEvent(event);
  event->accept();
}

// The release of a press may never reach a hidden widget, so anything in progress is cancelled
// here, and the frames stop because nothing can be seen.
void TimelineCanvas::hideEvent(QHideEvent* event) {
  recogniser_.cancel();
  handle_.cancel();
  pinInput_.cancel();
  frames_.stop();
  QWidget::hideEvent(event);
}

void TimelineCanvas::showEvent(QShowEvent* event) {
  // The first paint asks for frames again if anything moves.
  update();
  QWidget::showEvent(event);
}

}  // namespace nolvex
