/*
 * Keeps one PlacedTile for each placement in the current plan and turns gestures on them into
 * layout edits. Changes of layout, selection, pane height or width lead to rebuild, which plans
 * again from the cells, reuses widgets and retires those no longer shown. A move or resize lives
 * in carried_ or resizing_ with its offset and touches only the drawn tile; the end of the gesture
 * clears that state and sends one edit through changeLayout. Selecting another tile also scrolls
 * it into view, through reveal and then scrollStep.
 */
#include "widgets/common/PaintedButton.h"
#include "widgets/hero/HeroGrid.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <cmath>
#include <limits>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "state/board/OpenBoard.h"
#include "state/dashboard/DashboardLayout.h"
#include "state/dashboard/HeroCells.h"
#include "state/media/PickAndOpenMedia.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/shell/TopPaneHeight.h"
#include "theme/ThemeColors.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/hero/CanvasGridPainter.h"
#include "widgets/hero/HeroStyle.h"
#include "widgets/hero/HeroTileContent.h"
#include "widgets/hero/PlacedTile.h"

namespace nolvex {

namespace {

constexpr FrameTime kRevealSpan = std::chrono::milliseconds(HeroStyle::kRevealMs);
// Wait between attempts of reveal while the selected tile has no widget yet.
constexpr int kRevealRetryMs = 16;

QScrollArea* enclosingScrollArea(QWidget* widget) {
  for (QWidget* at = widget->parentWidget(); at; at = at->parentWidget()) {
    if (auto* area = qobject_cast<QScrollArea*>(at)) return area;
  }
  return nullptr;
}

}  // namespace

HeroGrid::HeroGrid(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      canvasWidth_(std::numeric_limits<double>::infinity()),
      colors_(container.read(themeColorsProvider).state()) {
  // Taken before listening, so that a notice about the selection already in place is not treated
  // as a new one and does not scroll the canvas.
  lastSelected_ = container.read(heroSelectedTileProvider);
  const auto again = [this](const auto&) { rebuild(); };
  container.listen(heroLayoutProvider, this, again);
  container.listen(heroLayoutLoadedProvider, this, again);
  container.listen(topPaneHeightProvider, this, again);
  container.listen(heroSelectedTileProvider, this, [this](const std::optional<HeroTile>& selected) {
    const bool differs = selected != lastSelected_;
    lastSelected_ = selected;
    // Rebuilding first gives a newly shown tile its widget and position before reveal asks for
    // them.
    rebuild();
    if (differs && selected) reveal(*selected, HeroStyle::kRevealRetries);
  });
  container.listen(themeColorsProvider, this, [this](ThemeColorsNotifier& colors) {
    colors_ = colors.state();
    update();
  });
  auto ticker = container.read(frameTickerProvider);
  // reveal starts these frames and scrollStep stops them when the scroll is done.
  scrollFrames_ = ticker->subscribe([this](const FrameTick&) { scrollStep(); }, {}, this);
}

HeroGrid::~HeroGrid() = default;

PlacedTile* HeroGrid::tileOf(HeroTile tile) const { return tiles_.value(tile, nullptr); }

// Follows the plan, bottom tile first, and leaves out placements that have no widget.
QList<PlacedTile*> HeroGrid::tilesInOrder() const {
  QList<PlacedTile*> ordered;
  for (const HeroTilePlacement& placement : plan_.shown) {
    if (auto* tile = tileOf(placement.tile)) ordered.append(tile);
  }
  return ordered;
}

std::optional<HeroTilePlacement> HeroGrid::shownOf(HeroTile tile) const {
  for (const HeroTilePlacement& placement : plan_.shown) {
    if (placement.tile == tile) return placement;
  }
  return std::nullopt;
}

QPointF HeroGrid::drawnTopLeft(HeroTile tile) const {
  const auto placement = shownOf(tile);
  if (!placement) return {};
  const double boxWidth = HeroLayout::boxOf(*placement, measured_).width();
  // Only the carried tile adds the pointer's offset; the plan itself stays unchanged during the
  // drag. A tile at x 30 carried by -50 would stand at -20 and is held at 0.
  const bool carriedHere = carried_ == tile;
  const double left = std::clamp(static_cast<double>(placement->x) +
                                     (carriedHere ? carryOffset_.x() : 0.0),
                                 0.0, HeroCanvas::maxLeft(canvasWidth_, boxWidth));
  const double top = std::max(0.0, HeroCanvas::drawnTop(placement->y) +
                                       (carriedHere ? carryOffset_.y() : 0.0));
  return {left, top};
}

void HeroGrid::resizeEvent(QResizeEvent* event) {
  // rebuild sets the minimum height, which can resize the grid again. Answering only to a changed
  // width keeps that from running in a circle; the first event counts as a change whatever its
  // width.
  const bool widthChanged = !hasGeometry_ || event->oldSize().width() != width();
  hasGeometry_ = true;
  QWidget::resizeEvent(event);
  if (widthChanged) rebuild();
}

void HeroGrid::rebuild() {
  // Before the first resize event the width is not yet a real one, and a plan made with it would
  // be published to other widgets.
  if (!hasGeometry_) return;
  const double width = this->width();
  canvasWidth_ = width;
  // Work after the frame reads the width of the latest build: a later build may have come first.
  QTimer::singleShot(0, this, [this] {
    // Several builds may queue this step; the comparison lets the first one write and the rest
    // pass.
    if (container_.read(heroCanvasWidthProvider) != canvasWidth_) {
      container_.set(heroCanvasWidthProvider, canvasWidth_);
    }
  });
  const bool loaded = container_.read(heroLayoutLoadedProvider);
  built_ = container_.read(heroLayoutProvider);
  // Tiles without a place get one stored, but only once the layout is loaded and there is width to
  // place them in. The write waits until this build is over, since it changes the cell that
  // triggers rebuild.
  if (loaded && width > 0 && HeroCanvas::anyNeedsPlacing(built_)) {
    QTimer::singleShot(0, this, [this] {
      // Asked again because the state may have changed between queueing and running. The edit
      // works on the layout stored at that time, not on built_.
      if (!container_.read(heroLayoutLoadedProvider)) return;
      changeLayout([this](const HeroLayout& stored) {
        return HeroCanvas::placementToStore(stored, std::nullopt, measured_, canvasWidth_);
      });
    });
  }
  const double pane = container_.read(topPaneHeightProvider).state();
  plan_ = HeroCanvas::plan(built_, loaded, measured_, width, pane);
  setMinimumHeight(static_cast<int>(std::ceil(plan_.height)));
  // Room and pane height are remembered only from loaded layouts, so opensDock compares two real
  // states and not one from before loading.
  if (loaded) {
    if (HeroCanvas::opensDock(plan_.room, hadRoom_, lastPane_, pane,
                              container_.read(heroDockOpenProvider))) {
      QTimer::singleShot(0, this, [this] { container_.set(heroDockOpenProvider, true); });
    }
    hadRoom_ = plan_.room;
    lastPane_ = pane;
  }

  const auto selected = container_.read(heroSelectedTileProvider);
  QHash<HeroTile, PlacedTile*> kept;
  for (const HeroTilePlacement& placement : plan_.shown) {
    // take removes each reused widget from tiles_, so whatever is left after the loop has no
    // placement any more and is retired. Reuse also keeps a tile's widget alive through a drag,
    // during which rebuild may run.
    PlacedTile* tile = tiles_.take(placement.tile);
    if (!tile) tile = makeTile(placement.tile);
    kept.insert(placement.tile, tile);
    PlacedTileLook look;
    look.placement = placement;
    look.selected = selected == placement.tile;
    look.carried = carried_ == placement.tile;
    look.resizing = resizing_ == placement.tile;
    look.resizeOffset = look.resizing ? resizeOffset_ : QPointF();
    tile->setLook(look, width);
    tile->placeAt(drawnTopLeft(placement.tile));
    // Raising each tile in plan order makes the last placement the topmost. It also orders the
    // grid's children, which glassSurfacesOf reads as the drawing order.
    tile->raise();
    tile->show();
  }
  for (PlacedTile* gone : std::as_const(tiles_)) retireWidget(gone);
  tiles_ = kept;
  update();
}

PlacedTile* HeroGrid::makeTile(HeroTile kind) {
  // The actions hold the kind and not the widget, so they look up the current placement each time
  // they run.
  PlacedTileActions actions;
  actions.tap = [this, kind] { tap(kind); };
  actions.doubleTap = [this, kind] { open(kind); };
  actions.moveStart = [this, kind] { startMove(kind); };
  actions.moveUpdate = [this, kind](QPointF offset) { updateMove(kind, offset); };
  actions.moveEnd = [this, kind] { dropCarried(kind); };
  actions.moveBy = [this, kind](QPointF offset) { moveBy(kind, offset); };
  actions.dock = [this, kind] { dockTile(kind); };
  actions.resizeStart = [this, kind] { startResize(kind); };
  actions.resizeUpdate = [this, kind](QPointF delta) { updateResize(kind, delta); };
  actions.resizeEnd = [this, kind] { endResize(kind); };
  actions.measured = [this, kind](QSizeF size) { record(kind, size); };
  auto* tile = new PlacedTile(container_, std::move(actions), this);
  tile->setObjectName(QStringLiteral("heroTile:") + HeroTileX::name(kind));
  // From the keyboard, Enter or Space selects the tile as a tap does.
  markAsButton(*tile, [this, kind] { tap(kind); });
  tile->setAccessibleName(HeroTileX::label(kind));
  return tile;
}

void HeroGrid::changeLayout(const HeroLayoutEdit& edit) {
  // The edit is applied to the stored layout, so it must not assume that layout equals built_.
  // Callers capture locals by reference, which requires the edit to run before change returns. A
  // failure is printed and nothing is rolled back here.
  const Status stored = DashboardLayout::of(container_).change(edit);
  if (!stored) printDiagnostic(QStringLiteral("could not store the dashboard"), stored.error());
}

void HeroGrid::tap(HeroTile tile) {
  // The order of cases matters: games opens its hub and an icon tile expands, both without
  // touching the selection. For the other tiles a tap selects, and a second tap on the selected
  // one clears it.
  if (tile == HeroTile::games) {
    container_.set(gameHubOpenProvider, true);
    return;
  }
  if (auto* placed = tileOf(tile); placed && placed->content() && placed->content()->iconTile()) {
    placed->content()->iconTile()->expand();
    return;
  }
  const auto selected = container_.read(heroSelectedTileProvider);
  container_.set(heroSelectedTileProvider,
                 selected == tile ? std::optional<HeroTile>() : std::optional<HeroTile>(tile));
}

void HeroGrid::open(HeroTile tile) {
  // Only the moodboard, the media and the games open something; any other tile opens nothing.
  if (tile == HeroTile::moodboard) {
    openBoard(container_);
  } else if (tile == HeroTile::ambientVideo) {
    pickAndOpenMedia(container_, this);
  } else if (tile == HeroTile::games) {
    container_.set(gameHubOpenProvider, true);
  }
}

void HeroGrid::startMove(HeroTile tile) {
  // Set before the selection, because that notifies the listener, whose rebuild must already draw
  // the tile as carried. The rebuild below does the same when the tile was selected before.
  carried_ = tile;
  carryOffset_ = QPointF();
  container_.set(heroSelectedTileProvider, std::optional<HeroTile>(tile));
  rebuild();
}

void HeroGrid::updateMove(HeroTile tile, QPointF offset) {
  // Updates for a tile that is not being carried are dropped, such as one arriving after the drop.
  if (carried_ != tile) return;
  // The offset is the whole way from the pick-up point and replaces the last one: updates of 10
  // and then 25 leave 25.
  carryOffset_ = offset;
  if (auto* placed = tileOf(tile)) placed->placeAt(drawnTopLeft(tile));
}

void HeroGrid::dropCarried(HeroTile tile) {
  if (carried_ != tile) return;
  // Copied before the state is cleared, as moveBy needs it after the rebuild.
  const QPointF offset = carryOffset_;
  carried_.reset();
  carryOffset_ = QPointF();
  // The plan is built again from the same stored layout: the tile lies where it was picked up.
  rebuild();
  moveBy(tile, offset);
}

void HeroGrid::moveBy(HeroTile tile, QPointF offset) {
  // A tile that is not in the plan has no starting point, so the move is ignored. The copy stays
  // valid even if storing the edit replaces plan_.
  const auto shown = shownOf(tile);
  if (!shown) return;
  const double boxWidth = HeroLayout::boxOf(*shown, measured_).width();
  changeLayout([&](const HeroLayout& stored) {
    return HeroCanvas::dropCarried(stored, plan_.arranged, *shown, offset, canvasWidth_, boxWidth);
  });
}

void HeroGrid::dockTile(HeroTile tile) {
  changeLayout([tile](const HeroLayout& stored) { return stored.dock(tile); });
  // Only the docked tile's own selection is cleared; another selected tile stays selected.
  if (container_.read(heroSelectedTileProvider) == tile) {
    container_.set(heroSelectedTileProvider, std::optional<HeroTile>());
  }
}

void HeroGrid::startResize(HeroTile tile) {
  // As in startMove, the state is set before the selection so that the rebuild it causes shows the
  // resize.
  resizing_ = tile;
  resizeOffset_ = QPointF();
  container_.set(heroSelectedTileProvider, std::optional<HeroTile>(tile));
  rebuild();
}

void HeroGrid::updateResize(HeroTile tile, QPointF delta) {
  if (resizing_ != tile) return;
  // Here each update is a step since the last one and is added up: steps of 10 and then 15 give
  // 25, unlike the whole offset in updateMove.
  resizeOffset_ += delta;
  if (auto* placed = tileOf(tile)) {
    // Changing a copy of the present look keeps placement, selection and the other flags, so no
    // rebuild is needed for each pointer step.
    PlacedTileLook look = placed->look();
    look.resizeOffset = resizeOffset_;
    placed->setLook(look, canvasWidth_);
    placed->placeAt(drawnTopLeft(tile));
  }
}

void HeroGrid::endResize(HeroTile tile) {
  if (resizing_ != tile) return;
  const auto shown = shownOf(tile);
  const QPointF offset = resizeOffset_;
  // Cleared before the edit is stored: a rebuild caused by the new layout would otherwise add the
  // offset to the new size once more.
  resizing_.reset();
  resizeOffset_ = QPointF();
  if (shown) {
    changeLayout([&](const HeroLayout& stored) {
      return HeroCanvas::endResize(stored, *shown, offset, canvasWidth_);
    });
  }
  // Returns the tile to its planned size even when the edit failed or there was no placement to
  // change.
  rebuild();
}

void HeroGrid::record(HeroTile tile, QSizeF size) {
  // contains is needed too, as value gives a default size for an unknown tile, and a first
  // measurement equal to it would be lost.
  if (measured_.value(tile) == size && measured_.contains(tile)) return;
  measured_.insert(tile, size);
  // Published for placing outside the grid, such as HeroDock::putBack; the grid itself plans with
  // measured_.
  container_.set(heroTileSizesProvider, measured_);
}

void HeroGrid::reveal(HeroTile tile, int retries) {
  // Runs from the event loop, after the current build is finished. Each try that finds no widget
  // uses up one retry, and at 0 the request is dropped.
  QTimer::singleShot(0, this, [this, tile, retries] {
    PlacedTile* placed = tileOf(tile);
    if (!placed) {
      if (retries > 0) {
        QTimer::singleShot(kRevealRetryMs, this, [this, tile, retries] { reveal(tile, retries - 1); });
      }
      return;
    }
    QScrollArea* area = enclosingScrollArea(this);
    if (!area) return;
    QScrollBar* bar = area->verticalScrollBar();
    const QPointF topLeft = drawnTopLeft(tile);
    // Measured in the scrolled widget's coordinates, the same ones the bar's value counts in.
    const double top = mapTo(area->widget(), topLeft.toPoint()).y();
    const double bottom = top + placed->tileSize().height();
    const double view = area->viewport()->height();
    const double now = bar->value();
    double target = now;
    // A tile already in view leaves the target alone. With a view of 600 at 200, a tile from 900
    // to 1100 gives min(900, 500) = 500, which shows its bottom edge. One from 900 to 1700 is
    // taller than the view and gives min(900, 1100) = 900, so its top is shown.
    if (top < now) {
      target = top;
    } else if (bottom > now + view) {
      target = std::min(top, bottom - view);
    }
    target = std::clamp(target, static_cast<double>(bar->minimum()),
                        static_cast<double>(bar->maximum()));
    if (target == now) return;
    // With motion turned off the bar jumps straight to the target.
    if (!container_.read(motionEnabledProvider)) {
      bar->setValue(static_cast<int>(std::lround(target)));
      return;
    }
    // Starts from where the bar stands now, so a reveal that interrupts another goes on without a
    // jump. Stopping before starting drops the earlier run.
    scrollFrom_ = now;
    scrollTo_ = target;
    scrollStart_ = container_.read(frameTickerProvider)->now();
    scrollFrames_.stop();
    scrollFrames_.start();
  });
}

void HeroGrid::scrollStep() {
  QScrollArea* area = enclosingScrollArea(this);
  if (!area) {
    scrollFrames_.stop();
    return;
  }
  const FrameTime elapsed = container_.read(frameTickerProvider)->now() - scrollStart_;
  // Progress follows elapsed time and not the number of frames, so slow frames do not lengthen the
  // scroll. Halfway, the easing gives 0.875: from 200 to 500 the bar stands at 462.5, rounded to
  // 463.
  const double t = std::clamp(static_cast<double>(elapsed.count()) / kRevealSpan.count(), 0.0, 1.0);
  const double eased = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
  area->verticalScrollBar()->setValue(
      static_cast<int>(std::lround(scrollFrom_ + (scrollTo_ - scrollFrom_) * eased)));
  // Checked after the value is set, so the last step lands exactly on the target.
  if (t >= 1) scrollFrames_.stop();
}

void HeroGrid::paintEvent(QPaintEvent*) {
  // The grid lines show only while a tile is carried; the rebuilds at pick-up and drop ask for the
  // repaint.
  if (!carried_) return;
  QPainter painter(this);
  CanvasGridPainter::paint(painter, QSizeF(size()), colors_.onGlass);
}

void HeroGrid::mousePressEvent(QMouseEvent* event) {
  // Another button clears the flag, so only a left press can begin a click on the canvas.
  pressedOnCanvas_ = event->button() == Qt::LeftButton;
  event->accept();
}

void HeroGrid::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // exchange clears the flag on each release, also when the pointer has left the grid, in which
  // case nothing else happens. A full click on the canvas clears the selection and closes the
  // dock.
  if (!std::exchange(pressedOnCanvas_, false) || !rect().contains(event->position().toPoint())) {
    return;
  }
  container_.set(heroSelectedTileProvider, std::optional<HeroTile>());
  container_.set(heroDockOpenProvider, false);
}

}  // namespace nolvex
